// Mouse traps: set with a health POW as bait, or sprung with a mouse caught
// in them that the player frees by grabbing at the trap.
#include <cmath>

#include "engine/render/math3d.h"
#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/devices.h"
#include "gameplay/items/pows.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

namespace {

// Runs a trap in one of two states, chosen by the low bit of the item's parm[3]. A set trap holds
// a POW as bait and goes off through its touch or kick callback, both of which end in SnapTrap. A
// sprung trap holds a mouse, which fidgets until FreeTrappedMouse finds the player's reach
// crossing the trap's outline. Bait and mouse share the trap's ChainChild link, and the trap's
// current animation tells the other routines which state it is in. A freed mouse is unlinked and
// runs on under MoveFreedMouse.
enum { TRAP_ANIM_SPRUNG = 0, TRAP_ANIM_SET = 1, TRAP_ANIM_SNAP = 2, TRAP_ANIM_FREED = 3 };
constexpr float kHalfPi = 1.5707963f;
constexpr float kPi = 3.1415927f;

// Scratch fields: the flood mark on the trap, the fidget timer on the mouse.
int32_t& FloodMark(ObjNode* trap) { return trap->Special[0]; }
float& FidgetTimer(ObjNode* mouse) { return mouse->SpecialF[0]; }

// The bait hangs on the same link, but MakePOW builds it as a display group object, so having a
// skeleton is what marks the child as a mouse.
ObjNode* TrappedMouse(ObjNode* trap) {
    ObjNode* child = trap->ChainChild;
    return child && child->Skeleton ? child : nullptr;
}

void MakeTrappedMouse(ObjNode* trap, float h) {
    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_MOUSE;
    def.animNum = 0;
    def.coord = {trap->Coord.x + 310 * std::sin(h), trap->Coord.y, trap->Coord.z + 310 * std::cos(h)};
    def.flags = gDistanceFadeStatusBits;
    def.slot = 87;
    // Forward is (-sin, -cos) of the heading, so the added half turn points the mouse away from
    // the trap, the way it runs once freed.
    def.rot = h + kPi;
    def.scale = 2;
    ObjNode* mouse = MakeNewSkeletonBaseData(&def);
    if (!mouse) return;
    // Uses the ground under the mouse, 310 units from the trap, and lifts it by the depth of its
    // bounding box: a min.y of -40 raises it by 40.
    mouse->Coord.y = GetTerrainHeightAt(mouse->Coord.x, mouse->Coord.z) - mouse->BBox.min.y;
    mouse->CType = 0x80040;
    mouse->CBits = CBITS_ALLSOLID;
    SetCollisionBoxOffsets(mouse, 80, -90, -60, 60, 60, -60);
    FidgetTimer(mouse) = 2 + 2 * RandomFloat01();
    RebuildObjectMatrix(mouse);
    MakeObjectShadow(mouse, 0, 5, 5, false);
    PlaceObjectShadow(mouse);
    trap->ChainChild = mouse;
    mouse->ChainParent = trap;
}

void SetBait(ObjNode* trap, float h) {
    const Point3D where = {trap->Coord.x + 150 * std::sin(h), trap->CollisionBoxes[0].top,
                           trap->Coord.z + 150 * std::cos(h)};
    ObjNode* pow = MakePOW(POW_KIND_HEALTH, &where);
    if (!pow) return;
    // Rests the bottom of the bait's box on the top of the trap's: a bottom offset of -20 raises
    // it by 20. The trap's collision box must therefore be up to date before this runs.
    pow->Coord.y -= pow->BoxOffsets[BOX_BOTTOM];
    // Holds the bait in place; StartCollectEffect clears the bit so that the fly-away can move it.
    pow->StatusBits |= STATUS_BIT_NO_MOVE;
    // MovePOW's delay would normally add the trigger bit, but the bait is held still, so it is set
    // here.
    pow->CType = (pow->CType & ~CTYPE_PICKUP) | CTYPE_TRIGGER;
    RebuildObjectMatrix(pow);
    UpdateCollisionBoxFromCoord(pow);
    trap->ChainChild = pow;
    pow->ChainParent = trap;
}

// Dropping the type bits and both callbacks lets a trap go off once; a later touch or kick finds
// nothing to call.
void SnapTrap(ObjNode* trap) {
    SetSkeletonAnim(trap->Skeleton, TRAP_ANIM_SNAP);
    PlayEffect_Parms3D(EFFECT_MOUSETRAP, &trap->Coord, NORMAL_CHANNEL_RATE, 1.5f);
    trap->CType &= ~(CTYPE_TRIGGER | CTYPE_KICKABLE);
    trap->TouchCallback = nullptr;
    trap->KickCallback = nullptr;
}

// The trap's outline, by its matrix.
void TrapEdges(ObjNode* trap, Point3D out[4]) {
    const Point3D corners[4] = {{-33, 7, 0}, {-33, 7, 60}, {33, 7, 60}, {33, 7, 0}};
    for (int i = 0; i < 4; i++) TransformPoint3D(&corners[i], &trap->BaseTransformMatrix, &out[i]);
}

// Tests three sides of the outline. The fourth, from the last corner back to the first along the
// model's z = 0, is left open.
bool SegmentCrossesTrap(const Point3D edges[4], float x1, float z1, float x2, float z2) {
    float ix, iz;
    for (int i = 0; i < 3; i++)
        if (IntersectLineSegments2D(x1, z1, x2, z2, edges[i].x, edges[i].z, edges[i + 1].x, edges[i + 1].z, &ix, &iz))
            return true;
    return false;
}

void FreeMouse(ObjNode* trap, ObjNode* mouse) {
    // Marks the item so that AddMouseTrap, run again for it, makes the sprung trap without a
    // mouse.
    if (trap->TerrainItemLink) trap->TerrainItemLink->flags |= ITEM_FLAG_DONE;
    trap->ChainChild = nullptr;
    mouse->ChainParent = nullptr;
    SetSkeletonAnim(trap->Skeleton, TRAP_ANIM_FREED);
    mouse->MoveCall = MoveFreedMouse;
    mouse->SpeedXZ = 200;
    MorphToSkeletonAnim(mouse->Skeleton, 1, 10);
    PlayEffect_Parms3D(EFFECT_PULLTRAP, &trap->Coord, NORMAL_CHANNEL_RATE, 0.4f);
    gPlayerStatus.miceFreed++;
    if (FloodMark(trap)) gQuestCounters.floodMiceFreed++;
}

}  // namespace

