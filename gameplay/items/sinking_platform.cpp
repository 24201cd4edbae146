// The sinking platform: a pad on the water that sinks under whatever lands
// on it and springs back up, overshooting less each time.
#include <algorithm>
#include <cmath>

#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "gameplay/items/quest_objects.h"
#include "gameplay/items/terrain_items.h"
#include "world/ripples.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"
#include "world/water.h"

namespace {

constexpr int kPlatformModel = 9;
constexpr float kSinkSpeed = -240;
constexpr float kSpring = 1200;
// Serves both as the loss of cap per second and as the level under which the cap drops to 0.
constexpr float kCapDecay = 40;

// The upward speed cap, which runs out so the bounce dies down.
float& RiseCap(ObjNode* p) { return p->SpecialF[0]; }
float& RippleTimer(ObjNode* p) { return p->SpecialF[1]; }

}  // namespace

bool AddSinkingPlatform(TerrainItem* item, float x, float z) {
    float y;
    // Where there is no water, the pad rests on the ground height instead.
    if (!GetWaterHeightAt(x, z, &y)) y = GetTerrainHeightAt(x, z);
    ObjNode* p = MakeItemModel(MODELGROUP_LEVEL, kPlatformModel, x, y, z, 1.7f, RandomFloat01() * 6.2831853f, 9,
                               gDistanceFadeStatusBits, MoveSinkingPlatform);
    if (!p) return true;
    p->TerrainItemLink = item;
    p->CType = CTYPE_PLATFORM | CTYPE_BLOCKSHADOW | CTYPE_TRIGGER;
    p->CBits = CBITS_ALLSOLID;
    p->TouchCallback = DoSinkingPlatformTrigger;
    // The footprint reaches 40 to either side and is not turned with the random yaw.
    SetCollisionBoxOffsets(p, 40, -40, -40, 40, 40, -40);
    // The rest position that the spring in MoveSinkingPlatform pulls towards.
    p->HomeCoord = p->Coord;
    p->Delta = {0, 0, 0};
    RiseCap(p) = 0;
    RippleTimer(p) = 0;
    return true;
}

bool DoSinkingPlatformTrigger(ObjNode* platform, ObjNode* mover, uint16_t sides) {
    // Only the first frame of a landing pushes it down.
    if ((sides & SIDE_BITS_BOTTOM) && mover->TouchedNode != platform) {
        // Written to the pad's own Delta, which MoveSinkingPlatform fetches when it next runs. The
        // cap must be raised as well, or the pad could sink but not rise again.
        platform->Delta.y = kSinkSpeed;
        RiseCap(platform) = -kSinkSpeed;
        gMoveDelta.x = gMoveDelta.z = 0;
    }
    return true;
}

void MoveSinkingPlatform(ObjNode* platform) {
    if (IsObjectOutOfActiveArea(platform)) {
        DeleteObject(platform);
        // The object is gone after the delete, so nothing below may touch it.
        return;
    }
    FetchObjectCoordAndDelta(platform);
    const float dt = gSecondsPerFrame;
    const float home = platform->HomeCoord.y;

    if (gMoveCoord.y < home)
        gMoveDelta.y += kSpring * dt;
    else if (gMoveCoord.y > home)
        gMoveDelta.y -= kSpring * dt;

    float& cap = RiseCap(platform);
    cap -= kCapDecay * dt;
    // From 240 the cap reaches 40 after five seconds and is then cut to 0. After that no upward
    // speed is left and the pad settles.
    if (cap < kCapDecay) cap = 0;
    // Limits rising alone; a negative speed passes through unchanged.
    gMoveDelta.y = std::min(gMoveDelta.y, cap);

    const bool wasBelow = gMoveCoord.y < home;
    gMoveCoord.y += gMoveDelta.y * dt;
    // Crossing the rest height upwards sets the speed to the cap, so the cap decides the
    // overshoot. At a cap of 224 the spring stops the pad about 224 * 224 / 2400, or 21 units,
    // above home.
    if (wasBelow && gMoveCoord.y >= home) gMoveDelta.y = cap;

    if (std::fabs(gMoveDelta.y) > 30) {
        // The timer runs down only while the pad moves faster than 30. It starts at 0, so the
        // first fast frame makes a ripple, and later ones follow 0.2 to 0.5 seconds apart.
        RippleTimer(platform) -= dt;
        if (RippleTimer(platform) <= 0) {
            RippleTimer(platform) = 0.2f + 0.3f * RandomFloat01();
            SpawnRipple(gMoveCoord.x + 10 * RandomFloatSigned(), gMoveCoord.z + 10 * RandomFloatSigned(), 25, 60,
                        0.3f);
        }
    }
    StoreObjectCoordAndDelta(platform);
}
