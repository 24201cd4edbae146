// The player world with one creature's skeleton, the effects, the whole map
// active and the enemy counters reset; splines are built straight into the
// world's list.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/render/skeleton_types.h"
#include "engine/view/particles.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/player/player.h"
#include "support/player_fixture.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"

class CreatureWorld : public PlayerWorld {
protected:
    // Runs PlayerWorld::SetUp itself, so a derived fixture's SetUp calls this in place of the
    // base's, not after it.
    void SetUpCreature(int skeletonType, int soundBank) {
        PlayerWorld::SetUp();
        LoadASkeleton(skeletonType);
        LoadSoundBank(soundBank);
        InitEffects();
        for (int32_t r = 0; r < gNumSuperTilesDeep; r++)
            for (int32_t c = 0; c < gNumSuperTilesWide; c++) gSuperTileStatusGrid[r][c].active = true;
        InitEnemyManager();
        player_ = Make(3000, 3000, 0);
        gPlayerStatus.health = 1;
        gPlayerStatus.lives = 3;
    }
    // The spline object list and the objects go while the splines still exist, and the base world
    // goes last because the earlier steps work on its state.
    void TearDown() override {
        ClearSplineObjectList();
        DeleteAllObjects();
        FreeSplines();
        DisposeEffects();
        PlayerWorld::TearDown();
    }

    // Splines of `numPoints` points each, point i of spline s at at(s, i).
    void MakeSplines(int32_t count, int32_t numPoints, const std::function<SplinePoint(int32_t, int32_t)>& at) {
        // Must come before gNumSplines is overwritten: the old count tells how many point arrays
        // to free.
        FreeSplines();
        gNumSplines = count;
        // Cleared memory leaves each spline's items null, which is how FreeSplines knows there is
        // nothing to dispose there.
        gSplineList = static_cast<Spline*>(AllocPtrClear(int32_t(count * sizeof(Spline))));
        for (int32_t s = 0; s < count; s++) {
            Spline& spline = gSplineList[s];
            spline.numPoints = numPoints;
            spline.points = static_cast<SplinePoint*>(AllocPtrClear(int32_t(numPoints * sizeof(SplinePoint))));
            for (int32_t i = 0; i < numPoints; i++) spline.points[i] = at(s, i);
        }
        gNumSplineObjects = 0;
    }
    static void FreeSplines() {
        // A null list means nothing is held, so a repeated call, or a test that made no splines,
        // does nothing. The list is set back to null below to keep this true.
        if (!gSplineList) return;
        for (int32_t s = 0; s < gNumSplines; s++) {
            SafeDisposePtr(gSplineList[s].points);
            if (gSplineList[s].items) SafeDisposePtr(gSplineList[s].items);
        }
        SafeDisposePtr(gSplineList);
        gSplineList = nullptr;
        gNumSplines = 0;
    }

    // The player object and his recorded position moved together.
    void PutPlayer(const Point3D& at) {
        player_->Coord = at;
        // Uses the new Coord, so it has to follow that assignment. Without it, collision tests
        // would still find the player at his old place.
        UpdateCollisionBoxFromCoord(player_);
        gPlayerStatus.coord = at;
    }
    static float Ground(float x, float z) { return GetTerrainHeightAt(x, z); }

    ObjNode* player_ = nullptr;
};
