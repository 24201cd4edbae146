#include <gtest/gtest.h>

#include "framework/objects/collision_boxes.h"
#include "object_fixture.h"

class ObjectSearch : public ObjectManagerTest {};

TEST_F(ObjectSearch, NearestOfATypeInSight) {
    const Point3D from = {0, 10, 0};
    EXPECT_EQ(FindNearestCTypeInSight(&from, 0x8000, false), nullptr);

    ObjNode* far = MakeAt(100, {500, 0, 0});
    far->CType = 0x8000;
    ObjNode* near = MakeAt(100, {-200, 0, 100});  // 200 + 0.375 x 100
    near->CType = 0x8000 | 0x40;
    ObjNode* nearest = MakeAt(3000, {10, 0, 0});  // too late in the list to be found
    nearest->CType = 0x8000;
    ObjNode* other = MakeAt(100, {5, 0, 0});
    other->CType = 0x40;
    EXPECT_EQ(FindNearestCTypeInSight(&from, 0x8000, false), near);

    // The carried object is never the answer.
    gPlayerStatus.heldObj = near;
    EXPECT_EQ(FindNearestCTypeInSight(&from, 0x8000, false), far);
    gPlayerStatus.heldObj = nullptr;

    // A solid of bit 0x4 between blocks the line of sight.
    ObjNode* wall = MakeAt(100, {-100, 0, 50});
    SetCollisionBoxOffsets(wall, 100, -100, -20, 20, 20, -20);
    wall->CType = 0x4;
    wall->CBits = 0x3F;
    EXPECT_EQ(FindNearestCTypeInSight(&from, 0x8000, true), far);
    EXPECT_EQ(FindNearestCTypeInSight(&from, 0x8000, false), near);
}
