// Eye glows of the enemies that have them: two sparkles held in the enemy's
// first two sparkle slots, following a head joint.
#include <cmath>

#include "engine/view/sparkles.h"
#include "framework/objects/skeleton.h"
#include "gameplay/enemies/enemy.h"

void MakeEnemyEyeSparkles(ObjNode* enemy, const ColorRGBA& color, float scale, float separation, int16_t texture,
                          const Vector3D& aim) {
    for (int i = 0; i < 2; i++) {
        const int16_t s = GetFreeSparkle(enemy);
        enemy->Sparkles[i] = s;
        if (s < 0) continue;  // a full pool: this eye goes without its glow
        Sparkle& sp = gSparkles[s];
        sp.where = enemy->Coord;
        sp.aim = aim;
        sp.color = color;
        sp.scale = scale;
        sp.separation = separation;
        sp.textureNum = texture;
    }
}

void PlaceEnemyEyeSparkles(ObjNode* enemy, int joint, const Point3D (&eyes)[2]) {
    const Vector3D aim = {-std::sin(enemy->Rot.y), 0, -std::cos(enemy->Rot.y)};
    for (int i = 0; i < 2; i++) {
        const int16_t s = enemy->Sparkles[i];
        if (s < 0 || gSparkles[s].owner != enemy) continue;
        FindCoordOnJoint(enemy, joint, &eyes[i], &gSparkles[s].where);
        gSparkles[s].aim = aim;
    }
}
