/*
 * Runs the title menu, a ring of icons around a centre picture with leaves and passing critters
 * behind, until a game is started or restored. DoMainMenu sets up, loops, fades and disposes, in
 * that order. Each pass reads input, moves and draws the objects, and only then navigates, so a
 * new selection shows on the following pass. Input code and movers meet in the globals: the
 * selection, the select-pressed flag and the idle time. The outcome also leaves through globals,
 * as DoMainMenu returns nothing.
 */
#include "frontend/screens/main_menu.h"

#include <SDL_opengl.h>

#include <cmath>
#include <cstdio>

#include "engine/render/atlas.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/view/particles.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects/input.h"
#include "world/level_art.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/core/prefs.h"
#include "framework/core/random.h"
#include "framework/objects/sound_effects.h"
#include "framework/core/data_file.h"
#include "framework/core/shutdown.h"
#include "framework/core/utilities.h"
#include "frontend/screens/credits_screen.h"
#include "frontend/overlay/darken_pane.h"
#include "frontend/overlay/fades.h"
#include "frontend/screens/file_screen.h"
#include "frontend/screens/high_scores.h"
#include "frontend/screens/level_select_menu.h"
#include "engine/render/logical_2d.h"
#include "frontend/screens/main_menu_internal.h"
#include "frontend/screens/settings_menu.h"
#include "toolbox/files.h"


// Indexed by icon number, clockwise from the bottom of the ring. Drawing and mouse hits both use
// these centres, so the two can't drift apart.
const float kMainMenuIconCentres[NUM_MAIN_MENU_ICONS][2] = {
    {320, 430}, {160, 340}, {160, 165}, {325, 60}, {470, 165}, {470, 330},
};

// The index is the level number: keypad 1 stands for level 0, and keypad 0 for level 9.
const SDL_Scancode kMainMenuLevelKeys[10] = {
    SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5,
    SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_0,
};

int32_t gMainMenuSelection = 0;
// Set while the pointer rests on an icon; a click counts only then.
uint8_t gMainMenuMouseHover = 0;
// Ends MainMenuLoop once set. Backing out of a sub-screen leaves it at 0, so the menu goes on.
uint8_t gMainMenuChoiceMade = 0;
// Stays set while a sub-screen opened from the menu runs, which makes the icons fade out beneath
// it. The next NavigateMainMenu clears it.
uint8_t gMainMenuSelectPressed = 0;
float gMainMenuIdleTime = 0;
uint8_t gShowHighScoresOverlay = 0;
float gHighScoresOverlayFade = 0;
ObjNode* gMainMenuIdleHint = nullptr;

