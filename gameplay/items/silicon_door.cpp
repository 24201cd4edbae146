// The closet's silicon door: it opens once the three chips are plugged into
// it, in any order; the chips glow once the last of the row is in.
#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/sparkles.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/door_common.h"
#include "gameplay/items/more_items.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_data.h"

namespace {

constexpr int kDoorModel = 21;
constexpr float kPi = 3.1415927f;
constexpr float kQuarterTurn = kPi / 2;
constexpr int kNumChips = 3;
// The union of the three ChipBit results, 14 in all.
constexpr int32_t kAllChips = 2 | 4 | 8;

// Where one chip sits and glows. Both points are in the door's own space, so they follow the door
// as it swings.
struct ChipPlace {
    Vector3D onDoor;
    float yaw, rotX;
    Point3D glow;
};
// Indexed by the chip's kind less CARRY_KIND_CHIP0, so the rows must stay in the order of the
// kinds.
constexpr ChipPlace kChipPlaces[kNumChips] = {
    {{105, 325, 15}, 0, kQuarterTurn, {215, 85, 30}},
    {{105, 80, 15}, 0, kQuarterTurn, {260, 70, 30}},
    {{400, 75, 35}, kQuarterTurn, 0, {300, 88, 30}},
};

// Kinds 0, 1 and 2 past CARRY_KIND_CHIP0 give 2, 4 and 8. This and IsChip need the three chip
// kinds to be consecutive.
int32_t ChipBit(int kind) { return 2 << (kind - CARRY_KIND_CHIP0); }
bool IsChip(const ObjNode* n) { return n->Kind >= CARRY_KIND_CHIP0 && n->Kind <= CARRY_KIND_CHIP2; }

}  // namespace

// The mask lives on the door object and starts at 0 in AddSiliconDoor, so a newly made door has no
// chips in it.
int32_t& SiliconDoorChipMask(ObjNode* door) { return door->Special[0]; }

bool AddSiliconDoor(TerrainItem* item, float x, float z) {
    ObjNode* door = MakeItemModel(MODELGROUP_LEVEL, kDoorModel, x, GetTerrainHeightAt(x, z) + 10, z, 0.5f,
                                  float(item->parm[0]) * kQuarterTurn, 2970, STATUS_BIT_CLAMP_UV, MoveSiliconDoor);
    if (!door) return true;
    door->TerrainItemLink = item;
    door->Mode = KEY_DOOR_SHUT;
    door->CType = CTYPE_CAMERA_RISES | CTYPE_MISC | CTYPE_TRIGGER;
    door->CBits = CBITS_ALLSOLID | CBITS_SIDES_FROM_CENTER;
    door->TouchCallback = DoSiliconDoorTrigger;
    MakeCollisionBoxFromBBoxRotated(door, 1, 1);
    SiliconDoorChipMask(door) = 0;
    DoorSwing(door) = 0;
    return true;
}

// Does nothing unless the player holds a chip and the door is still shut. The chip then passes
// from the player's hand to the door's chain.
bool DoSiliconDoorTrigger(ObjNode* door, ObjNode*, uint16_t) {
    ObjNode* chip = gPlayerStatus.heldObj;
    if (!chip || !IsChip(chip) || door->Mode != KEY_DOOR_SHUT) return true;
    // The bit must be set before PlugChipIntoDoor, which reads the mask to decide whether the
    // glows show.
    SiliconDoorChipMask(door) |= ChipBit(chip->Kind);
    gPlayerStatus.heldObj = nullptr;
    PlugChipIntoDoor(chip, door);
    PlayEffect3D(EFFECT_CHIPCLICK, &door->Coord);
    gQuestCounters.chipPlugged = 1;
    // Two chips give at most 12, so the test fails until the third brings the mask to 14, whatever
    // the order.
    if ((SiliconDoorChipMask(door) & kAllChips) == kAllChips) {
        door->Mode = KEY_DOOR_OPENING;
        // With no type left, the door stops being a trigger and an obstacle as soon as it starts
        // to open.
        door->CType = 0;
        PlayEffect3D(EFFECT_SILICONDOOROPEN, &door->Coord);
    }
    return true;
}

// Appends the chip to the end of the door's chain and records its place; MoveSiliconDoor then
// positions it each frame. The chip loses its own move call and collision type so that nothing
// else competes for it.
void PlugChipIntoDoor(ObjNode* chip, ObjNode* door) {
    if (!IsChip(chip)) return;
    const int n = chip->Kind - CARRY_KIND_CHIP0;
    chip->MoveCall = nullptr;
    chip->CType = 0;
    chip->StatusBits &= ~(STATUS_BIT_NO_MOVE | STATUS_BIT_NO_COLLISION);
    ObjNode* last = door;
    while (last->ChainChild) last = last->ChainChild;
    last->ChainChild = chip;
    chip->ChainParent = last;

    chip->HoldOffset = kChipPlaces[n].onDoor;
    chip->HoldRot.y = kChipPlaces[n].yaw;
    // Set once here, since MoveSiliconDoor rewrites the yaw but leaves these two angles alone.
    chip->Rot.x = kChipPlaces[n].rotX;
    chip->Rot.z = 0;

    // The glow starts with an alpha of 0, so it is invisible until the loop below raises it. If no
    // sparkle is free the slot stays at -1 and the chip goes without. Should the CHIP2 chip go in
    // first, its glow lights at once and the later ones light as they are plugged in.
    if (door->Sparkles[n] == -1) {
        const int16_t s = GetFreeSparkle(door);
        if (s != -1) {
            door->Sparkles[n] = s;
            Sparkle& sp = gSparkles[s];
            sp.flags = SPARKLE_FLAG_ANYANGLE | SPARKLE_FLAG_OWNERSPACE;
            sp.where = kChipPlaces[n].glow;
            sp.aim = {0, 0, 1};
            sp.color = {0.8f, 0.8f, 0.8f, 0};
            sp.scale = 80;
            sp.separation = 20;
            sp.textureNum = 6;
        }
    }
    // The glows show once the last chip of the row is in.
    if (SiliconDoorChipMask(door) & ChipBit(CARRY_KIND_CHIP2))
        for (int i = 0; i < kNumChips; i++)
            if (door->Sparkles[i] != -1) gSparkles[door->Sparkles[i]].color.a = 1;
}

void MoveSiliconDoor(ObjNode* door) {
    if (door->Mode == KEY_DOOR_OPENING) {
        SwingDoorOpen(door);
        // The door's matrix has to be current before the chips are transformed through it, or they
        // would lag a frame behind the swing.
        RebuildObjectMatrix(door);
    }
    for (ObjNode* chip = door->ChainChild; chip; chip = chip->ChainChild) {
        chip->Rot.y = door->Rot.y + chip->HoldRot.y;
        const Point3D onDoor = {chip->HoldOffset.x, chip->HoldOffset.y, chip->HoldOffset.z};
        TransformPoint3D(&onDoor, &door->BaseTransformMatrix, &chip->Coord);
        RebuildObjectMatrix(chip);
    }
}
