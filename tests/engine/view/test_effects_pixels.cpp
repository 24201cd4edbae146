// Particles and sparkles drawn through the object list into a real frame.
#include <gtest/gtest.h>

#include "engine/view/particles.h"
#include "engine/view/sparkles.h"
#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/core/pool.h"
#include "framework/objects/player_status.h"
#include "support/gl_fixture.h"

namespace {

// Draws effects through the object manager into a black frame with fog off, so whatever lights a
// pixel was drawn by the effect. The camera sits at z 500 looking down -z at the origin, which
// puts world x 0, y 0 at the centre pixel.
class EffectPixels : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        InitObjectManager();
        gPlayerStatus = {};
        InitEffects();
        OGL_NewViewDef(&view_);
        view_.clearColor = {0, 0, 0, 1};
        view_.cameraFrom = {0, 0, 500};
        view_.cameraTo = {0, 0, 0};
        view_.cameraUp = {0, 1, 0};
        view_.fogEnabled = 0;
    }
    void TearDown() override {
        // Teardown runs in the reverse of SetUp: objects go while the effects and the object
        // manager are still up.
        DeleteAllObjects();
        DisposeEffects();
        DisposeObjectManager();
        GLTest::TearDown();
    }
    // Sum of red, green and blue, from 0 for black to 765 for white. The thresholds in the tests
    // are on this scale.
    int Brightness(int x, int y) const { return Pixel(x, y)[0] + Pixel(x, y)[1] + Pixel(x, y)[2]; }
    ViewDefinition view_;
};

}  // namespace

TEST_F(EffectPixels, AParticleGroupDrawsItsQuadsFacingTheCamera) {
    ParticleGroupDefinition g = {};
    g.type = PARTICLE_TYPE_BALLISTIC;
    g.flags = PARTICLE_FLAG_NOGROUNDTEST;
    g.baseScale = 20;
    // With source alpha and a destination factor of one, the quad adds its colour times alpha to
    // the black background, so brightness follows alpha directly.
    g.srcBlend = GL_SRC_ALPHA;
    g.dstBlend = GL_ONE;
    const int16_t group = NewParticleGroup(&g);
    ASSERT_GE(group, 0);
    const Point3D at = {0, 0, 0};
    const Vector3D still = {0, 0, 0};
    ParticleDefinition p = {};
    p.groupNum = group;
    p.where = &at;
    p.delta = &still;
    p.scale = 1;
    p.alpha = 1;
    ASSERT_FALSE(AddParticleToGroup(&p));
    MoveObjects();  // shows the draw object

    DrawFrame(DrawAllObjects, &view_);
    // The quad covers the centre, where white would give 765; the corner must keep the clear
    // colour.
    EXPECT_GT(Brightness(kWidth / 2, kHeight / 2), 600);
    EXPECT_LT(Brightness(4, 4), 30);

    // Half transparent: half as bright.
    gParticleGroups[group].alpha[Pool_First(gParticleGroups[group].pool)] = 0.5f;
    // MoveObjects is not run again, so alpha is the only thing changed between the two frames. 255
    // * 0.5 is about 128 in each channel, 384 in all.
    DrawFrame(DrawAllObjects, &view_);
    EXPECT_NEAR(Brightness(kWidth / 2, kHeight / 2), 3 * 128, 30);
}