namespace {

constexpr int kIconSlot = 3700;
constexpr float kIconScale = 120;
constexpr int kNumLeaves = 180;
constexpr int kSkeletonPlayer = 0;
constexpr int kSkeletonGnome = 4;
constexpr int kSkeletonMouse = 14;
constexpr int kNumMainMenuSprites = 8;
// After the menu's own: the overlay's title, the high-score screen's.
constexpr int kHighScoresTitleSprite = kNumMainMenuSprites;
constexpr int kCursorArrow = SDL_SYSTEM_CURSOR_ARROW;
constexpr int kCursorHand = SDL_SYSTEM_CURSOR_HAND;
constexpr int kCursorHidden = -1;
constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.14159265f;

// Seconds until the next critter walks across.
float gCritterTimer = 0;

// The critter's x speed lives in a scratch field.
float& CritterSpeed(ObjNode* node) { return node->SpecialF[0]; }
// Shares its slot with CritterSpeed; no node is both an icon and a critter.
float& IconPhase(ObjNode* node) { return node->SpecialF[0]; }

void PlayChangeSelect(float left, float right, float rate) {
    // The rate is passed as 16.16 fixed point, so 1.5 becomes 98304.
    PlayEffect_Parms(EFFECT_CHANGESELECT, left, right, int32_t(rate * 65536));
}

ObjNode* MakeMenuSprite(int type, float x, float y, float scale, ObjNodeCall move) {
    NewObjectDefinition def = {};
    def.group = SPRITE_GROUP_SCENE;
    def.type = uint8_t(type);
    def.coord = {x, y, 0};
    def.slot = kIconSlot;
    def.scale = scale;
    def.moveCall = move;
    ObjNode* node = MakeSpriteObject(&def);
    GAME_ASSERT(node);
    // Sprites start invisible, and it is up to their mover to fade them in.
    node->ColorFilter.a = 0;
    return node;
}

void MakeSky() {
    NewObjectDefinition def = {};
    def.group = MODELGROUP_SCREEN;
    def.type = 0;
    def.coord = {0, 100, 500};
    def.slot = 2;
    // Tied to the far clip so that the sky grows with the view: 2500 gives a scale of 22.5.
    def.scale = gGameView.farClip * 0.9f / 100;
    // The sky neither tests nor writes depth, so whatever is drawn after it covers it.
    def.flags = STATUS_BIT_NO_CULL | STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_DEPTH_TEST | STATUS_BIT_NO_DEPTH_WRITE |
                STATUS_BIT_NO_FOG;
    GAME_ASSERT(MakeNewDisplayGroupObject(&def));
}

// The menu's series and, after it, the title of the high-score overlay.
void LoadMainMenuSprites() {
    char names[kNumMainMenuSprites][32];
    const char* paths[kNumMainMenuSprites + 1];
    for (int i = 0; i < kNumMainMenuSprites; i++) {
        std::snprintf(names[i], sizeof(names[i]), ":Sprites:MainMenu:%03d.tga", i);
        // The paths point into names, so that array has to outlive the load call below.
        paths[i] = names[i];
    }
    paths[kHighScoresTitleSprite] = HIGH_SCORES_TITLE_PATH;
    LoadSpriteGroupFromFiles(SPRITE_GROUP_SCENE, kNumMainMenuSprites + 1, paths);
}

void MakeLeaves() {
    for (int i = 0; i < kNumLeaves; i++) {
        const float r = RandomFloat01();
        NewObjectDefinition def = {};
        def.group = MODELGROUP_FOLIAGE;
        def.type = uint8_t(7 + RandomIntInRange(0, 2));
        def.coord.x = RandomFloatSigned() * 1500;
        // One random number sets both depth and height, so farther leaves lie lower: r = 0 gives y
        // -600 at z -200, and r = 1 gives y -750 at z -1400.
        def.coord.y = -600 - 150 * r * r;
        def.coord.z = -200 - 1200 * r;
        def.slot = 5;
        def.flags = STATUS_BIT_CLAMP_UV;
        def.rot = RandomFloat01() * kTwoPi;
        def.scale = 4 + 2 * RandomFloat01();
        def.moveCall = MoveMainMenuLeaf;
        ObjNode* leaf = MakeNewDisplayGroupObject(&def);
        GAME_ASSERT(leaf);
        leaf->SpecialF[0] = def.coord.x * 0.004f;
        leaf->SpecialF[1] = def.coord.z * 0.004f;
    }
}

// Runs its own frame loop inside the menu's, so the scene stays alive behind the scores while the
// menu itself takes no input.
void ShowHighScoresOverlay() {
    // Loaded before the flag is raised, because DrawMainMenu reads the table as soon as the flag
    // is set.
    LoadHighScores();
    gShowHighScoresOverlay = 1;
    gHighScoresOverlayFade = 0;
    ObjNode* pane = MakeDarkenPane();
    // An extra input update ages the press that opened the overlay, so the loop test doesn't take
    // it for a skip.
    UpdateInput();
    while (!IsSkipPressed()) {
        UpdateInput();
        UpdateFrameTiming();
        MoveObjects();
        gHighScoresOverlayFade = std::fmin(1.0f, gHighScoresOverlayFade + 3 * gSecondsPerFrame);
        OGL_DrawScene(DrawMainMenu);
    }
    pane->Mode = 1;
    // Likewise, the press that closed the overlay must not reach the menu as a fresh one.
    UpdateInput();
    gShowHighScoresOverlay = 0;
}

void ChooseSelectedIcon() {
    PlayChangeSelect(64, 85, 1.5f);
    gMainMenuIdleTime = 0;
    gMainMenuSelectPressed = 1;
    switch (gMainMenuSelection) {
        case MAIN_MENU_ICON_PLAY:
            ChooseMainMenuPlay();
            break;
        case MAIN_MENU_ICON_SAVED_GAME:
            // A cancelled file screen changes neither flag, and the menu simply carries on.
            if (DoFileScreen(FILE_SCREEN_LOAD, DrawAllObjects)) {
                gMainMenuChoiceMade = 1;
                gRestoredFromSavedGame = true;
            }
            break;
        case MAIN_MENU_ICON_SETTINGS:
            DoSettingsMenu(nullptr, DrawMainMenu);
            break;
        case MAIN_MENU_ICON_HIGH_SCORES:
            ShowHighScoresOverlay();
            break;
        case MAIN_MENU_ICON_CREDITS:
            DoCreditsScreen();
            break;
        case MAIN_MENU_ICON_QUIT:
            ShutdownAndQuit();
        default:
            break;
    }
}

}  // namespace

