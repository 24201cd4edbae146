// Clouds drift nowhere: glowing shapes high over the balsa level's ground.
#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "gameplay/items/balsa_items.h"
#include "gameplay/items/terrain_items.h"
#include "world/terrain.h"
#include "world/terrain_objects.h"

bool AddCloud(TerrainItem* item, float x, float z) {
    // With no depth test nothing drawn earlier hides the cloud, and additive blending only
    // brightens what lies behind it.
    constexpr uint32_t kBits = STATUS_BIT_NO_DEPTH_TEST | STATUS_BIT_NO_LIGHTING | STATUS_BIT_ADDITIVE |
                               STATUS_BIT_TWO_SIDED | STATUS_BIT_CLAMP_UV;
    // The height is 2050 above the ground at this very point. The scale falls between 6 and 12,
    // and the heading is random.
    ObjNode* cloud = MakeItemModel(MODELGROUP_LEVEL, 4, x, GetTerrainHeightAt(x, z) + 2050, z,
                                   6 + 6 * RandomFloat01(), RandomFloat01() * PI2, 3660, kBits, MoveStationaryObject);
    if (!cloud) return true;
    cloud->TerrainItemLink = item;
    cloud->ColorFilter.a = 0.9f;
    return true;
}
