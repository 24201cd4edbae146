/*
 * Shows a run's final score and then, if it placed, the high-score table with the new row open for
 * a name. SetupHighScoresScreen inserts the score and builds the scene; from then on
 * DrawHighScoresScreen runs the timer that leads from the score to the table or ends the screen.
 * NavigateHighScoreNameEntry edits the row directly in gHighScores, and the table is written once
 * the loop has ended. Drawing and typing share the phase, row, cursor and fade through globals.
 */
#include <SDL_opengl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/render/atlas.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/view/particles.h"
#include "engine/render/qv3d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/input.h"
#include "framework/core/keybinding.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/core/random.h"
#include "gameplay/player/saved_game_progress.h"
#include "framework/objects/sound_effects.h"
#include "framework/core/utilities.h"
#include "frontend/overlay/fades.h"
#include "frontend/screens/high_scores_internal.h"
#include "engine/render/logical_2d.h"
#include "frontend/screens/main_menu.h"
#include "frontend/screens/screen_scene.h"
#include "gameplay/player/player.h"

int16_t gHighScoreRow = -1;
bool gHighScoreShowPhase = false;
float gHighScoreShowTimer = 0;
float gHighScoreFade = 0;
bool gHighScoresDone = false;
int16_t gHighScoreCursor = 0;
float gHighScoreRepeatTimer = 0;
float gHighScoreBlink = 0;

namespace {

// The last index the cursor keys reach. Typing a character there moves the cursor on to
// kNameLength, where no character is left to edit.
constexpr int kLastNameChar = HIGH_SCORE_NAME_SIZE - 2;  // 14
constexpr int kNameLength = HIGH_SCORE_NAME_SIZE - 1;    // 15
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
// The terminating NUL is not counted, which leaves 27 characters: the letters and the space.
constexpr int kAlphabetSize = sizeof(kAlphabet) - 1;

uint32_t gShownScore = 0;

void StepLetter(char* c, int step) {
    const char* at = std::strchr(kAlphabet, *c);
    // strchr also finds the terminator, so a NUL needs its own test. Characters outside the
    // alphabet, such as a typed digit, restart at "A".
    if (!at || !*c) {
        *c = 'A';
        return;
    }
    *c = kAlphabet[(int(at - kAlphabet) + step + kAlphabetSize) % kAlphabetSize];
}

int32_t KeyClickRate() { return int32_t(65536 + 12288 * RandomFloatSigned()); }

float CursorX(const char* name) {
    // The same x at which DrawHighScoreTable draws the names.
    float x = 150;
    for (int i = 0; i < gHighScoreCursor && name[i]; i++) {
        const AtlasGlyph* glyph = GetAtlasGlyph(1, uint8_t(name[i]));
        // A character without a glyph is measured as "?"; if that is missing too, it adds no
        // width.
        if (!glyph) glyph = GetAtlasGlyph(1, '?');
        if (glyph) x += glyph->xAdvance * 0.32f;
    }
    return x;
}

void DrawHighScoreTable() {
    gHighScoreFade = std::fmin(0.99f, gHighScoreFade + gSecondsPerFrame);
    gDrawTransparency = gHighScoreFade;
    DrawHighScoresTitle(HIGH_SCORES_TITLE_SPRITE);
    gDrawColorFilter = {1, 1, 0};
    OGL_Enable(GL_BLEND);
    OGL_BlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (int i = 0; i < NUM_HIGH_SCORES; i++) {
        const float y = 120 + 19.5f * float(i);
        char name[HIGH_SCORE_NAME_SIZE];
        // The cursor is placed from this drawable copy, so a byte shown as "?" is also measured as
        // one.
        MakeDrawableHighScoreName(gHighScores[i].name, name);
        char score[16];
        std::snprintf(score, sizeof(score), "%09u", unsigned(gHighScores[i].score));
        DrawScoreText(name, 150, y);
        DrawScoreText(score, 350, y);
        // At cursor 15 the name is full and no cursor is drawn.
        if (i == gHighScoreRow && gHighScoreCursor < kNameLength) {
            // The sine is mapped from -1..1 to 0..1 and then to 0.3..0.999, so the cursor pulses
            // without vanishing, and the table's fade scales it.
            gDrawTransparency = ((std::sin(gHighScoreBlink) + 1) / 2 * 0.699f + 0.3f) * gHighScoreFade;
            DrawScreenSprite(14, CursorX(name), y, 22.5f, false);
            gDrawTransparency = gHighScoreFade;
        }
    }
    gHighScoreBlink += 10 * gSecondsPerFrame;
    gDrawColorFilter = {1, 1, 1};
    gDrawTransparency = 1;
}

void DrawShownScore() {
    // In the last second the remaining time serves as the opacity: 0.4 s left gives 0.4. Before
    // that the fade stays at the 1 set in SetupHighScoresScreen.
    if (gHighScoreShowTimer < 1) gHighScoreFade = gHighScoreShowTimer;
    gDrawTransparency = gHighScoreFade;
    DrawScreenSprite(0, 170, 110, 300, false);
    char text[16];
    std::snprintf(text, sizeof(text), "%u", unsigned(gShownScore));
    gDrawColorFilter = {1, 1, 0};
    OGL_Enable(GL_BLEND);
    OGL_BlendFunc(GL_SRC_ALPHA, GL_ONE);
    Atlas_DrawString(1, text, 320, 240, 0.8f, 0.8f, TEXTMESH_FLAG_ALIGN_TOP);
    gDrawColorFilter = {1, 1, 1};
    gDrawTransparency = 1;
}

}  // namespace

