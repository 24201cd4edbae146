// A fresh object manager for each test, and small makers for test objects.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "framework/objects.h"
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