bool AddMouseTrap(TerrainItem* item, float x, float z) {
    const float h = float(item->parm[0]) * kHalfPi;
    const bool set = item->parm[3] & 1;
    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_MOUSETRAP;
    def.animNum = set ? TRAP_ANIM_SET : TRAP_ANIM_SPRUNG;
    def.coord = {x, GetTerrainHeightAt(x, z), z};
    def.flags = gDistanceFadeStatusBits;
    def.slot = 86;
    def.moveCall = MoveMouseTrap;
    def.rot = h;
    def.scale = 3.5f;
    ObjNode* trap = MakeNewSkeletonBaseData(&def);
    if (!trap) return true;
    trap->TerrainItemLink = item;
    // Bit 1 of parm[3] marks a trap whose mouse also counts towards floodMiceFreed.
    FloodMark(trap) = (item->parm[3] & 2) != 0;
    trap->Category = CATEGORY_MOUSE_TRAP;
    trap->Damage = 0.25f;
    trap->CType = CTYPE_MISC | CTYPE_BLOCKSHADOW;
    trap->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBoxRotated(trap, 1, 0.2f);
    // Carries the box 300 below the trap's coordinate. The new offset reaches the box itself
    // through the update that follows, and saving the old boxes after that keeps them in step.
    trap->BoxOffsets[BOX_BOTTOM] = -300;
    UpdateCollisionBoxFromCoord(trap);
    SaveOldCollisionBoxes(trap);

    if (!set) {
        if (!(item->flags & ITEM_FLAG_DONE)) MakeTrappedMouse(trap, h);
    } else {
        trap->CType |= CTYPE_TRIGGER | CTYPE_KICKABLE;
        trap->TouchCallback = DoMouseTrapTrigger;
        trap->KickCallback = KickMouseTrap;
        SetBait(trap, h);
    }
    return true;
}

