// The POW object: made, waiting out its delay, collected and flying away.
#include <algorithm>
#include <cmath>

#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/buddy_bugs.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/pows.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/player.h"
#include "world/terrain_items.h"

// Makes power-up objects and takes them from waiting to collected. MakePOW gives the object
// MovePOW as its move routine, which turns it into a trigger once its delay has run out. A touch
// then goes through TouchPOW to CollectPOW, which applies the effect and calls StartCollectEffect.
// That hands the object to MoveCollectedPOW, which spirals it upwards, fades it and deletes it.
// The kind kept in Special[0] selects the effect and also indexes the model and look tables, so
// both must follow the order of POWKind.
const int gPOWModelTable[NUM_POW_KINDS] = {13, 14, 15, 16, 17, 0, 18, 19, 20, 21, 22, 23, 24};

namespace {

constexpr int16_t kPOWSlot = 87;
constexpr int kClosetMapModel = 27;
constexpr float kShieldSeconds = 15;

struct POWLook {
    float scale;
    bool twoSided;
};

// Read by kind: entry 2, the map, is drawn at 3 times scale and two-sided, and entries 9 to 11,
// the clover kinds, at 0.4.
constexpr POWLook kPOWLooks[NUM_POW_KINDS] = {
    {1.6f, false}, {1.0f, false}, {3.0f, true},  {1.0f, false}, {1.0f, false}, {1.0f, false}, {1.0f, false},
    {1.0f, false}, {1.0f, false}, {0.4f, true},  {0.4f, true},  {0.4f, true},  {1.0f, false},
};

// Relies on the three clover kinds having consecutive values.
bool IsCloverKind(int kind) { return kind >= POW_KIND_CLOVER && kind <= POW_KIND_CLOVER_PIECE_B; }

// The fly-away's spiral, in the scratch fields.
float& SpiralRadius(ObjNode* n) { return n->SpecialF[0]; }
float& SpiralAngle(ObjNode* n) { return n->SpecialF[1]; }

void ApplyPOWEffect(int kind, ObjNode* collector) {
    PlayerStatus& p = gPlayerStatus;
    switch (kind) {
        case POW_KIND_HEALTH:
            // Health tops out at 1: from 0.9 the gain is 0.1, not 0.15.
            p.health = std::min(1.0f, p.health + 0.15f);
            break;
        case POW_KIND_GLIDE:
            p.glidePower = std::min(1.0f, p.glidePower + 0.2f);
            break;
        case POW_KIND_MAP:
            p.hasMap = 1;
            break;
        case POW_KIND_FREE_LIFE:
            if (p.lives < 255) p.lives++;
            break;
        case POW_KIND_SPEED_RUN:
            if (collector) StartPlayerSpeedRun(collector);
            break;
        case POW_KIND_KEY1:
        case POW_KIND_KEY2:
        case POW_KIND_KEY3:
            // The key kinds are consecutive, so KEY3 gives 8 - 6 = 2 and sets keys[2].
            p.keys[kind - POW_KIND_KEY1] = 1;
            if (kind == POW_KIND_KEY2) gQuestCounters.bottleKeyFound = 1;
            break;
        case POW_KIND_CLOVER:
            p.clovers++;
            break;
        case POW_KIND_CLOVER_PIECE_A:
            p.cloverPiecesA++;
            break;
        case POW_KIND_CLOVER_PIECE_B:
            p.cloverPiecesB++;
            break;
        case POW_KIND_SHIELD:
            // Sets the timer rather than adding to it, so a second shield restarts the 15 seconds
            // instead of stacking.
            p.shieldTimer = kShieldSeconds;
            break;
        default:
            break;
    }
}

// The player who touched it is the collector.
bool TouchPOW(ObjNode* pow, ObjNode* mover, uint16_t) { return CollectPOW(pow, mover); }

}  // namespace