// Returns the nearest icon whose centre is closer than the hover radius, or -1 if there is none.
// On an exact tie the lower number wins.
int32_t FindMainMenuIconAt(float x, float y) {
    int32_t nearest = -1;
    float nearestDistance = MAIN_MENU_HOVER_RADIUS;
    for (int32_t i = 0; i < NUM_MAIN_MENU_ICONS; i++) {
        const float d = std::hypot(x - kMainMenuIconCentres[i][0], y - kMainMenuIconCentres[i][1]);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = i;
        }
    }
    return nearest;
}

void UpdateMainMenuMouseHover(float x, float y) {
    const int32_t icon = FindMainMenuIconAt(x, y);
    // Off the icons only the hover ends; the last selection stays for the keyboard.
    if (icon < 0) {
        gMainMenuMouseHover = 0;
        SetSystemCursor(kCursorArrow);
        return;
    }
    // The sound plays only when the selection changes, or it would repeat with every mouse move
    // across the same icon.
    if (icon != gMainMenuSelection) {
        gMainMenuSelection = icon;
        PlayChangeSelect(64, 64, 1.0f);
    }
    gMainMenuMouseHover = 1;
    SetSystemCursor(kCursorHand);
}

void ChooseMainMenuPlay() {
    int32_t level = LEVEL_NUM_GARDEN;
    if (IsKeyStateDown(GetScancodeState(MAIN_MENU_LEVEL_SELECT_KEY))) {
        level = DoLevelSelectMenu(DrawMainMenu);
        // Leaving the level list without a choice returns before anything is set, so the menu
        // stays open.
        if (level < 0) return;
    }
    // A held keypad key overrides both the default level and one picked from the list. With
    // several held, the highest level wins.
    for (int i = 0; i < 10; i++) {
        if (IsKeyStateDown(GetScancodeState(kMainMenuLevelKeys[i]))) level = i;
    }
    gMainMenuChoiceMade = 1;
    gRestoredFromSavedGame = false;
    gCurrentLevel = level;
}

// Handles one frame of input. The pointer is looked at first, so a click in the same frame acts on
// the icon it has just reached; a direction press takes precedence over confirming.
void NavigateMainMenu() {
    gMainMenuSelectPressed = 0;
    bool navigated = false;

    // Only a moving mouse may select, otherwise a resting pointer would undo each keyboard step.
    if (gMouseMovedThisFrame) {
        float x, y;
        GetMouse2DCoords(&x, &y);
        UpdateMainMenuMouseHover(x, y);
    }

    int step = 0;
    if (GetNeedState(NEED_UI_UP) == KEYSTATE_PRESSED || GetNeedState(NEED_UI_RIGHT) == KEYSTATE_PRESSED) {
        step = -1;
    } else if (GetNeedState(NEED_UI_DOWN) == KEYSTATE_PRESSED || GetNeedState(NEED_UI_LEFT) == KEYSTATE_PRESSED) {
        step = 1;
    }
    if (step != 0) {
        // Adding the icon count keeps the remainder from going negative: stepping back from 0
        // gives (0 - 1 + 6) % 6 = 5.
        gMainMenuSelection = (gMainMenuSelection + step + NUM_MAIN_MENU_ICONS) % NUM_MAIN_MENU_ICONS;
        gMainMenuIdleTime = 0;
        // After a keyboard step a click does nothing until the mouse moves onto an icon again.
        gMainMenuMouseHover = 0;
        SetSystemCursor(kCursorHidden);
        PlayChangeSelect(85, 64, 1.0f);
        navigated = true;
    } else if (GetNeedState(NEED_UI_CONFIRM) == KEYSTATE_PRESSED ||
               (gMainMenuMouseHover && GetClickState(SDL_BUTTON_LEFT) == KEYSTATE_PRESSED)) {
        ChooseSelectedIcon();
        navigated = true;
    }

    // Mouse movement alone doesn't count as navigating, so the idle hint can still appear while
    // the pointer wanders.
    if (!navigated) gMainMenuIdleTime += gSecondsPerFrame;
}

