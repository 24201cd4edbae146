// The chipmunk: a friendly trader that stands in place, turns its head
// toward the player and gives what it holds for an acorn. Its kind comes
// from its terrain item.
#pragma once
#include <cstdint>

struct ObjNode;
struct TerrainItem;

enum ChipmunkKind : int32_t {
    CHIPMUNK_KIND_CHECKPOINT = 0,
    CHIPMUNK_KIND_MAP = 1,
    CHIPMUNK_KIND_EMPTY = 2,
    CHIPMUNK_KIND_MOUSE = 3,
    CHIPMUNK_KIND_KEY = 4,
    CHIPMUNK_KIND_DONE = 5,
    NUM_CHIPMUNK_KINDS
};

enum {
    CHIPMUNK_ANIM_STAND = 0,
    CHIPMUNK_ANIM_GIVE = 1,
    CHIPMUNK_ANIM_HOLD = 2,
    CHIPMUNK_ANIM_LOOK_LEFT = 3,
    CHIPMUNK_ANIM_LOOK_RIGHT = 4,
    CHIPMUNK_ANIM_POINT = 5,
    CHIPMUNK_ANIM_HOLD_RIGHT = 7,
    NUM_CHIPMUNK_ANIMS = 8
};

// The kind a terrain item gives: done items come back as kind 5, unknown ones act as kind 2.
int32_t ChipmunkKindOfItem(const TerrainItem* item);
bool AddChipmunk(TerrainItem* item, float x, float z);
void MoveChipmunk(ObjNode* chipmunk);
bool DoChipmunkTrigger(ObjNode* chipmunk, ObjNode* player, uint16_t sides);
void UpdateChipmunkHeldObject(ObjNode* chipmunk, ObjNode* held);
void RegisterChipmunkItems();