ObjNode* MakePOW(int kind, const Point3D* where) {
    if (kind == POW_KIND_BUDDY_BUG) {
        MakeBuddyBug(where);
        return nullptr;
    }
    if (kind < 0 || kind >= NUM_POW_KINDS) return nullptr;

    int group = MODELGROUP_GLOBAL;
    int type = gPOWModelTable[kind];
    // In the closet the map's model comes from the level's own group; its scale and two-sidedness
    // still come from the look table.
    if (kind == POW_KIND_MAP && gCurrentLevel == LEVEL_NUM_CLOSET) {
        group = MODELGROUP_LEVEL;
        type = kClosetMapModel;
    }
    // A model number beyond what the group has loaded makes no object, so callers must expect null
    // here too.
    if (type >= gNumObjectsInQV3DGroupList[group]) return nullptr;

    NewObjectDefinition def = {};
    def.group = uint8_t(group);
    def.type = uint8_t(type);
    def.coord = *where;
    def.flags = gDistanceFadeStatusBits | (kPOWLooks[kind].twoSided ? uint32_t(STATUS_BIT_TWO_SIDED) : 0u);
    def.slot = kPOWSlot;
    def.moveCall = MovePOW;
    def.scale = kPOWLooks[kind].scale;
    ObjNode* pow = MakeNewDisplayGroupObject(&def);
    if (!pow) return nullptr;

    pow->Special[0] = kind;
    pow->Kind = CARRY_KIND_POW;
    // The trigger bit is left out until MovePOW has counted down the Timer set below.
    pow->CType = CTYPE_PICKUP | CTYPE_KICKABLE | CTYPE_MISC;
    pow->CBits = CBITS_TOUCHABLE;
    pow->TouchCallback = TouchPOW;
    pow->KickCallback = KickCarryable;
    // At 60 frames a second this is about 3 frames for the clover kinds and 24 for the others.
    pow->Timer = IsCloverKind(kind) ? 0.05f : 0.4f;
    RebuildObjectMatrix(pow);
    MakeCollisionBoxFromBBoxMaximized(pow);
    MakeObjectShadow(pow, 0, 1.5f, 1.5f, true);
    return pow;
}

void MovePOW(ObjNode* pow) {
    // Once the timer has run out this block is skipped, so the trigger bit is added a single time.
    if (pow->Timer > 0) {
        pow->Timer -= gSecondsPerFrame;
        if (pow->Timer <= 0) pow->CType |= CTYPE_TRIGGER;
    }
    if (pow->Special[0] == POW_KIND_SHIELD) pow->Rot.y += 7 * gSecondsPerFrame;
    MoveCarryable(pow);
}

bool CollectPOW(ObjNode* pow, ObjNode* collector) {
    ApplyPOWEffect(pow->Special[0], collector);
    StartCollectEffect(pow);
    return true;
}

void StartCollectEffect(ObjNode* theNode) {
    theNode->StatusBits &= ~STATUS_BIT_NO_MOVE;
    // Fixes the centre of the spiral; MoveCollectedPOW measures x and z from here.
    theNode->HomeCoord = theNode->Coord;
    theNode->MoveCall = MoveCollectedPOW;
    SpiralRadius(theNode) = 10;
    SpiralAngle(theNode) = 0;
    theNode->DeltaRot.y = 20;
    // With no type bits left, the object stops being a trigger and its effect is not applied again
    // during the fly-away.
    theNode->CType = 0;
    // Unlinks bait from its mouse trap, which would otherwise keep a pointer to an object that is
    // about to delete itself.
    if (ObjNode* parent = theNode->ChainParent) {
        parent->ChainChild = nullptr;
        theNode->ChainParent = nullptr;
    }
    if (gCurrentLevel == LEVEL_NUM_BALSA)
        PlayEffect(EFFECT_GETPOW);
    else
        PlayEffect3D(EFFECT_GETPOW, &theNode->Coord);
    PlayEffectRumble(EFFECT_GETPOW);
}

void MoveCollectedPOW(ObjNode* theNode) {
    const float dt = gSecondsPerFrame;
    FetchObjectCoordAndDelta(theNode);
    float& spin = theNode->DeltaRot.y;
    spin += 15 * dt;
    SpiralRadius(theNode) += 30 * dt;
    SpiralAngle(theNode) += spin * dt;
    theNode->Rot.y -= spin * dt * 0.1f;
    theNode->Rot.x -= spin * dt * 0.15f;
    gMoveCoord.x = theNode->HomeCoord.x + std::sin(SpiralAngle(theNode)) * SpiralRadius(theNode);
    gMoveCoord.z = theNode->HomeCoord.z + std::cos(SpiralAngle(theNode)) * SpiralRadius(theNode);
    gMoveCoord.y += dt * spin * 3;
    // From an alpha of 1 the flight lasts 1 / 0.6, about 1.67 seconds; by then the spin has grown
    // from 20 to 45 and the radius from 10 to 60.
    theNode->ColorFilter.a -= 0.6f * dt;
    if (theNode->ColorFilter.a <= 0) {
        DeleteObject(theNode);
        // Leaves before the store below, which would write to the deleted object.
        return;
    }
    StoreObjectCoordAndDelta(theNode);
}

bool AddPOW(TerrainItem* item, float x, float z) {
    const float y = GetHighestSurfaceAtXZ(x, z, CTYPE_PLATFORM | CTYPE_TERRAIN | CTYPE_WATER | CTYPE_MISC) + 30;
    const Point3D where = {x, y, z};
    // A buddy bug comes back as null, so it gets no link to the item.
    if (ObjNode* pow = MakePOW(item->parm[0], &where)) pow->TerrainItemLink = item;
    return true;
}

void RegisterPOWItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_POW] = AddPOW;
    gTerrainItemAddRoutines[TERRAIN_ITEM_BUTTERFLY] = AddButterfly;
}
