// The generated item skeletons read back through the skeleton code: the
// mouse trap's bar lies where each of its animations puts it and snaps over
// the top, the checkpoint's light swells out of its glass once set down, and
// the bee's bag hangs plumb and trails behind the bee in flight.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/render/skeleton_types.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/skeleton.h"
#include "support/generated_skeletons.h"

namespace {

// The parts' joints and where on them the tested point lies.
constexpr int kTrapBar = 2;
constexpr Point3D kBarCrossbar = {0, 26, 0};
constexpr int kLight = 2;
constexpr Point3D kLightRim = {1.7f, 0, 0};
constexpr int kSack = 2;
constexpr Point3D kSackBottom = {0, -10, 0};

// The trap's grab outline and the glass round the checkpoint's light.
constexpr float kTrapHalfWidth = 33, kTrapLength = 60;
constexpr float kGlassHalfWidth = 2;

class ItemBodies : public GeneratedSkeletonTest {
protected:
    void SetUp() override {
        GeneratedSkeletonTest::SetUp();
        LoadTypes({SKELETON_TYPE_CHECKPOINT, SKELETON_TYPE_MOUSETRAP, SKELETON_TYPE_HOBOBAG}, 0.01f);
    }
    static ObjNode* Make(int type, int anim) { return MakeSkeleton(type, anim); }
    // A point given in a joint's own frame, in the object's frame.
    static Point3D On(ObjNode* item, int joint, const Point3D& local) {
        Matrix4x4 m;
        FindJointFullMatrix(item, joint, &m);
        Point3D p;
        TransformPoint3D(&local, &m, &p);
        return p;
    }
    // Runs `frames` frames, calling `each` with the point after every one.
    template <class Each>
    static void Run(ObjNode* item, int joint, const Point3D& local, int frames, Each each) {
        for (int f = 0; f < frames; f++) {
            MoveObjects();
            each(On(item, joint, local));
        }
    }
};

}  // namespace

TEST_F(ItemBodies, TheTrapsBarLiesAcrossThePedalSprungAndBackOverTheNearEndSet) {
    struct Case {
        int anim;
        const char* what;
        float minZ, maxZ;
    };
    const Case cases[] = {
        {0, "sprung: over the pedal, toward the mouse", 45, kTrapLength},
        {1, "set: pulled back over the near end", 0, 15},
        {2, "the snap ends sprung", 45, kTrapLength},
        {3, "freed: lifted off the mouse", 20, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjNode* trap = Make(SKELETON_TYPE_MOUSETRAP, c.anim);
        Point3D last{};
        Run(trap, kTrapBar, kBarCrossbar, 150, [&](const Point3D& p) { last = p; });
        EXPECT_GT(last.z, c.minZ);
        EXPECT_LT(last.z, c.maxZ);
        EXPECT_LT(std::fabs(last.x), kTrapHalfWidth);
        DeleteObject(trap);
    }
}

TEST_F(ItemBodies, TheSnapWhipsTheBarOverTheTopNeverThroughTheBoard) {
    ObjNode* trap = Make(SKELETON_TYPE_MOUSETRAP, 2);
    float lowest = 1e9f, highest = -1e9f;
    Run(trap, kTrapBar, kBarCrossbar, 30, [&](const Point3D& p) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    });
    EXPECT_GT(lowest, 5) << "the board's top";
    EXPECT_GT(highest, 20) << "the bar passes upright";
}

TEST_F(ItemBodies, TheCheckpointsLightSwellsOutOfItsGlassOnceSetDown) {
    for (int anim : {0, 1}) {
        SCOPED_TRACE(anim);
        ObjNode* checkpoint = Make(SKELETON_TYPE_CHECKPOINT, anim);
        float least = 1e9f, most = 0;
        Run(checkpoint, kLight, kLightRim, 100, [&](const Point3D& p) {
            Point3D centre;
            FindCoordOfJoint(checkpoint, kLight, &centre);
            const float r = std::hypot(p.x - centre.x, p.z - centre.z);
            least = std::min(least, r);
            most = std::max(most, r);
        });
        if (anim == 0) {
            EXPECT_LT(most, kGlassHalfWidth) << "held: dark inside the glass";
        } else {
            EXPECT_GT(least, kGlassHalfWidth * std::sqrt(2.0f)) << "lit: past the glass's corners";
            EXPECT_GT(most, least * 1.05f) << "and pulsing";
        }
        DeleteObject(checkpoint);
    }
}

TEST_F(ItemBodies, TheBagHangsPlumbFromTheBeesTippedHookAndTrailsInFlight) {
    // The bee hangs the bag turned half a radian about x; it faces -z.
    Matrix4x4 hook;
    SetMatrixRotateX(&hook, 0.5f);
    for (int anim : {1, 2}) {
        SCOPED_TRACE(anim);
        ObjNode* bag = Make(SKELETON_TYPE_HOBOBAG, anim);
        float least = 1e9f, most = -1e9f;
        Run(bag, kSack, kSackBottom, 100, [&](const Point3D& p) {
            Point3D hung;
            TransformPoint3D(&p, &hook, &hung);
            EXPECT_LT(hung.y, -8) << "below the hook";
            least = std::min(least, hung.z);
            most = std::max(most, hung.z);
        });
        if (anim == 1) {
            EXPECT_LT(std::max(std::fabs(least), std::fabs(most)), 2.5f) << "waiting: it hangs near plumb";
            EXPECT_GT(most - least, 0.5f) << "and sways";
        } else {
            EXPECT_GT(least, 3) << "flying: it trails behind";
        }
        DeleteObject(bag);
    }
}
