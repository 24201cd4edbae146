// Key doors: shut and solid until the player comes with the matching key,
// then they swing a quarter turn open and stay open for the level.
#include "engine/render/qv3d.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/door_common.h"
#include "gameplay/items/more_items.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kQuarterTurn = kPi / 2;

}  // namespace

bool AddKeyDoor(TerrainItem* item, float x, float z) {
    int key = item->parm[1];
    // The key number comes from the terrain file and also indexes the keys held.
    if (key >= NUM_KEYS) return true;
    int model;
    float scale = 1.8f;
    // The doors of a level are consecutive models starting at a level-specific number: key 2 gives
    // model 7 in the garden and 32 in the playroom.
    switch (gCurrentLevel) {
        case LEVEL_NUM_GARDEN:
        case LEVEL_NUM_SIDEWALK: model = key + 5; break;
        case LEVEL_NUM_PLAYROOM: model = key + 30; break;
        case LEVEL_NUM_GARBAGE: model = key + 13; break;
        case LEVEL_NUM_PARK: model = key + 14; break;
        case LEVEL_NUM_CLOSET:
            // In the closet key 0 is a different kind of door, built elsewhere. Any other key
            // number gives the large model 19, and its key is rewritten to 0, so that door opens
            // with key 0.
            if (key == 0) return AddSiliconDoor(item, x, z);
            model = 19;
            scale = 6;
            key = 0;
            break;
        default: return false;
    }

    // The flag is kept in the terrain item, which outlives the object, so a door removed out of
    // range comes back already open.
    const bool open = item->flags & ITEM_FLAG_DONE;
    // With parm[0] at 1, a shut door faces one quarter turn and an opened one two, which is pi.
    const float heading = float(item->parm[0]) * kQuarterTurn + (open ? kQuarterTurn : 0);
    ObjNode* door = MakeItemModel(MODELGROUP_LEVEL, model, x, GetTerrainHeightAt(x, z) + 10, z, scale, heading, 2970,
                                  gDistanceFadeStatusBits | STATUS_BIT_CLAMP_UV, MoveKeyDoor);
    if (!door) return true;
    door->TerrainItemLink = item;
    door->Kind = key;
    door->CBits = CBITS_ALLSOLID | CBITS_SIDES_FROM_CENTER;
    // An open door stays solid but is no longer a trigger and has no touch callback, so it cannot
    // ask for a key again.
    if (open) {
        door->Mode = KEY_DOOR_OPEN;
        door->CType = CTYPE_CAMERA_RISES | CTYPE_MISC;
    } else {
        door->Mode = KEY_DOOR_SHUT;
        door->CType = CTYPE_CAMERA_RISES | CTYPE_TRIGGER | CTYPE_MISC;
        door->TouchCallback = DoKeyDoorTrigger;
    }
    MakeCollisionBoxFromBBoxRotated(door, 1, 1);
    return true;
}

bool DoKeyDoorTrigger(ObjNode* door, ObjNode*, uint16_t) {
    // Kind is checked again before it indexes the held keys. A door that is opening or open
    // ignores the touch.
    if (door->Mode != KEY_DOOR_SHUT || door->Kind < 0 || door->Kind >= NUM_KEYS) return true;
    // A reference, so that clearing it below takes the key from the player.
    uint8_t& key = gPlayerStatus.keys[door->Kind];
    if (!key) return true;
    // The key is used up at once, before the door has finished swinging.
    key = 0;
    door->Mode = KEY_DOOR_OPENING;
    // With no collision type the door does not block the player while it swings.
    door->CType = 0;
    // Recording this at the start of the swing means a door deleted halfway is rebuilt fully open.
    if (door->TerrainItemLink) door->TerrainItemLink->flags |= ITEM_FLAG_DONE;
    PlayEffect3D(EFFECT_DOORCREAK, &door->Coord);
    return true;
}

void MoveKeyDoor(ObjNode* door) {
    if (IsObjectOutOfActiveArea(door)) {
        DeleteObject(door);
        return;
    }
    // A shut or open door keeps its heading; only the opening state advances the swing, and the
    // rebuild below makes the new angle visible.
    if (door->Mode == KEY_DOOR_OPENING) SwingDoorOpen(door);
    RebuildObjectMatrix(door);
}
