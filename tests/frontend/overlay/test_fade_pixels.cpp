// Drawing in the logical 2D space and the fade pane, read back from what
// Mesa's software renderer drew under the test X server.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/core/window.h"
#include "frontend/overlay/fades.h"
#include "engine/render/logical_2d.h"
#include "support/gl_fixture.h"

namespace {

// A white quad over the given logical rectangle.
LogicalRect gWhiteArea;

// Custom draw call for a scene object. Texturing and blending are switched off so the quad comes
// out pure white whatever was drawn before, and the push and pop keep those changes from reaching
// the fade pane drawn in the same frame.
void DrawWhiteArea(ObjNode*) {
    OGL_PushState();
    Set2DProjection();
    OGL_Disable(GL_TEXTURE_2D);
    OGL_Disable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glVertex3f(gWhiteArea.left, gWhiteArea.top, 0);
    glVertex3f(gWhiteArea.right, gWhiteArea.top, 0);
    glVertex3f(gWhiteArea.right, gWhiteArea.lower, 0);
    glVertex3f(gWhiteArea.left, gWhiteArea.lower, 0);
    glEnd();
    OGL_PopState();
}

// Adds the sprite manager to the object manager, and resets the fade level on both sides of a test
// because it is a global that the tests write directly.
class FadePixels : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        InitObjectManager();
        InitSpriteManager();
        gGamePaused = false;
        gFadeLevel = 1;
    }
    void TearDown() override {
        // Objects go first, so no sprite object is left in the list when the groups it was made
        // from are disposed.
        DisposeObjectManager();
        DisposeAllSpriteGroups();
        // Takes out the fake clock that some tests install, so that it can't drive the frame
        // timing of a later test.
        SetFrameClock(nullptr, nullptr);
        gFadeLevel = 1;
        GLTest::TearDown();
    }

    // One white 64 x 32 texel sprite in the scene group.
    static void MakeWhiteSprite(Point3D coord, float scale) {
        // Four bytes a texel, all 255: opaque white, so a lit pixel can be told from the
        // background by its red value alone.
        std::vector<uint8_t> px(64 * 32 * 4, 255);
        SpriteRecord* rec = AllocSpriteGroup(SPRITE_GROUP_SCENE, 1);
        rec->width = 64;
        rec->height = 32;
        rec->materialObject = MO_CreateTextureMaterialFromPixels(64, 32, px.data());
        NewObjectDefinition def = {};
        def.group = SPRITE_GROUP_SCENE;
        def.type = 0;
        def.coord = coord;
        def.slot = 100;
        def.scale = scale;
        MakeSpriteObject(&def);
    }

    // Lit columns along row y and lit rows down column x, as first..last.
    void LitSpan(bool across, int at, int* first, int* last) const {
        *first = -1;
        *last = -1;
        // The scan runs over the fixture's normal window size, not the current one. After a resize
        // to 192 wide, columns from 128 on are not looked at.
        const int n = across ? kWidth : kHeight;
        for (int i = 0; i < n; i++) {
            const uint8_t* p = across ? Pixel(i, at) : Pixel(at, i);
            if (p[0] > 128) {
                // The first hit is kept while the last one moves on with every lit pixel. Both
                // stay -1 if nothing is lit, and a gap inside the span goes unnoticed.
                if (*first < 0) *first = i;
                *last = i;
            }
        }
    }
};

}  // namespace

TEST_F(FadePixels, SpritePlacedInLogicalUnitsLandsOnItsPixels) {
    // 128 x 96 is 4:3: five logical units to a pixel. Centred on (320, 240),
    // 320 units wide and half as tall: pixels 32..95 across, 32..63 down.
    MakeWhiteSprite({320, 240, 0}, 320);
    DrawFrame(DrawAllObjects);
    EXPECT_NEAR(g2DLogicalRect.left, 0, 1e-4f);
    EXPECT_NEAR(g2DLogicalRect.right, 640, 1e-4f);
    int first, last;
    // Row 48 and column 64 run through the middle of the 128 x 96 window, and so through the
    // centred sprite.
    LitSpan(true, 48, &first, &last);
    EXPECT_EQ(first, 32);
    EXPECT_EQ(last, 95);
    LitSpan(false, 64, &first, &last);
    EXPECT_EQ(first, 32);
    EXPECT_EQ(last, 63);
}

TEST_F(FadePixels, AWiderWindowShowsExtraSpaceLeftOfZero) {
    // 192 x 96 is 2:1: the logical space runs -160..800, still five units to
    // a pixel, so logical x 0 is pixel 32.
    SDL_SetWindowSize(gSDLWindow, 192, kHeight);
    int w = 0, h = 0;
    // A resize under X takes effect asynchronously, so events are pumped and the drawable size
    // polled for up to 100 tries of 10 ms, about a second.
    for (int tries = 0; tries < 100; tries++) {
        SDL_PumpEvents();
        SDL_GL_GetDrawableSize(gSDLWindow, &w, &h);
        if (w == 192) break;
        SDL_Delay(10);
    }
    ASSERT_EQ(w, 192) << "the test X server did not resize the window";

    // Centred on 80 and 160 wide, the sprite covers logical 0..160. With the left edge at -160 and
    // five units to a pixel, that is (0 + 160) / 5 = 32 up to (160 + 160) / 5 = 64, so the last
    // lit column is 63.
    MakeWhiteSprite({80, 240, 0}, 160);
    DrawFrame(DrawAllObjects);
    EXPECT_NEAR(g2DLogicalRect.left, -160, 1e-3f);
    EXPECT_NEAR(g2DLogicalRect.right, 800, 1e-3f);
    EXPECT_NEAR(g2DLogicalRect.top, 0, 1e-3f);
    int first, last;
    LitSpan(true, 48, &first, &last);
    EXPECT_EQ(first, 32);
    EXPECT_EQ(last, 63);
}

