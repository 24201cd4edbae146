// The chipmunk's trades: a checkpoint, the map or nothing for an acorn, a
// hint as the player comes near, and the key handed over after a won race.
#include "gameplay/items/chipmunk.h"

#include <cmath>
#include <iterator>

#include "engine/render/math3d.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "frontend/overlay/help_messages.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/pows.h"
#include "gameplay/items/slot_car.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

namespace {

constexpr float kScale = 3.0f;
// The trigger bit marks a chipmunk that can still trade. DoChipmunkTrigger swaps in kTradedCType,
// which lacks it, once an acorn has been taken.
constexpr uint32_t kTraderCType = 0x400000 | CTYPE_CAMERA_RISES | CTYPE_MISC | CTYPE_TRIGGER;
constexpr uint32_t kTradedCType = CTYPE_CAMERA_RISES | CTYPE_MISC;
constexpr int kRightHandJoint = 15;
constexpr int kLeftHandJoint = 17;
constexpr int kGiveFlag = 0;   // set by the give animation when the hand opens
constexpr int kRightHandFlag = 1;
constexpr float kLookRange = 900;

// One row per ChipmunkKind, indexed by Kind itself, so the rows must stay in the order of the
// enum. A hint of 0 makes ShowHint return before it looks at hintRange.
struct KindRow {
    int startAnim;
    int32_t hint;     // help message, or 0
    float hintRange;
};
constexpr KindRow kKinds[NUM_CHIPMUNK_KINDS] = {
    {CHIPMUNK_ANIM_HOLD, 10, 450},       // checkpoint
    {CHIPMUNK_ANIM_HOLD, 9, 450},        // map
    {CHIPMUNK_ANIM_HOLD, 0, 0},          // nothing
    {CHIPMUNK_ANIM_POINT, 11, 675},      // the mouse
    {CHIPMUNK_ANIM_HOLD_RIGHT, 24, 450}, // the key
    {CHIPMUNK_ANIM_HOLD, 0, 0},          // done
};

int32_t& CheckpointNumber(ObjNode* chipmunk) { return chipmunk->Special[0]; }

// Height is left out, so a player on a ledge straight above counts as distance 0.
float HorizontalDistanceToPlayer(const ObjNode* chipmunk) {
    const float dx = gPlayerStatus.coord.x - chipmunk->Coord.x, dz = gPlayerStatus.coord.z - chipmunk->Coord.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Links the two objects both ways and poses the held one at once, so it is in the hand before the
// first frame. The no-move bit stays set until MoveChipmunk_Give clears it. A null held object is
// fine and leaves the hands empty.
void Hold(ObjNode* chipmunk, ObjNode* held) {
    if (!held) return;
    held->StatusBits |= STATUS_BIT_NO_MOVE;
    chipmunk->ChainChild = held;
    held->ChainParent = chipmunk;
    UpdateChipmunkHeldObject(chipmunk, held);
}

// The order of the tests matters: a chipmunk with the key also has a ChainChild, so the right-hand
// flag must be asked first or it would take the other holding pose.
int IdleAnim(const ObjNode* chipmunk) {
    if (chipmunk->AnimEventFlags[kRightHandFlag]) return CHIPMUNK_ANIM_HOLD_RIGHT;
    if (chipmunk->ChainChild) return CHIPMUNK_ANIM_HOLD;
    if (chipmunk->Kind == CHIPMUNK_KIND_MOUSE) return CHIPMUNK_ANIM_POINT;
    return CHIPMUNK_ANIM_STAND;
}

// Beyond kLookRange nothing changes, so the animation that was playing goes on. Inside it, a side
// of 0 brings back the idle pose, and any other side may start a look to that side.
void LookAtPlayer(ObjNode* chipmunk) {
    if (!gPlayerStatus.objNode || HorizontalDistanceToPlayer(chipmunk) >= kLookRange) return;
    SkeletonObjectData* skeleton = chipmunk->Skeleton;
    float side = 0;
    const float angleLeft = TurnObjectTowardPlayer(chipmunk, nullptr, 1.5f, PI / 8, &side);
    if (side != 0) {
        const int look = side < 0 ? CHIPMUNK_ANIM_LOOK_LEFT : CHIPMUNK_ANIM_LOOK_RIGHT;
        // A look starts only with more than PI / 6, 30 degrees, left to turn; one already playing
        // goes on below that. The animNum test keeps the morph from starting over every frame.
        if (skeleton->animNum != look && angleLeft > PI / 6) MorphToSkeletonAnim(skeleton, look, 10);
    } else {
        const int idle = IdleAnim(chipmunk);
        if (skeleton->animNum != idle) MorphToSkeletonAnim(skeleton, idle, 10);
    }
}

// For the key the race decides: while its state is not idle the usual hint is held back, and a win
// starts the give animation instead. The other kinds go by their row in kKinds.
void ShowHint(ObjNode* chipmunk) {
    if (chipmunk->Kind == CHIPMUNK_KIND_KEY && gSlotCarRace.state != SLOT_CAR_RACE_IDLE) {
        if (gSlotCarRace.raceWon) {
            MorphToSkeletonAnim(chipmunk->Skeleton, CHIPMUNK_ANIM_GIVE, 2);
            DisplayHelpMessage(28, 1, 4, &chipmunk->Coord);
            // Clearing the win here makes the handover start only once for each race won.
            gSlotCarRace.raceWon = 0;
        }
        return;
    }
    const KindRow& row = kKinds[chipmunk->Kind];
    if (row.hint == 0 || !gPlayerStatus.objNode) return;
    if (chipmunk->Kind == CHIPMUNK_KIND_MOUSE && gPlayerStatus.miceFreed != 0) return;
    if (CalcQuickDistance(chipmunk->Coord.x, chipmunk->Coord.z, gPlayerStatus.coord.x, gPlayerStatus.coord.z) <
        row.hintRange)
        DisplayHelpMessage(row.hint, 1, 0.3f, &chipmunk->Coord);
}

// Both move routines end here. The held object must be posed again each frame because the hand
// moves with the animation, and the rotated box is made anew because the chipmunk turns.
void EndFrame(ObjNode* chipmunk) {
    if (ObjNode* held = chipmunk->ChainChild) UpdateChipmunkHeldObject(chipmunk, held);
    RebuildObjectMatrix(chipmunk);
    MakeCollisionBoxFromBBoxRotated(chipmunk, 0.6f, 1);
}

// ShowHint has to follow LookAtPlayer: it may start the give animation, and a look or idle morph
// after it would replace that.
void MoveChipmunk_Idle(ObjNode* chipmunk) {
    LookAtPlayer(chipmunk);
    ShowHint(chipmunk);
    EndFrame(chipmunk);
}

// Two events drive this, in separate steps: the flag from the animation lets go of the item, and
// the end of the animation turns the chipmunk into the done kind.
void MoveChipmunk_Give(ObjNode* chipmunk) {
    if (chipmunk->AnimEventFlags[kGiveFlag]) {
        if (ObjNode* held = chipmunk->ChainChild) {
            // From here the item moves on its own, so both links are cut and the chipmunk stops
            // posing it.
            held->StatusBits &= ~STATUS_BIT_NO_MOVE;
            chipmunk->ChainChild = nullptr;
            held->ChainParent = nullptr;
            // Without this IdleAnim would keep choosing the right-handed holding pose for an empty
            // hand.
            chipmunk->AnimEventFlags[kRightHandFlag] = 0;
            if (held->Category == CATEGORY_CHECKPOINT && gPlayerStatus.objNode)
                SetPlayerRestartPoint(held, gPlayerStatus.objNode);
        }
        // Cleared so that one opening of the hand releases only once.
        chipmunk->AnimEventFlags[kGiveFlag] = 0;
        // The item stays in use: a chipmunk that has given comes back only with a new level.
        chipmunk->TerrainItemLink = nullptr;
    }
    if (chipmunk->Skeleton->stopped) {
        MorphToSkeletonAnim(chipmunk->Skeleton, CHIPMUNK_ANIM_STAND, 5);
        chipmunk->Kind = CHIPMUNK_KIND_DONE;
    }
    EndFrame(chipmunk);
}

// Makes what the kind has to give, or null for kinds with empty hands and when creation fails;
// Hold accepts both. Nothing is linked here.
ObjNode* MakeHeldObject(ObjNode* chipmunk) {
    switch (chipmunk->Kind) {
        case CHIPMUNK_KIND_CHECKPOINT:
            return MakeCheckpointObject(&chipmunk->Coord);
        case CHIPMUNK_KIND_MAP:
            return MakePOW(POW_KIND_MAP, &chipmunk->Coord);
        case CHIPMUNK_KIND_KEY:
            if (ObjNode* key = MakePOW(POW_KIND_KEY1, &chipmunk->Coord)) {
                key->CType = 0;
                key->HoldOffset = {2, -4, -2};
                key->HoldRot = {0, PI_HALF, 0};
                // Must be set before Hold runs, since UpdateChipmunkHeldObject picks the joint by
                // this flag.
                chipmunk->AnimEventFlags[kRightHandFlag] = 1;
                return key;
            }
            return nullptr;
        default:
            return nullptr;
    }
}

}  // namespace

// The done flag is tested first, so a used item gives the done kind whatever its parm[1] says.
int32_t ChipmunkKindOfItem(const TerrainItem* item) {
    if (item->flags & ITEM_FLAG_DONE) return CHIPMUNK_KIND_DONE;
    if (item->parm[1] >= NUM_CHIPMUNK_KINDS) return CHIPMUNK_KIND_EMPTY;
    return item->parm[1];
}

// Returns true on every path, also when no chipmunk is made. The map and mouse kinds are left out
// once the player has the map or has freed a mouse. A map chipmunk that was already paid still
// appears, because its item then gives the done kind and passes both tests.
bool AddChipmunk(TerrainItem* item, float x, float z) {
    const int32_t kind = ChipmunkKindOfItem(item);
    if (kind == CHIPMUNK_KIND_MAP && gPlayerStatus.hasMap) return true;
    if (kind == CHIPMUNK_KIND_MOUSE && gPlayerStatus.miceFreed > 0) return true;

    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_CHIPMUNK;
    def.animNum = uint8_t(kKinds[kind].startAnim);
    def.coord = {x, GetTerrainHeightAt(x, z), z};
    def.flags = 0;
    def.slot = 85;
    def.moveCall = MoveChipmunk;
    // parm[0] counts eighths of a turn: 2 gives PI / 2, a quarter turn.
    def.rot = float(item->parm[0]) * (PI / 4);
    def.scale = kScale;
    ObjNode* chipmunk = MakeNewSkeletonBaseData(&def);
    if (!chipmunk) return true;
    chipmunk->TerrainItemLink = item;
    chipmunk->Kind = kind;
    if (kind == CHIPMUNK_KIND_CHECKPOINT) CheckpointNumber(chipmunk) = item->parm[2];
    chipmunk->AnimEventFlags[kGiveFlag] = 0;
    // Lifts the model so that its lowest point rests on the ground: a min.y of -20 raises it by
    // 20.
    chipmunk->Coord.y -= chipmunk->BBox.min.y;
    RebuildObjectMatrix(chipmunk);
    chipmunk->CType = kTraderCType;
    chipmunk->CBits = CBITS_ALLSOLID | CBITS_TOUCHABLE;
    MakeCollisionBoxFromBBoxRotated(chipmunk, 0.5f, 1);
    chipmunk->TouchCallback = DoChipmunkTrigger;
    // Comes last because MakeHeldObject reads Kind and Coord, and Hold poses the item by the
    // chipmunk's scale and joints.
    Hold(chipmunk, MakeHeldObject(chipmunk));
    return true;
}

// The animation number alone chooses the routine, so starting CHIPMUNK_ANIM_GIVE is all that the
// trigger or a won race has to do to begin a handover.
void MoveChipmunk(ObjNode* chipmunk) {
    if (IsObjectOutOfActiveArea(chipmunk)) {
        DeleteObject(chipmunk);
        return;
    }
    if (chipmunk->Skeleton->animNum == CHIPMUNK_ANIM_GIVE) MoveChipmunk_Give(chipmunk);
    else MoveChipmunk_Idle(chipmunk);
}

// Takes the acorn from the player's hands and starts the give animation for the checkpoint and map
// kinds; the item itself is released later by MoveChipmunk_Give. The key kind refuses acorns, as
// its price is the race, and nobody is served while a give is playing.
bool DoChipmunkTrigger(ObjNode* chipmunk, ObjNode* player, uint16_t) {
    ObjNode* acorn = gPlayerStatus.heldObj;
    if (chipmunk->Kind == CHIPMUNK_KIND_KEY || chipmunk->Skeleton->animNum == CHIPMUNK_ANIM_GIVE) return true;
    if (player != gPlayerStatus.objNode || !acorn || acorn->Category != CATEGORY_ACORN) return true;
    // Marked when the acorn is taken, not when the hand opens, so a chipmunk deleted in between
    // comes back as done. The link is null after a give.
    if (chipmunk->TerrainItemLink) chipmunk->TerrainItemLink->flags |= ITEM_FLAG_DONE;
    // Let go before the delete, so that the player never holds a pointer to a deleted object.
    gPlayerStatus.heldObj = nullptr;
    DeleteObject(acorn);
    if (chipmunk->Kind == CHIPMUNK_KIND_CHECKPOINT) {
        MorphToSkeletonAnim(chipmunk->Skeleton, CHIPMUNK_ANIM_GIVE, 2);
        DisplayHelpMessage(13, 0, 3, &chipmunk->Coord);
    } else if (chipmunk->Kind == CHIPMUNK_KIND_MAP) {
        MorphToSkeletonAnim(chipmunk->Skeleton, CHIPMUNK_ANIM_GIVE, 2);
        DisplayHelpMessage(12, 0, 5, &chipmunk->Coord);
    }
    chipmunk->CType = kTradedCType;
    MorphPlayerToStandAnim(player, 6);
    return true;
}

// Builds the held object's matrix as scale, then turns about x, y and z, then the offset, then the
// hand joint. The order counts: since the offset is added after the scaling, it is measured in the
// joint's space and not shrunk by s.
void UpdateChipmunkHeldObject(ObjNode* chipmunk, ObjNode* held) {
    // The hand matrix brings in the chipmunk's own scale, so it is divided out here: an item of
    // scale 1.5 in a hand of scale 3 gets s = 0.5, and 0.5 * 3 is 1.5 again.
    const float s = held->Scale.x / chipmunk->Scale.x;
    Matrix4x4 m, r, a, b, hand;
    SetMatrixScale(&m, s, s, s);
    SetMatrixRotateX(&r, held->HoldRot.x);
    MatrixMultiply(&m, &r, &a);
    SetMatrixRotateY(&r, held->HoldRot.y);
    MatrixMultiply(&a, &r, &b);
    SetMatrixRotateZ(&r, held->HoldRot.z);
    MatrixMultiply(&b, &r, &a);
    a.value[12] += held->HoldOffset.x;
    a.value[13] += held->HoldOffset.y;
    a.value[14] += held->HoldOffset.z;
    const int joint = chipmunk->AnimEventFlags[kRightHandFlag] ? kRightHandJoint : kLeftHandJoint;
    FindJointFullMatrix(chipmunk, joint, &hand);
    MatrixMultiply(&a, &hand, &held->BaseTransformMatrix);
    SetObjectTransformMatrix(held);
    // Elements 12 to 14 are the translation. Copying them keeps Coord at the hand, so a released
    // item starts from there.
    held->Coord = {held->BaseTransformMatrix.value[12], held->BaseTransformMatrix.value[13],
                   held->BaseTransformMatrix.value[14]};
}

void RegisterChipmunkItems() { gTerrainItemAddRoutines[TERRAIN_ITEM_CHIPMUNK] = AddChipmunk; }
