/*
 * Shows the credits over the main menu's scene and keeps control in a loop of its own until a skip
 * is pressed. DoCreditsScreen makes a darkening pane and one text object per string, each starting
 * invisible with MoveCreditsText as its move call, so the loop's MoveObjects fades them in.
 * Leaving deletes nothing directly: pane and texts are switched to Mode 1, and the object moves
 * that follow the return carry out the fade.
 */
#include "frontend/screens/credits_screen.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cmath>
#include <cstdio>

#include "engine/render/atlas.h"
#include "engine/render/ogl.h"
#include "framework/objects/text_mesh.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/input.h"
#include "framework/objects.h"
#include "frontend/overlay/darken_pane.h"
#include "frontend/overlay/fades.h"
#include "frontend/screens/main_menu.h"

namespace {

constexpr int kCreditsSlot = 3900;
constexpr int kFontAtlas = 1;
constexpr float kRoleColour[4] = {1, 0.8f, 0.2f, 1};

struct Credit {
    const char* role;
    const char* name;
};

const Credit kCredits[] = {
    {"Programming:", "Corwin Vale"},
    {"Art:", "Tamsin Rook"},
    {"Music:", "Odile Marsh"},
    {"Animation:", "Piet Halloran"},
    {"Modern version:", "Juno Ashby"},
};

const char* const kWebAddresses[] = {"www.bramblet.example", "github.example/bramblet2"};

ObjNode* MakeCreditsText(const char* text, float x, float y, float scale, uint32_t flags,
                         const float colour[4]) {
    NewObjectDefinition def = {};
    def.group = kFontAtlas;
    def.coord = {x, y, 0};
    def.slot = kCreditsSlot;
    def.scale = scale;
    def.moveCall = MoveCreditsText;
    ObjNode* node = TextMesh_New(text, flags, &def);
    GAME_ASSERT(node);
    // Alpha starts at 0 whatever colour[3] holds; MoveCreditsText then raises it to 1.
    node->ColorFilter = {colour[0], colour[1], colour[2], 0};
    return node;
}

const char* GLString(GLenum name) {
    // glGetString gives null when it fails, for instance without a current context, and a null
    // must not reach the %s in the version text.
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "?";
}

}  // namespace

void MoveCreditsText(ObjNode* node) {
    if (node->Mode == 0) {
        // At 3 per second a full fade takes a third of a second; fmin keeps a long frame from
        // overshooting 1.
        node->ColorFilter.a = std::fmin(1.0f, node->ColorFilter.a + 3 * gSecondsPerFrame);
        return;
    }
    node->ColorFilter.a -= 3 * gSecondsPerFrame;
    if (node->ColorFilter.a < 0) DeleteObject(node);
}

void DoCreditsScreen() {
    static const float kWhite[4] = {1, 1, 1, 1};
    static const float kBlue[4] = {0.4f, 0.8f, 1, 1};
    static const float kGrey[4] = {0.5f, 0.5f, 0.5f, 1};
    ObjNode* pane = MakeDarkenPane();

    MakeCreditsText("Bramblet 2 Credits", 320, 80, 0.5f, 0, kWhite);
    float y = 140;
    for (const Credit& c : kCredits) {
        MakeCreditsText(c.role, 270, y, 0.33f, TEXTMESH_FLAG_ALIGN_RIGHT, kRoleColour);
        MakeCreditsText(c.name, 300, y, 0.33f, TEXTMESH_FLAG_ALIGN_LEFT, kWhite);
        y += 30;
    }
    // Takes back the loop's last step, so y is the last row again: five rows from 140 end at 260,
    // which puts the addresses at 335 and 365.
    y -= 30;
    MakeCreditsText(kWebAddresses[0], 320, y + 75, 0.33f, 0, kBlue);
    MakeCreditsText(kWebAddresses[1], 320, y + 105, 0.33f, 0, kBlue);
    char version[512];
    const char* driver = SDL_GetCurrentVideoDriver();
    std::snprintf(version, sizeof(version), "%s v%s - %s (%s)\nOpenGL %s (%s)", "Bramblet2", "4.0.0",
                  SDL_GetRevision(), driver ? driver : "?", GLString(GL_VERSION), GLString(GL_RENDERER));
    MakeCreditsText(version, 320, 475, 0.2f, TEXTMESH_FLAG_ALIGN_LOWER, kGrey);

    // Input is refreshed before the first test, so the loop does not act on the state left from
    // the caller's last frame.
    UpdateInput();
    while (!IsSkipPressed()) {
        UpdateFrameTiming();
        UpdateInput();
        MoveObjects();
        OGL_DrawScene(DrawMainMenu);
    }
    pane->Mode = 1;
    // No pointers to the texts were kept, so they are found by their move call. Only Mode is set
    // here, so the list's links hold during the walk.
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->MoveCall == MoveCreditsText) node->Mode = 1;
    }
}