TEST_F(FadePixels, FadePaneDarkensTheFrameByTheFadeLevel) {
    // The fields run top, lower, left, right, so this is the whole 640 x 480 logical area.
    gWhiteArea = {0, 480, 0, 640};
    MakeCustomDrawObject(100, DrawWhiteArea, nullptr);
    // The event is only there to put the pane in the scene; the loop below writes the level itself
    // instead of letting the fade run.
    MakeFadeEvent(false, 1);
    struct Case {
        float level;
        int grey;
    };
    // The expected grey is 255 times the level: 0.5 gives 127.5 and 0.25 gives 63.75.
    for (Case c : {Case{1, 255}, Case{0.5f, 128}, Case{0.25f, 64}, Case{0, 0}}) {
        gFadeLevel = c.level;
        DrawFrame(DrawAllObjects);
        for (int y : {0, 47, 95}) {
            for (int x : {0, 64, 127}) {
                const uint8_t* p = Pixel(x, y);
                EXPECT_NEAR(p[0], c.grey, 2) << "level " << c.level << " at " << x << "," << y;
                EXPECT_NEAR(p[2], c.grey, 2) << "level " << c.level << " at " << x << "," << y;
            }
        }
    }
}

namespace {

uint64_t gFakeNow = 0;
// Each reading moves time on by 16666 microseconds, about a 60th of a second, so the frame time
// doesn't depend on how fast the machine draws.
uint64_t FakeClock() {
    gFakeNow += 16666;
    return gFakeNow;
}
// Returns at once: the fake clock advances by being read, so no real waiting is needed.
void NoSleep(uint32_t) {}

int gUpdateCalls = 0;
int gSceneMoves = 0;
std::vector<int> gDrawnGrey;
float gSpfAtUpdate = 0;

// Keeps the frame time seen inside the hook, so the test can check that the fake clock really set
// the pace.
void CountUpdate() {
    gUpdateCalls++;
    gSpfAtUpdate = gSecondsPerFrame;
}

// Reads the centre pixel from the back buffer right after drawing. It has to happen inside the
// draw hook, because the back buffer's contents are undefined once the buffers are swapped.
void DrawAndSample() {
    DrawAllObjects();
    uint8_t px[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(64, 48, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    gDrawnGrey.push_back(px[0]);
}

}  // namespace

TEST_F(FadePixels, FadeOutSceneDarkensAFrozenSceneToBlack) {
    gWhiteArea = {0, 480, 0, 640};
    MakeCustomDrawObject(100, DrawWhiteArea, nullptr);
    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    def.slot = 200;
    def.scale = 1;
    // Counts its own moves; the count must still be 0 at the end, which shows that the scene stood
    // still during the fade.
    def.moveCall = [](ObjNode*) { gSceneMoves++; };
    MakeNewObject(&def);
    // A fade-in left half done must not slow the scene's fade-out.
    MakeFadeEvent(true, 0.1f);
    gFadeLevel = 0.5f;

    ViewDefinition view;
    OGL_NewViewDef(&view);
    OGL_SetupWindow(&view, &gGameView);
    SetFrameClock(FakeClock, NoSleep);
    InitFrameTiming();
    gUpdateCalls = 0;
    gSceneMoves = 0;
    gDrawnGrey.clear();

    FadeOutScene(DrawAndSample, CountUpdate);

    // 4.5 units a second at 60 frames a second: 0.075 a frame, black on the
    // 14th step, then one more black frame.
    EXPECT_EQ(gUpdateCalls, 14);
    ASSERT_EQ(gDrawnGrey.size(), 15u);
    EXPECT_NEAR(gSpfAtUpdate, 1.0f / 60, 1e-4f);
    // One step down from full level: 255 * (1 - 0.075) is about 236. Starting from the leftover
    // 0.5 would give a far darker first frame.
    EXPECT_NEAR(gDrawnGrey[0], 236, 3);
    for (size_t i = 1; i < gDrawnGrey.size(); i++) EXPECT_LE(gDrawnGrey[i], gDrawnGrey[i - 1]) << "frame " << i;
    // After 13 steps the level is about 0.025, a grey of about 6. The 14th step would pass below 0
    // and is held there.
    EXPECT_GT(gDrawnGrey[12], 0);
    EXPECT_EQ(gDrawnGrey[13], 0);
    EXPECT_EQ(gDrawnGrey[14], 0);
    EXPECT_EQ(gFadeLevel, 0);
    EXPECT_EQ(gSceneMoves, 0);

    int fadeObjects = 0;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode) {
        if (n->MoveCall != MoveFadeEvent) continue;
        fadeObjects++;
        EXPECT_EQ(n->Mode, FADE_MODE_DONE);
        EXPECT_TRUE(n->StatusBits & STATUS_BIT_NO_MOVE);
    }
    // The earlier fade-in and this fade-out share one object, which stays behind, stopped, with
    // the screen black.
    EXPECT_EQ(fadeObjects, 1);
}

TEST_F(FadePixels, FadeOutSceneEndsWhenTheUpdateHookClearsTheObjects) {
    ViewDefinition view;
    OGL_NewViewDef(&view);
    OGL_SetupWindow(&view, &gGameView);
    SetFrameClock(FakeClock, NoSleep);
    InitFrameTiming();
    gDrawnGrey.clear();
    // The hook removes the fade object along with everything else, so the loop can't wait for that
    // object to finish. It must still end, with the level at 0 and after a single drawn frame.
    FadeOutScene(DrawAndSample, [] { DeleteAllObjects(); });
    EXPECT_EQ(gFadeLevel, 0);
    EXPECT_EQ(gDrawnGrey.size(), 1u);
}
