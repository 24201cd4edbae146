// The generated hero read back through the skeleton code: the joints the
// game reaches by number sit on the parts they stand for, and each of his
// animations moves the parts that make it read as what it is.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/qv3d.h"
#include "engine/render/skeleton_types.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/skeleton.h"
#include "gameplay/player/player.h"
#include "support/generated_skeletons.h"

namespace {

constexpr int kGlideWingsJoint = 0;
constexpr int kTunnelRingJoint = 22;
constexpr int kBagHandJoint = 25;

class HeroBody : public GeneratedSkeletonTest {
protected:
    void SetUp() override {
        GeneratedSkeletonTest::SetUp();
        LoadTypes({SKELETON_TYPE_SKIP_EXPLORE}, 0.02f);
    }
    static ObjNode* MakeHero(int anim) { return MakeSkeleton(SKELETON_TYPE_SKIP_EXPLORE, anim); }
    static Point3D Joint(ObjNode* hero, int joint) {
        Point3D p;
        FindCoordOfJoint(hero, joint, &p);
        return p;
    }
};

}  // namespace

TEST_F(HeroBody, TheJointsTheGameReachesSitOnTheirParts) {
    ObjNode* hero = MakeHero(0);
    const Point3D body = Joint(hero, kGlideWingsJoint);
    EXPECT_NEAR(body.y, 15, 1) << "the thorax, where the glide wings sit";
    // He faces -z: the kicking foot and the splash-ring foot are hind feet on
    // the ground behind him, the carrying hand and the bag hand front feet.
    for (int foot : {PLAYER_JOINT_KICK_FOOT, kTunnelRingJoint}) {
        const Point3D p = Joint(hero, foot);
        EXPECT_LT(p.y, 3) << foot;
        EXPECT_GT(p.z, body.z + 8) << foot;
    }
    for (int hand : {PLAYER_JOINT_HAND, kBagHandJoint}) {
        const Point3D p = Joint(hero, hand);
        EXPECT_LT(p.y, 3) << hand;
        EXPECT_LT(p.z, body.z - 5) << hand;
    }
    EXPECT_GT(Joint(hero, PLAYER_JOINT_HAND).x, 0) << "right hand";
    EXPECT_LT(Joint(hero, kBagHandJoint).x, 0) << "left hand";
}

TEST_F(HeroBody, EachMoveMovesThePartsThatShowIt) {
    struct Case {
        int anim;
        const char* what;
        int joint;
        int axis;     // 0 x, 1 y, 2 z, -1 any way
        float reach;  // how far that coordinate goes from the rest pose within a cycle, signed
    };
    const Case cases[] = {
        {1, "walk: the front feet step", kBagHandJoint, -1, 1.5f},
        {2, "jump: the hind feet push out behind", PLAYER_JOINT_KICK_FOOT, 2, 4},
        {12, "kick: the kicking foot thrusts out ahead", PLAYER_JOINT_KICK_FOOT, 2, -25},
        {12, "kick: and out to his right", PLAYER_JOINT_KICK_FOOT, 0, 6},
        {11, "throw: the carrying hand swings up", PLAYER_JOINT_HAND, 1, 4},
        {4, "glide: the legs trail back", PLAYER_JOINT_HAND, 2, 3},
        {25, "knocked dead: he falls on his side", PLAYER_JOINT_HAND, 1, 3},
    };
    ObjNode* still = MakeHero(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Point3D rest = Joint(still, c.joint);
        ObjNode* hero = MakeHero(c.anim);
        float most = 0;
        for (int frame = 0; frame < 100; frame++) {
            MoveObjects();
            const Point3D p = Joint(hero, c.joint);
            const float d = c.axis < 0  ? std::hypot(p.x - rest.x, p.y - rest.y, p.z - rest.z)
                            : c.axis == 0 ? p.x - rest.x
                            : c.axis == 1 ? p.y - rest.y
                                          : p.z - rest.z;
            if (std::fabs(d) > std::fabs(most) && (d > 0) == (c.reach > 0)) most = d;
        }
        if (c.reach > 0) EXPECT_GT(most, c.reach);
        else EXPECT_LT(most, c.reach);
        DeleteObject(hero);
    }
}
