// The player test world made ready for enemies: their skeletons and sound
// bank loaded, the supertiles round the middle active, the enemy manager reset
// and the player standing south of the middle; with helpers to put the player
// somewhere, lay a straight spline with one item, and drop a weapon box.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "engine/engine.h"
#include "support/player_fixture.h"

struct SplineItem;

class EnemyWorld : public PlayerWorld {
protected:
    static constexpr float kMiddle = 3000;

    void SetUpEnemies(std::initializer_list<int> skeletonTypes, int soundBank);
    void TearDown() override;

    // The player object and his recorded position moved together, on the ground.
    void PutPlayer(float x, float z);
    // A spline from x 1800 along +x at z, with one item of the type at the placement.
    SplineItem* LaySpline(uint16_t type, float placement, float z = kMiddle);
    static void FreeSplines();
    // A weapon box of the damage round the point, recorded by overlapping movers.
    static ObjNode* MakeWeapon(const Point3D& at, float damage);

    ObjNode* player_ = nullptr;
};