bool DoMouseTrapTrigger(ObjNode* trap, ObjNode*, uint16_t sides) {
    // The bits name the mover's sides, so the trap goes off under a mover coming down on it, not
    // one walking into its flank.
    if (sides & SIDE_BITS_BOTTOM) {
        SnapTrap(trap);
        PlayerGotHurt(trap, trap->Damage, PLAYER_ANIM_KNOCKED_DOWN);
    }
    return true;
}

// A kick springs the trap without the hurt that a touch from above brings.
void KickMouseTrap(ObjNode*, ObjNode* trap) { SnapTrap(trap); }

void MoveMouseTrap(ObjNode* trap) {
    if (IsObjectOutOfActiveArea(trap)) {
        DeleteObject(trap);
        return;
    }
    ObjNode* mouse = TrappedMouse(trap);
    if (trap->Skeleton->animNum != TRAP_ANIM_SPRUNG || !mouse) return;
    FidgetTimer(mouse) -= gSecondsPerFrame;
    if (FidgetTimer(mouse) <= 0) {
        // Swaps between animations 0 and 2, then waits another 2 to 6 seconds.
        MorphToSkeletonAnim(mouse->Skeleton, mouse->Skeleton->animNum == 0 ? 2 : 0, 4);
        FidgetTimer(mouse) = 2 + 4 * RandomFloat01();
    }
}

void FreeTrappedMouse(ObjNode* player) {
    if (!(player->StatusBits & STATUS_BIT_ON_GROUND)) return;
    const float h = player->Rot.y;
    const float px = player->Coord.x, pz = player->Coord.z;
    // The reach is a T: a line to a point 60 ahead and a bar across its end. At the origin with
    // heading 0 these run to (0, -60) and from (-40, -60) to (40, -60).
    const float ax = px - std::sin(h) * 60, az = pz - std::cos(h) * 60;
    // 40 to each side of the point ahead.
    const float sx = std::cos(h) * 40, sz = -std::sin(h) * 40;
    for (ObjNode* node = gFirstNodePtr; node && node->Slot < 3000; node = node->NextNode) {
        if (node->CType == INVALID_NODE_FLAG || node->Category != CATEGORY_MOUSE_TRAP || !node->Skeleton) continue;
        ObjNode* mouse = TrappedMouse(node);
        if (node->Skeleton->animNum != TRAP_ANIM_SPRUNG || !mouse) continue;
        Point3D edges[4];
        TrapEdges(node, edges);
        if (SegmentCrossesTrap(edges, px, pz, ax, az) || SegmentCrossesTrap(edges, ax - sx, az - sz, ax + sx, az + sz)) {
            FreeMouse(node, mouse);
            return;
        }
    }
}

void MoveFreedMouse(ObjNode* mouse) {
    if (IsObjectOutOfActiveArea(mouse) || (mouse->StatusBits & STATUS_BIT_CULLED)) {
        DeleteObject(mouse);
        return;
    }
    const float dt = gSecondsPerFrame;
    FetchObjectCoordAndDelta(mouse);
    mouse->Rot.y += 0.7f * dt;
    // From 200 the mouse reaches its top speed of 600 in 0.4 seconds.
    mouse->SpeedXZ = std::fmin(600.0f, mouse->SpeedXZ + 1000 * dt);
    // The horizontal delta is rebuilt from the heading each frame, while the vertical one carries
    // over and builds up as gravity.
    gMoveDelta.x = -std::sin(mouse->Rot.y) * mouse->SpeedXZ;
    gMoveDelta.z = -std::cos(mouse->Rot.y) * mouse->SpeedXZ;
    gMoveDelta.y -= 1000 * dt;
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
    HandleCollisions(mouse, CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_MISC, 0.5f);
    StoreObjectCoordAndDelta(mouse);
}