void MoveMainMenuIcon(ObjNode* node) {
    if (gMainMenuSelectPressed) {
        node->ColorFilter.a = std::fmax(0.0f, node->ColorFilter.a - 2 * gSecondsPerFrame);
    } else {
        // Icons stop a little short of opaque; only the centre picture reaches full alpha.
        const float most = node->Kind == MAIN_MENU_CENTRE_PICTURE ? 1.0f : 0.9f;
        node->ColorFilter.a = std::fmin(most, node->ColorFilter.a + 2 * gSecondsPerFrame);
    }
    // The picture shares the fade but must not pulse, nor be shrunk to icon size.
    if (node->Kind == MAIN_MENU_CENTRE_PICTURE) return;
    if (node->Kind == gMainMenuSelection) {
        IconPhase(node) += 10 * gSecondsPerFrame;
        // The selected icon swings between 96 and 144, one cycle taking about 0.63 seconds. Losing
        // the selection snaps it back to kIconScale.
        node->Scale.x = node->Scale.y = node->Scale.z = kIconScale + 24 * std::sin(IconPhase(node));
    } else {
        node->Scale.x = node->Scale.y = node->Scale.z = kIconScale;
    }
}

void MoveMainMenuIdleHint(ObjNode* node) {
    // Set anew each frame, so the hint follows a change of the preference or of the logical
    // rectangle.
    node->Coord.x = gPrefs.hudInLogicalArea ? 80 : g2DLogicalRect.left + 80;
    if (gMainMenuIdleTime > MAIN_MENU_IDLE_HINT_SECONDS) {
        node->ColorFilter.a = std::fmin(1.0f, node->ColorFilter.a + gSecondsPerFrame);
    } else {
        node->ColorFilter.a = std::fmax(0.0f, node->ColorFilter.a - gSecondsPerFrame);
    }
}

void MoveMainMenuLeaf(ObjNode* node) {
    // Advancing the two phases separately lets the leaf rock on both axes out of step, by at most
    // 0.02 radians each way.
    node->SpecialF[0] += 1.5f * gSecondsPerFrame;
    node->SpecialF[1] += 1.5f * gSecondsPerFrame;
    node->Rot.x = 0.02f * std::sin(node->SpecialF[0]);
    node->Rot.z = 0.02f * std::sin(node->SpecialF[1]);
    RebuildObjectMatrix(node);
}

void MoveMainMenuCritter(ObjNode* node) {
    const float speed = CritterSpeed(node);
    node->Coord.x += speed * gSecondsPerFrame;
    const float edge = 2 * g2DLogicalRect.right;
    // Only the edge ahead counts. A gnome starts at 2.5 times the right edge, already past the
    // limit of 2, and would fade at once if both sides were tested.
    if ((speed > 0 && node->Coord.x > edge) || (speed < 0 && node->Coord.x < -edge)) {
        node->ColorFilter.a -= gSecondsPerFrame;
        if (node->ColorFilter.a < 0) {
            DeleteObject(node);
            // The node is gone, so the matrix rebuild below must not be reached.
            return;
        }
    } else {
        node->ColorFilter.a = std::fmin(1.0f, node->ColorFilter.a + gSecondsPerFrame);
    }
    RebuildObjectMatrix(node);
}

