// The glowing object: a model with a sparkle on top and an additive halo.
#include "engine/render/qv3d.h"
#include "engine/view/sparkles.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "gameplay/items/more_items.h"
#include "gameplay/items/terrain_items.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

namespace {

constexpr int kGlowModel = 0;
constexpr int kHaloModel = 1;
constexpr float kScale = 1.85f;

}  // namespace

bool AddGlowObject(TerrainItem* item, float x, float z) {
    ObjNode* glow = MakeItemModel(MODELGROUP_LEVEL, kGlowModel, x, GetTerrainHeightAt(x, z), z, kScale,
                                  RandomFloat01() * 6.2831853f, 222, STATUS_BIT_CLAMP_UV, MoveGlowObject);
    if (!glow) return true;
    glow->TerrainItemLink = item;
    glow->CType = CTYPE_PLATFORM | CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_MISC;
    glow->CBits = CBITS_ALLSOLID;
    // The box has to exist before the sparkle is set up, because the sparkle sits at its top.
    MakeCollisionBoxFromBBox(glow, 1, 1);

    const int16_t s = GetFreeSparkle(glow);
    // With no free sparkle the object is still made, just without one.
    if (s != -1) {
        glow->Sparkles[0] = s;
        Sparkle& sp = gSparkles[s];
        sp.flags = 0;
        // The position is in world coordinates and is set once, which is enough because the object
        // never moves.
        sp.where = {x, glow->CollisionBoxes[0].top, z};
        sp.aim = {0, 1, 0};
        sp.color = {1, 1, 1, 1};
        sp.scale = 270;
        sp.separation = 130;
        sp.textureNum = 1;
    }

    // The halo takes the glow's position, scale and heading so that the two models line up.
    // Drawing it without depth writes keeps it from hiding what is drawn after it.
    ObjNode* halo = MakeItemModel(MODELGROUP_LEVEL, kHaloModel, x, glow->Coord.y, z, kScale, glow->Rot.y, 3040,
                                  STATUS_BIT_NO_DEPTH_WRITE | STATUS_BIT_NO_LIGHTING | STATUS_BIT_ADDITIVE |
                                      STATUS_BIT_CLAMP_UV,
                                  nullptr);
    if (halo) {
        halo->ColorFilter.b = 0.8f;
        // The halo has no move call; the chain links are what tie it to the glow object.
        glow->ChainChild = halo;
        halo->ChainParent = glow;
    }
    return true;
}

// Nothing is animated here; the call only removes the object once it leaves the active area.
void MoveGlowObject(ObjNode* glow) {
    if (IsObjectOutOfActiveArea(glow)) DeleteObject(glow);
}
