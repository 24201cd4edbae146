// The bottle: every hurt cracks it one stage further, the fifth shatters it.
#include <cmath>

#include "engine/render/qv3d.h"
#include "engine/view/shards.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/terrain_items.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

bool AddBottle(TerrainItem* item, float x, float z) {
    const int model = gCurrentLevel == LEVEL_NUM_SIDEWALK ? 33 : 18;
    if (model >= gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL]) return true;
    const float y = GetMinTerrainHeightUnderModel(x, z, MODELGROUP_LEVEL, int16_t(model), 1);
    ObjNode* bottle = MakeItemModel(MODELGROUP_LEVEL, model, x, y, z, 2.1f, RandomFloat01() * 6.2831853f, 2999, 0,
                                    MoveBottle);
    if (!bottle) return true;
    bottle->TerrainItemLink = item;
    bottle->CType = 0x880040;
    bottle->CBits = CBITS_ALLSOLID | CBITS_SIDES_FROM_CENTER;
    bottle->Mode = 0;
    bottle->HurtCallback = HurtBottle;
    MakeCollisionBoxFromBBox(bottle, 1, 1);
    return true;
}

// The damage does not matter: every hurt is one stage.
bool HurtBottle(ObjNode* bottle, float) {
    bottle->Mode++;
    if (bottle->Mode < BOTTLE_BREAKING_STAGE) {
        // Each crack is the next model of the group, when the group has it.
        if (bottle->Type + 1 < gNumObjectsInQV3DGroupList[bottle->Group]) {
            bottle->Type++;
            ResetDisplayGroupObject(bottle);
        }
        PlayEffect3D(EFFECT_BOTTLECRACK, &bottle->Coord);
        return false;
    }
    PlayEffect_Parms3D(EFFECT_BOTTLESHATTER, &bottle->Coord, NORMAL_CHANNEL_RATE, 0.8f);
    ExplodeGeometry(bottle, 300, SHARD_FLAG_BOUNCE | SHARD_FLAG_FROMCENTER, 1, 0.5f);
    bottle->TerrainItemLink = nullptr;  // never comes back
    DeleteObject(bottle);
    return true;
}

void MoveBottle(ObjNode* bottle) {
    // A cracked bottle stays for the rest of the level.
    if (bottle->Mode == 0 && IsObjectOutOfActiveArea(bottle)) DeleteObject(bottle);
}
