// RunMenu's own frame loop in a real window: it fades in, hands each frame to
// the hooks, ends when the menu is left and returns the picked id.
#include <SDL.h>
#include <gtest/gtest.h>

#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "framework/objects.h"
#include "frontend/menu/menu_internal.h"
#include "support/gl_fixture.h"
#include "support/menu_fixture.h"

namespace {

const MenuItem kRunMenus[] = {
    {.type = kMISENTINEL, .id = MenuID("run ")},
    {.type = kMITITLE, .rawText = "Run"},
    {.type = kMIPICK, .rawText = "Go", .id = 42, .next = kMenuNextExit},
    {.type = kMIPICK, .rawText = "Stay", .id = 43, .next = kMenuNextNoop},
    {.type = kMISENTINEL, .id = 0},
};

int gUpdateCalls = 0;
int gDrawCalls = 0;
int gReadyFrames = 0;
// What the hook does once the menu is ready: the user's action.
void (*gUserAction)() = nullptr;

// The update hook plays the user: it presses Return for the navigation of
// the frame it runs in, after the menu's own input step of that frame.
void PressReturnNow() {
    uint8_t keys[SDL_NUM_SCANCODES] = {};
    keys[SDL_SCANCODE_RETURN] = 1;
    InputFrameSample sample = {keys, SDL_NUM_SCANCODES, 0, 0, 0};
    ApplyInputFrame(sample);
    NavigateMenu();
}

void UpdateHook() {
    gUpdateCalls++;
    if (gMenuState == kMenuStateReady && ++gReadyFrames == 3 && gUserAction) gUserAction();
    // A loop that never ends fails the test instead of hanging it.
    if (gUpdateCalls > 3000) gMenuState = kMenuStateOff;
}

void DrawHook() {
    gDrawCalls++;
    DrawAllObjects();
}

class RunMenuTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        StartMenuTestWorld();
        ViewDefinition def;
        OGL_NewViewDef(&def);
        OGL_SetupWindow(&def, &gGameView);
        gUpdateCalls = gDrawCalls = gReadyFrames = 0;
    }
    void TearDown() override {
        EndMenuTestWorld();
        GLTest::TearDown();
    }
};

}  // namespace

TEST_F(RunMenuTest, ReturnsThePickedRowAndLeavesTheTextsFading) {
    gUserAction = PressReturnNow;
    EXPECT_EQ(RunMenu(kRunMenus, nullptr, UpdateHook, DrawHook), 42);
    EXPECT_LT(gUpdateCalls, 3000);
    EXPECT_GT(gUpdateCalls, 3);
    EXPECT_EQ(gDrawCalls, gUpdateCalls) << "one draw per frame";
    EXPECT_EQ(gMenu, nullptr);
    EXPECT_EQ(gMenuCursor, nullptr);
    EXPECT_EQ(gMenuState, kMenuStateOff);
    int fading = 0;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode) {
        if (n->MoveCall == MoveMenuTextFadeOut && n->CType != INVALID_NODE_FLAG) fading++;
    }
    EXPECT_EQ(fading, 4) << "three texts and the pane fade out after the run";
}

TEST_F(RunMenuTest, LeavingByBackReturnsMinusOneAndCleansUp) {
    gUserAction = MenuGoBack;
    MenuStyle style = kDefaultMenuStyle;
    style.asyncFadeOut = 0;
    EXPECT_EQ(RunMenu(kRunMenus, &style, UpdateHook, DrawHook), -1);
    EXPECT_LT(gUpdateCalls, 3000);
    int left = 0;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode) {
        if (n->CType != INVALID_NODE_FLAG) left++;
    }
    EXPECT_EQ(left, 0) << "without the asynchronous fade-out every menu object is gone";
}
