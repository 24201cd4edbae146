// The player test world with one level's models, the effects, the gameplay
// tables and the whole map active, for the item tests: items made straight
// from records, and one test spline.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/core/data_file.h"
#include "framework/objects.h"
#include "frontend/overlay/fades.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/player/player.h"
#include "support/player_fixture.h"
#include "toolbox/files.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

class ItemWorld : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        InitEffects();
        RegisterGameplayRoutines();
        gFadeLevel = 1;
        gQuestCounters = {};
        for (int32_t r = 0; r < gNumSuperTilesDeep; r++)
            for (int32_t c = 0; c < gNumSuperTilesWide; c++) gSuperTileStatusGrid[r][c].active = true;
        player_ = MakeStandingPlayer(3000, 3000);
    }
    void TearDown() override {
        DeleteAllObjects();
        if (gSplineList) {
            SafeDisposePtr(gSplineList[0].points);
            SafeDisposePtr(gSplineList[0].items);
            SafeDisposePtr(gSplineList);
            gSplineList = nullptr;
            gNumSplines = 0;
        }
        DisposeEffects();
        PlayerWorld::TearDown();
    }

    // The level's number and models, as its set-up leaves them.
    static void UseLevel(int level, const char* models) {
        gCurrentLevel = level;
        DisposeQV3DContainer(MODELGROUP_LEVEL);
        FSSpec spec;
        FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, models, &spec);
        ImportQV3D(&spec, MODELGROUP_LEVEL);
    }
    TerrainItem* Item(uint16_t type, std::array<uint8_t, 4> parm, float x, float z) {
        EXPECT_LT(numItems_, int(sizeof(items_) / sizeof(items_[0])));
        items_[numItems_] = {int32_t(x), int32_t(z), type, {parm[0], parm[1], parm[2], parm[3]}, ITEM_FLAG_IN_USE};
        return &items_[numItems_++];
    }
    // The item's add routine (which must count it in use) and the object it made, if any.
    ObjNode* AddItem(TerrainItem* item) {
        EXPECT_TRUE(gTerrainItemAddRoutines[item->type](item, float(item->x), float(item->z)));
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->TerrainItemLink == item && n->CType != INVALID_NODE_FLAG) return n;
        return nullptr;
    }
    ObjNode* Add(uint16_t type, std::array<uint8_t, 4> parm, float x, float z) { return AddItem(Item(type, parm, x, z)); }
    // One spline of the points with one item of the type at placement 0.
    static SplineItem* MakeSpline(const std::vector<SplinePoint>& points, uint16_t type) {
        gNumSplines = 1;
        gSplineList = static_cast<Spline*>(AllocPtrClear(sizeof(Spline)));
        Spline& s = gSplineList[0];
        s.numPoints = int32_t(points.size());
        s.points = static_cast<SplinePoint*>(AllocPtrClear((points.size() + 1) * sizeof(SplinePoint)));
        for (size_t i = 0; i < points.size(); i++) s.points[i] = points[i];
        s.numItems = 1;
        s.items = static_cast<SplineItem*>(AllocPtrClear(sizeof(SplineItem)));
        s.items[0] = {0, type, {}, 0};
        gNumSplineObjects = 0;
        return &s.items[0];
    }
    static void PlacePlayer(ObjNode* player, float x, float z, float rotY) {
        player->Coord = {x, GetTerrainHeightAt(x, z) + 60, z};
        player->Rot.y = rotY;
        gPlayerStatus.coord = player->Coord;
    }
    static bool Alive(const ObjNode* n) { return n && n->CType != INVALID_NODE_FLAG; }

    ObjNode* player_ = nullptr;
    TerrainItem items_[32] = {};
    int numItems_ = 0;
};