// Three sparkles on one owner differ in aim and flags, and are told apart by where they land on
// screen. Hiding the owner must then darken the ones that were lit.
TEST_F(EffectPixels, SparklesFacingAwayOrOnHiddenOwnersAreNotDrawn) {
    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    def.slot = 100;
    def.scale = 1;
    ObjNode* owner = MakeNewObject(&def);

    struct Placed {
        float x;
        // The camera is on the +z side, so an aim of +z faces it and -z faces away.
        Vector3D aim;
        uint32_t flags;
    };
    // Left: toward the camera; centre: away; right: away but any angle.
    const Placed placed[] = {{-120, {0, 0, 1}, 0}, {0, {0, 0, -1}, 0}, {120, {0, 0, -1}, SPARKLE_FLAG_ANYANGLE}};
    for (const Placed& pl : placed) {
        const int16_t i = GetFreeSparkle(owner);
        ASSERT_GE(i, 0);
        gSparkles[i].where = {pl.x, 0, 0};
        gSparkles[i].aim = pl.aim;
        gSparkles[i].flags = pl.flags;
        gSparkles[i].color = {1, 1, 1, 1};
        gSparkles[i].scale = 20;
        gSparkles[i].textureNum = 0;
    }
    MoveObjects();
    DrawFrame(DrawAllObjects, &view_);
    // Where the side sparkles land in the window.
    const Point3D side = {120, 0, 0};
    // Projected after the draw, so the matrix is the one of the frame being sampled.
    Point3D px;
    TransformPoint3D(&side, &gWorldToWindowMatrix, &px);
    const int y = kHeight / 2;
    // The view is symmetric about x 0, so the sparkle at -120 lands as far left of the centre as
    // the one at 120 lands right of it.
    const int right = int(px.x), left = kWidth - right;
    // The side samples must lie apart from the centre and inside the window, or the reads below
    // could not tell the three sparkles apart.
    ASSERT_GT(right, kWidth / 2 + 6);
    ASSERT_LT(right, kWidth - 2);
    EXPECT_GT(Brightness(left, y), 300) << "facing the camera";
    EXPECT_LT(Brightness(kWidth / 2, y), 30) << "facing away";
    EXPECT_GT(Brightness(right, y), 300) << "any angle";

    // The flag goes on the owner alone and the sparkles stay as they were, so the dark pixels come
    // from the owner's state.
    owner->StatusBits |= STATUS_BIT_HIDDEN;
    DrawFrame(DrawAllObjects, &view_);
    EXPECT_LT(Brightness(left, y), 30);
    EXPECT_LT(Brightness(right, y), 30);
}

TEST_F(EffectPixels, SmallConfettiGroupsSkipTheViewTestLargerOnesAreCulled) {
    struct Case {
        float z;
        int pieces;
        // Each piece counts four triangles: two pieces give 8, three give 12, and a culled group
        // gives 0.
        int trianglesDrawn;
    };
    // Behind the camera (z 2000) only the group of two is drawn; in front every group is.
    const Case cases[] = {{2000, 2, 8}, {2000, 3, 0}, {0, 3, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        ConfettiGroupDefinition g = {};
        g.flags = PARTICLE_FLAG_NOGROUNDTEST;
        g.baseScale = 10;
        const int16_t group = NewConfettiGroup(&g);
        ASSERT_GE(group, 0);
        for (int i = 0; i < c.pieces; i++) {
            // Pieces sit at x -30, 0 and 30, so the second one covers the centre pixel that is
            // read for the group in front.
            const Point3D at = {float(i) * 30 - 30, 0, c.z};
            const Vector3D still = {0, 0, 0};
            ConfettiDefinition piece = {};
            piece.groupNum = group;
            piece.where = &at;
            piece.delta = &still;
            piece.scale = 1;
            piece.alpha = 1;
            piece.fadeDelay = 10;
            ASSERT_FALSE(AddConfettiParticle(&piece));
        }
        MoveObjects();
        DrawFrame(DrawAllObjects, &view_);
        // The count tells whether the group was submitted, which pixels cannot show for a group
        // behind the camera.
        EXPECT_EQ(gTriangleCount, c.trianglesDrawn);
        if (c.z == 0) {
            EXPECT_GT(Brightness(kWidth / 2, kHeight / 2), 100);
        }
        // Clears the case's group so the next count starts from nothing. InitEffects has to
        // follow, since the next case and TearDown both expect the effects to be up.
        DeleteAllObjects();
        DisposeEffects();
        InitEffects();
    }
}