void DrawHighScoresTitle(int sceneSprite) { DrawSprite2D(70, 10, 500, SPRITE_GROUP_SCENE, sceneSprite); }

void SetupHighScoresScreen(uint32_t score) {
    gShownScore = score;
    // The table must be loaded by now, since loading later would overwrite the inserted row.
    gHighScoreRow = InsertHighScore(score, gRestoredFromSavedGame, gRestoredGameScore);
    // A score that did not place is shown a second longer, as the screen ends after it.
    gHighScoreShowTimer = gHighScoreRow >= 0 ? 3 : 4;
    gHighScoreShowPhase = true;
    gHighScoresDone = false;
    gHighScoreFade = 1;
    gHighScoreCursor = 0;
    gHighScoreRepeatTimer = 0;
    gHighScoreBlink = 0;

    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.cameraFrom = {0, -350, 800};
    view.cameraTo = {0, 0, 0};
    view.fov = 1.0f;
    view.nearClip = 20;
    view.farClip = 5000;
    OGL_SetupWindow(&view, &gGameView);
    InitEffects();
    LoadSpriteGroupFromSeries(SPRITE_GROUP_SCENE, 15, "Bonus");
    // The sky below is built from this model group, so the models have to be loaded first.
    LoadScreenModels(":Models:HighScores.qv3d", MODELGROUP_SCREEN);
    ObjNode* backdrop = MakeScreenSky(MODELGROUP_SCREEN, 0, 0.99f, STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_FOG);
    backdrop->MoveCall = MoveHighScoresBackdrop;
}

void MoveHighScoresBackdrop(ObjNode* node) {
    node->Rot.y -= 0.05f * gSecondsPerFrame;
    // Changing Rot alone does not move the drawn sky; the rebuilt matrix carries the new angle.
    RebuildObjectMatrix(node);
}

void DrawHighScoresScreen(ObjNode*) {
    OGL_PushState();
    Set2DProjection();
    if (gHighScoreShowPhase) {
        gHighScoreShowTimer -= gSecondsPerFrame;
        if (gHighScoreShowTimer <= 0) {
            if (gHighScoreRow < 0) {
                gHighScoresDone = true;
            } else {
                // DrawHighScoreTable counts the fade up from here, so the table appears gradually.
                gHighScoreFade = 0;
                gHighScoreShowPhase = false;
                gHighScoreCursor = 0;
                // A key still held from the score phase must not act as the first input of the
                // name entry.
                IgnoreHeldInputs();
            }
        } else {
            DrawShownScore();
        }
    } else {
        DrawHighScoreTable();
    }
    OGL_PopState();
}