void MakeMainMenuCritter() {
    struct Critter {
        int type;
        float scale, y, speed, animSpeed;
    };
    static const Critter kCritters[3] = {
        {kSkeletonPlayer, 5, -400, 300, 1.5f},
        {kSkeletonMouse, 6, -300, 500, 0.7f},
        {kSkeletonGnome, 12, -100, 350, 0.8f},
    };
    const int choice = RandomIntInRange(0, 2);
    const Critter& c = kCritters[choice];
    NewObjectDefinition def = {};
    def.type = uint8_t(c.type);
    def.animNum = 1;
    def.coord = {-2 * g2DLogicalRect.right, c.y, -500 - 300 * RandomFloat01()};
    // The gnome is larger than the others and so walks farther back, starting farther out to the
    // side to match.
    if (choice == 2) {
        def.coord.z = -700 - 300 * RandomFloat01();
        def.coord.x *= 1.25f;
    }
    def.slot = 10;
    def.flags = STATUS_BIT_CLAMP_UV;
    def.rot = -kPi / 2;
    def.scale = c.scale;
    def.moveCall = MoveMainMenuCritter;
    float speed = c.speed;
    // Half of the critters come from the right. Speed, start and heading have to flip together, or
    // they would walk backwards or away from the view.
    if (RandomLong() & 1) {
        speed = -speed;
        def.coord.x = -def.coord.x;
        def.rot -= kPi;
    }
    ObjNode* critter = MakeNewSkeletonBaseData(&def);
    GAME_ASSERT(critter);
    // The skeleton exists only once the object has been made, so its animation speed can't go into
    // the definition.
    critter->Skeleton->animSpeed = c.animSpeed;
    CritterSpeed(critter) = speed;
    critter->ColorFilter.a = 0;
}

void SetupMainMenuScreen() {
    PlaySong(SONG_THEME, true);
    gCurrentLevel = -1;
    // The globals outlive each visit to the menu, so what the last one left has to be cleared; a
    // stale gMainMenuChoiceMade would end the loop before its first frame.
    gMainMenuSelection = 0;
    gMainMenuChoiceMade = 0;
    gMainMenuSelectPressed = 0;
    gShowHighScoresOverlay = 0;
    gHighScoresOverlayFade = 0;
    gMainMenuIdleTime = 0;

    ViewDefinition viewDef;
    OGL_NewViewDef(&viewDef);
    viewDef.clearColor = {0.7f, 0.4f, 0, 1};
    viewDef.fogEnabled = 1;
    viewDef.fogStart = 1500;
    viewDef.fogEnd = 2250;
    viewDef.cameraFrom = {0, 50, 500};
    viewDef.cameraTo = {0, 100, 0};
    viewDef.nearClip = 20;
    viewDef.farClip = 2500;
    viewDef.fov = 1.0f;
    viewDef.ambient = {0.2f, 0.2f, 0.2f, 1};
    viewDef.numLights = 2;
    viewDef.lightDirection[0] = {-0.7f, 0.9f, -1};
    viewDef.lightColor[0] = {0.8f, 0.8f, 0.6f, 1};
    viewDef.lightDirection[1] = {0.3f, 0.8f, 1};
    viewDef.lightColor[1] = {0.5f, 0.5f, 0, 1};
    if (gPrefs.anaglyph) {
        gAnaglyphEyeSeparation = 25;
        gAnaglyphFocalLength = 200;
    }
    OGL_SetupWindow(&viewDef, &gGameView);
    InitEffects();

    FSSpec spec;
    FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:MainMenu.qv3d", &spec);
    ImportQV3D(&spec, MODELGROUP_SCREEN);
    LoadFoliage();
    LoadMainMenuSprites();
    LoadASkeleton(kSkeletonPlayer);
    LoadASkeleton(kSkeletonMouse);
    LoadASkeleton(kSkeletonGnome);
    // Works on the skeletons' loaded models, so it has to follow the LoadASkeleton calls.
    QV3D_SphereMapGeomteryMaterial(MODELGROUP_SKELETONS + kSkeletonPlayer, 0, 1, 2, 5);
    QV3D_SphereMapGeomteryMaterial(MODELGROUP_SKELETONS + kSkeletonGnome, 0, -1, 2, 0);

    MakeSky();
    // Kind tells the shared mover what it is handling: this special value for the picture, the
    // icon number for the rest.
    MakeMenuSprite(0, 320, 240, 480, MoveMainMenuIcon)->Kind = MAIN_MENU_CENTRE_PICTURE;
    for (int i = 0; i < NUM_MAIN_MENU_ICONS; i++) {
        // Sprite 0 is the picture and 1 the idle hint, so icon i uses sprite 2 + i. Reordering the
        // files means changing this offset.
        MakeMenuSprite(2 + i, kMainMenuIconCentres[i][0], kMainMenuIconCentres[i][1], kIconScale, MoveMainMenuIcon)
            ->Kind = i;
    }
    gMainMenuIdleHint = MakeMenuSprite(1, 80, 50, 150, MoveMainMenuIdleHint);
    MakeLeaves();

    SetSystemCursor(kCursorArrow);
    gMainMenuMouseHover = 0;
    gMainMenuSelection = 0;
}

