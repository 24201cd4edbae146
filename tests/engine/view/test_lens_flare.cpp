// The lens flare drawn into a real window: which elements show by the view's
// angle to the sun, and the fade behind an occluder found by the depth read.
// Also the anaglyph passes' eye placement through OGL_DrawScene.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/view/camera.h"
#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/prefs.h"
#include "support/gl_fixture.h"

namespace {

bool gDrawOccluder = false;
std::vector<float> gEyeFromX;

void OccluderThenFlare() {
    if (gDrawOccluder) {
        // A black wall 50 ahead of the camera, covering the view.
        OGL_DisableLighting();
        OGL_Disable(GL_TEXTURE_2D);
        OGL_Disable(GL_BLEND);
        OGL_Enable(GL_DEPTH_TEST);
        OGL_DepthMask(GL_TRUE);
        glColor4f(0, 0, 0, 1);
        glBegin(GL_QUADS);
        glVertex3f(-500, -500, -50);
        glVertex3f(500, -500, -50);
        glVertex3f(500, 500, -50);
        glVertex3f(-500, 500, -50);
        glEnd();
    }
    DrawLensFlare(nullptr);
}

void RecordEye() { gEyeFromX.push_back(gGameView.cameraFrom.x); }

class LensFlare : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        SpriteRecord* sprites = AllocSpriteGroup(SPRITE_GROUP_PARTICLES, 27);
        for (int i = 23; i <= 26; i++) sprites[i].materialObject = MO_CreateTextureMaterialFromPixels(2, 2, white_.data());
        gDrawLensFlare = 1;
        gSunLightDirection = {0, 0, 1};  // the sun lies far down -z
        gSecondsPerFrame = 1.0f / 60;
        gLevelFrameCounter = 0;
        gDrawOccluder = false;
        ResetLensFlare();
    }
    void TearDown() override {
        DisposeSpriteGroup(SPRITE_GROUP_PARTICLES);
        gSunLightDirection = {0.5f, -0.35f, 0.8f};
        gLevelFrameCounter = 0;
        GLTest::TearDown();
    }

    // One frame looking `degrees` to the right of the sun.
    void DrawLookingOff(float degrees) {
        ViewDefinition def;
        OGL_NewViewDef(&def);
        def.clearColor = {0, 0, 0, 1};
        def.fogEnabled = false;
        const float a = degrees * PI / 180;
        def.cameraFrom = {0, 0, 0};
        def.cameraTo = {std::sin(a) * 100, 0, -std::cos(a) * 100};
        DrawFrame(OccluderThenFlare, &def);
    }

    int CentreRed() const { return Pixel(kWidth / 2, kHeight / 2)[0]; }

    std::vector<uint8_t> white_ = std::vector<uint8_t>(16, 255);
};

TEST_F(LensFlare, ElementsShownByTheAngleToTheSun) {
    struct Case {
        const char* name;
        float degrees;
        bool centreLit;
    };
    const Case cases[] = {
        {"straight at the sun", 0, true},
        {"30 degrees off: the inner elements cross the centre", 30, true},
        {"50 degrees off: only the main element, beside the screen", 50, false},
        {"facing away", 100, false},
    };
    for (const Case& c : cases) {
        DrawLookingOff(c.degrees);
        if (c.centreLit) {
            EXPECT_GT(CentreRed(), 100) << c.name;
        } else {
            EXPECT_LT(CentreRed(), 5) << c.name;
        }
    }
    gDrawLensFlare = 0;
    DrawLookingOff(0);
    EXPECT_LT(CentreRed(), 5) << "switched off for the level";
}

TEST_F(LensFlare, AnOccludedSunFadesOutWithinAnEighthOfASecond) {
    gDrawOccluder = true;
    DrawLookingOff(0);
    EXPECT_TRUE(IsLensFlareOccluded());
    EXPECT_NEAR(GetLensFlareBrightness(), 1 - 8.0f / 60, 1e-5);
    EXPECT_GT(CentreRed(), 100);

    // The result of frame 0's read is kept until frame 8.
    for (gLevelFrameCounter = 1; gLevelFrameCounter < 7; gLevelFrameCounter++) {
        gDrawOccluder = gLevelFrameCounter % 2 == 0;
        DrawLookingOff(0);
    }
    EXPECT_TRUE(IsLensFlareOccluded());
    EXPECT_GT(GetLensFlareBrightness(), 0);
    DrawLookingOff(0);  // the eighth frame
    EXPECT_FLOAT_EQ(GetLensFlareBrightness(), 0);
    EXPECT_LT(CentreRed(), 5);

    // In sight again at the next read: it comes back.
    gDrawOccluder = false;
    gLevelFrameCounter = 8;
    DrawLookingOff(0);
    EXPECT_FALSE(IsLensFlareOccluded());
    EXPECT_NEAR(GetLensFlareBrightness(), 8.0f / 60, 1e-5);
    EXPECT_GT(CentreRed(), 5);
}

TEST_F(LensFlare, SunOffTheDrawableCountsAsInSight) {
    gDrawOccluder = true;
    DrawLookingOff(0);
    ASSERT_TRUE(IsLensFlareOccluded());
    gLevelFrameCounter = 8;
    DrawLookingOff(50);  // the sun is off the right edge: nothing to read, not occluded
    EXPECT_FLOAT_EQ(GetLensFlareBrightness(), 1);
}

TEST_F(LensFlare, WithoutItsParticleSpritesNothingIsDrawn) {
    DisposeSpriteGroup(SPRITE_GROUP_PARTICLES);
    AllocSpriteGroup(SPRITE_GROUP_PARTICLES, 24)[23].materialObject = MO_CreateTextureMaterialFromPixels(2, 2, white_.data());
    DrawLookingOff(0);  // only sprite 23 exists: the main element alone
    EXPECT_GT(CentreRed(), 100);
    EXPECT_EQ(OGL_StateStackDepth(), 0);
    DisposeSpriteGroup(SPRITE_GROUP_PARTICLES);
    DrawLookingOff(0);
    EXPECT_LT(CentreRed(), 5);
}

TEST_F(LensFlare, AnaglyphPassesMoveEachEyeAndRestoreThePlacement) {
    gPrefs.anaglyph = 1;
    gAnaglyphEyeSeparation = 20;
    gEyeFromX.clear();
    ViewDefinition def;
    OGL_NewViewDef(&def);
    def.cameraFrom = {0, 0, 0};
    def.cameraTo = {0, 0, -100};
    DrawFrame(RecordEye, &def);
    ASSERT_EQ(gEyeFromX.size(), 2u);
    EXPECT_FLOAT_EQ(gEyeFromX[0], -20);  // left eye first
    EXPECT_FLOAT_EQ(gEyeFromX[1], 20);
    EXPECT_FLOAT_EQ(gGameView.cameraFrom.x, 0);
    EXPECT_FLOAT_EQ(gGameView.cameraTo.x, 0);
    gAnaglyphEyeSeparation = 25;
}

}  // namespace