// Performs at most one action per call: each branch returns, so finishing comes before cursor
// moves, those before backspace, then typed text, then letter stepping. The name must already be
// filled with 15 characters and a NUL.
void NavigateHighScoreNameEntry(char name[HIGH_SCORE_NAME_SIZE]) {
    gHighScoreRepeatTimer += gSecondsPerFrame;
    const auto pressed = [](int need) { return GetNeedState(need) == KEYSTATE_PRESSED; };
    const auto held = [](int need) { return IsKeyStateDown(GetNeedState(need)); };

    if (pressed(NEED_TEXT_DONE) || (pressed(NEED_TEXT_ACCEPT_AT_END) && gHighScoreCursor == kLastNameChar)) {
        PlayEffect(EFFECT_GETPOW);
        gHighScoresDone = true;
        return;
    }
    if (pressed(NEED_TEXT_CURSOR_LEFT)) {
        if (gHighScoreCursor > 0) gHighScoreCursor--;
        return;
    }
    if (pressed(NEED_TEXT_CURSOR_RIGHT)) {
        if (gHighScoreCursor < kLastNameChar) gHighScoreCursor++;
        return;
    }
    if (pressed(NEED_TEXT_BACKSPACE)) {
        if (gHighScoreCursor > 0) {
            gHighScoreCursor--;
            // Closes the gap with everything after it, terminator included. With the cursor going
            // from 5 to 4, bytes 5 to 15 move to 4 to 14; the NUL that lands on 14 is then
            // replaced by a space, while byte 15 stays NUL.
            std::memmove(name + gHighScoreCursor, name + gHighScoreCursor + 1,
                         size_t(HIGH_SCORE_NAME_SIZE - 1 - gHighScoreCursor));
            name[kLastNameChar] = ' ';
            PlayEffect(EFFECT_FLYGOTKICKED);
        }
        return;
    }
    const char typed = gTextInput[0];
    if (typed >= ' ' && typed <= '~' && gHighScoreCursor < kNameLength) {
        PlayEffect_Parms(EFFECT_ACORNKICKED, 256, 256, KeyClickRate());
        // Letters are stored upper case because DecodeHighScores rejects a whole file that has a
        // lower-case letter in a name.
        name[gHighScoreCursor] = typed >= 'a' && typed <= 'z' ? char(typed - 'a' + 'A') : typed;
        gHighScoreCursor++;
        return;
    }
    int step = 0;
    if (gHighScoreCursor < kNameLength) {
        // A fresh press steps at once; a held key steps again only when more than 0.125 s have
        // passed since the last step, at most about eight times a second.
        if (pressed(NEED_TEXT_NEXT_CHAR) || (held(NEED_TEXT_NEXT_CHAR) && gHighScoreRepeatTimer > 0.125f)) {
            step = 1;
        } else if (pressed(NEED_TEXT_PREV_CHAR) || (held(NEED_TEXT_PREV_CHAR) && gHighScoreRepeatTimer > 0.125f)) {
            step = -1;
        }
    }
    if (step == 0) return;
    gHighScoreRepeatTimer = 0;
    StepLetter(&name[gHighScoreCursor], step);
    // Puts the sine at -1, the cursor's dimmest point, so the letter just changed is least
    // covered.
    gHighScoreBlink = -3.14159265f / 2;
    PlayEffect_Parms(EFFECT_ACORNKICKED, 128, 128, KeyClickRate());
}

void DoHighScoresScreen() {
    if (gScore == 0) return;
    LoadHighScores();
    SetupHighScoresScreen(gScore);
    MakeFadeEvent(true, 1);
    ObjNode* overlay = MakeCustomDrawObject(3602, DrawHighScoresScreen, nullptr);
    GAME_ASSERT(overlay);
    if (gHighScoreRow >= 0) {
        // InsertHighScore left the name zeroed. Spaces let the cursor stand anywhere in it, since
        // CursorX stops at the first NUL.
        std::memset(gHighScores[gHighScoreRow].name, ' ', kNameLength);
        gHighScores[gHighScoreRow].name[kNameLength] = 0;
    }
    InitFrameTiming();
    while (!gHighScoresDone) {
        UpdateFrameTiming();
        UpdateInput();
        MoveObjects();
        OGL_DrawScene(DrawAllObjects);
        // Drawing may just have changed the phase or ended the screen, so the state is tested
        // again after it and not only at the top of the loop.
        if (!gHighScoreShowPhase && gHighScoreRow >= 0 && !gHighScoresDone) {
            NavigateHighScoreNameEntry(gHighScores[gHighScoreRow].name);
        }
    }
    if (gHighScoreRow >= 0) SaveHighScores();
    // The fade still draws the scene, so it has to finish before the scene is disposed of.
    FadeOutScene(DrawAllObjects, nullptr);
    IgnoreHeldInputs();
    DisposeScreenScene();
}