void MainMenuLoop() {
    InitFrameTiming();
    // The first critter appears after two seconds, later ones 4 to 10 seconds apart.
    gCritterTimer = 2;
    while (!gMainMenuChoiceMade) {
        UpdateFrameTiming();
        UpdateInput();
        MoveObjects();
        gCritterTimer -= gSecondsPerFrame;
        if (gCritterTimer <= 0) {
            MakeMainMenuCritter();
            gCritterTimer = 4 + 6 * RandomFloat01();
        }
        OGL_DrawScene(DrawMainMenu);
        // Sub-screens run inside this call, so the loop stands still until they return.
        NavigateMainMenu();
    }
}

void DoMainMenu() {
    // Whatever came before is gone: the menu starts from what is in use.
    // Levels and the screens between them keep the freed pages, which the
    // next set-up would only fault in again.
    ReleaseFreedPages();
    SetupMainMenuScreen();
    MakeFadeEvent(true, 1);
    MainMenuLoop();
    // Still draws the menu's objects, so it must finish before they are disposed of.
    FadeOutScene(DrawMainMenu, nullptr);
    DisposeMainMenuScreen();
}

void DisposeMainMenuScreen() {
    IgnoreHeldInputs();
    // Objects go first, since they refer to the skeletons, sprites and models released below.
    DeleteAllObjects();
    // The hint was deleted with the other objects, so the pointer would otherwise dangle.
    gMainMenuIdleHint = nullptr;
    FreeAllSkeletonFiles(-1);
    DisposeEffects();
    DisposeSpriteGroup(SPRITE_GROUP_SCENE);
    DisposeAllQV3DContainers();
}

void DrawScoreText(const char* text, float x, float y) {
    Atlas_DrawString(1, text, x, y, 0.32f, 0.32f, TEXTMESH_FLAG_ALIGN_LEFT | TEXTMESH_FLAG_ALIGN_TOP);
}

void DrawMainMenu() {
    DrawAllObjects();
    if (!gShowHighScoresOverlay) return;
    OGL_PushState();
    Set2DProjection();
    // Carries the overlay's fade into everything drawn from here on, title and rows alike.
    gDrawTransparency = gHighScoresOverlayFade;
    DrawHighScoresTitle(kHighScoresTitleSprite);
    gDrawColorFilter = {1, 1, 0.3f};
    OGL_Enable(GL_BLEND);
    // Additive blending: the text brightens what lies behind it and never darkens it.
    OGL_BlendFunc(GL_SRC_ALPHA, GL_ONE);
    float y = 120;
    for (const HighScoreEntry& row : gHighScores) {
        char name[HIGH_SCORE_NAME_SIZE];
        MakeDrawableHighScoreName(row.name, name);
        char score[16];
        // Pads with zeros to nine digits, so 1250 reads 000001250 and the column lines up.
        std::snprintf(score, sizeof(score), "%09u", unsigned(row.score));
        DrawScoreText(name, 150, y);
        DrawScoreText(score, 350, y);
        y += 19.5f;
    }
    // Filter and transparency are plain globals, so they are put back by hand; otherwise the next
    // frame's objects would be tinted and faded too.
    gDrawColorFilter = {1, 1, 1};
    gDrawTransparency = 1;
    OGL_PopState();
}
