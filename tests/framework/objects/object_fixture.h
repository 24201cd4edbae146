// A fresh object manager for each test, and small makers for test objects:
// solid blocks and a mover to collide with them.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/player_status.h"

class ObjectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitObjectManager();
        gGamePaused = false;
        gPlayerStatus = {};
        gAutoFadeStartDist = 0;
        gAutoFadeEndDist = 0;
    }
    void TearDown() override { DisposeObjectManager(); }

    static ObjNode* MakeAt(int16_t slot, Point3D coord = {0, 0, 0}, ObjNodeCall move = nullptr,
                           uint32_t flags = 0) {
        NewObjectDefinition def = {};
        def.genre = EVENT_GENRE;
        def.slot = slot;
        def.coord = coord;
        def.moveCall = move;
        def.flags = flags;
        def.scale = 1;
        return MakeNewObject(&def);
    }

    static std::vector<ObjNode*> ListOrder() {
        std::vector<ObjNode*> order;
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode) order.push_back(n);
        return order;
    }
};

// A solid block: x and z from lo to hi, y from bottom to top.
inline ObjNode* MakeBlock(float lo, float hi, float bottom, float top, uint32_t cType = CTYPE_MISC,
                          uint32_t cBits = CBITS_ALLSOLID, int16_t slot = 100) {
    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    def.slot = slot;
    def.coord = {(lo + hi) / 2, bottom, (lo + hi) / 2};
    def.scale = 1;
    ObjNode* node = MakeNewObject(&def);
    float half = (hi - lo) / 2;
    SetCollisionBoxOffsets(node, top - bottom, 0, -half, half, half, -half);
    node->CType = cType;
    node->CBits = cBits;
    return node;
}

// The mover: a 20 x 20 x 20 box standing on its Coord.
inline ObjNode* MakeMover(Point3D at) {
    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    def.slot = 200;
    def.coord = at;
    def.scale = 1;
    ObjNode* node = MakeNewObject(&def);
    SetCollisionBoxOffsets(node, 20, 0, -10, 10, 10, -10);
    node->CType = CTYPE_PLAYER;
    return node;
}

// The mover sent to `to` with the delta, colliding against the mask.
inline uint8_t MoveTo(ObjNode* mover, Point3D to, Vector3D delta, uint32_t mask, float bounce) {
    gMoveCoord = to;
    gMoveDelta = delta;
    return HandleCollisions(mover, mask, bounce);
}
