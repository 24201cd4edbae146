// The scenes that end a run of levels and the high-score screen, on the
// generated Data folder in a real window: each one's sky closes round the
// camera wherever the camera stands, so no hole of the cleared screen shows
// through it.
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/ogl.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "frontend/screens/end_screens.h"
#include "frontend/screens/high_scores_internal.h"
#include "frontend/screens/screen_scene.h"
#include "support/fatal_capture.h"
#include "support/gl_fixture.h"
#include "support/level_managers.h"

namespace {

std::vector<uint8_t> gShot;
void ReadBackFrame(ObjNode*) {
    gShot.assign(size_t(GLTest::kWidth) * GLTest::kHeight * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, GLTest::kWidth, GLTest::kHeight, GL_RGBA, GL_UNSIGNED_BYTE, gShot.data());
}

// A colour none of the scenes draws, cleared under each frame.
constexpr uint8_t kMarker[3] = {255, 0, 255};

int MarkerPixels() {
    int n = 0;
    for (size_t i = 0; i + 3 < gShot.size(); i += 4)
        if (gShot[i] == kMarker[0] && gShot[i + 1] == kMarker[1] && gShot[i + 2] == kMarker[2]) n++;
    return n;
}

class EndScreens : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        StartLevelManagers();
    }
    void TearDown() override {
        StopAllEffectChannels();
        DisposeScreenScene();
        StopLevelManagers();
        GLTest::TearDown();
    }

    // Draws the scene as set up, then with its camera moved by (dx, dz):
    // returns the most pixels of either frame left showing the cleared screen.
    int HolesAfter(float dx, float dz) {
        MakeCustomDrawObject(32000, ReadBackFrame, nullptr);
        gGameView.clearColorBuffer = 1;
        glClearColor(kMarker[0] / 255.0f, kMarker[1] / 255.0f, kMarker[2] / 255.0f, 1);
        int most = 0;
        for (int pass = 0; pass < 2; pass++) {
            if (pass == 1) OGL_MoveCameraFromTo(dx, 0, dz, dx, 0, dz);
            gShot.clear();
            OGL_DrawScene(DrawAllObjects);
            EXPECT_FALSE(gShot.empty()) << "the frame was drawn";
            most = std::max(most, MarkerPixels());
        }
        return most;
    }

    FatalAlertCapture fatalAsFailure_;
};

}  // namespace

TEST_F(EndScreens, TheLoseScreensSkyHasNoHoleAsItsCameraDrifts) {
    SetupLoseScreen();
    // 25 s of the screen's drift of 35 a second toward -z.
    EXPECT_EQ(HolesAfter(0, -35 * 25), 0);
}

TEST_F(EndScreens, TheWinScreensSkyHasNoHoleAsItsCameraCircles) {
    SetupWinScreen();
    EXPECT_EQ(HolesAfter(400, 200), 0);
}

TEST_F(EndScreens, TheHighScoreBackdropHasNoHoleBehindTheScore) {
    SetupHighScoresScreen(1000);
    EXPECT_EQ(HolesAfter(0, 0), 0);
}
