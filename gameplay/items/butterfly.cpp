// The butterfly: bobs in place with flapping wings and releases the POW it
// carries when touched.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/pows.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

namespace {

// Builds a body and two wings as separate models, linked body to left wing to right wing, and
// animates them from the body's move routine. The terrain item picks the POW kind, the height and
// whether the item link survives a touch; these choices and the animation phases are kept in the
// body's Special and SpecialF slots. A touch replaces the butterfly with a moving POW and deletes
// it.
constexpr int kBodyModel = 10;
constexpr int kLeftWingModel = 11;
constexpr int kRightWingModel = 12;
constexpr float kTwoPi = 6.2831853f;

// These accessors return references, so they both read and set the slot. They apply to the body,
// not to the wings.
int32_t& POWKindOf(ObjNode* b) { return b->Special[0]; }
int32_t& ComesBack(ObjNode* b) { return b->Special[1]; }
float& WingPhase(ObjNode* b) { return b->SpecialF[0]; }
float& BobPhase1(ObjNode* b) { return b->SpecialF[1]; }
float& BobPhase2(ObjNode* b) { return b->SpecialF[2]; }
float& SpeedFactor(ObjNode* b) { return b->SpecialF[3]; }

float SignedRandom() { return RandomFloat01() * 2 - 1; }

// The wing gets no move call, because MoveButterfly poses it. Heading and scale are taken from the
// body, so the body must already have them. The result can be null.
ObjNode* MakeWing(int model, const ObjNode* body, int16_t slot) {
    NewObjectDefinition def = {};
    def.group = MODELGROUP_GLOBAL;
    def.type = uint8_t(model);
    def.coord = body->Coord;
    def.flags = gDistanceFadeStatusBits | STATUS_BIT_ROT_ZXY | STATUS_BIT_NO_LIGHTING | STATUS_BIT_TWO_SIDED |
                STATUS_BIT_NO_CULL | STATUS_BIT_CLAMP_UV;
    def.slot = slot;
    def.rot = body->Rot.y;
    def.scale = body->Scale.x;
    ObjNode* wing = MakeNewDisplayGroupObject(&def);
    if (wing) wing->ColorFilter.a = 0.9f;
    return wing;
}

}  // namespace

bool AddButterfly(TerrainItem* item, float x, float z) {
    const int kind = item->parm[0];
    if (kind >= NUM_POW_KINDS) return true;
    // The right wing has the highest of the three model numbers, so a group that holds it also
    // holds the body and the left wing.
    if (gNumObjectsInQV3DGroupList[MODELGROUP_GLOBAL] <= kRightWingModel) return true;
    // Bit 1 of the parameter, value 2, adds 1100 to the usual 150, putting the butterfly 1250
    // above the terrain. Such a butterfly also goes without the distance-fade flags.
    const bool high = item->parm[3] & 2;

    NewObjectDefinition def = {};
    def.group = MODELGROUP_GLOBAL;
    def.type = kBodyModel;
    def.coord = {x, GetTerrainHeightAt(x, z) + 150 + (high ? 1100.0f : 0.0f), z};
    def.flags = STATUS_BIT_CLAMP_UV | (high ? 0 : gDistanceFadeStatusBits);
    def.slot = 500;
    def.moveCall = MoveButterfly;
    def.rot = RandomFloat01() * kTwoPi;
    def.scale = 0.6f;
    ObjNode* body = MakeNewDisplayGroupObject(&def);
    if (!body) return true;

    body->TerrainItemLink = item;
    body->HomeCoord = body->Coord;
    POWKindOf(body) = kind;
    // Set by the parameter's lowest bit, and forced for the buddy-bug POW whatever the item says.
    ComesBack(body) = (item->parm[3] & 1) || kind == POW_KIND_BUDDY_BUG;
    WingPhase(body) = 0;
    BobPhase1(body) = RandomFloat01() * kTwoPi;
    BobPhase2(body) = RandomFloat01() * kTwoPi;
    // A factor from 0.9 to 1.2 on both bobbing and flapping, which together with the random bob
    // phases keeps neighbours out of step.
    SpeedFactor(body) = 0.9f + 0.3f * RandomFloat01();
    body->CType = CTYPE_TRIGGER | CTYPE_MISC | CTYPE_BLOCKSHADOW;
    body->CBits = CBITS_TOUCHABLE;
    SetCollisionBoxOffsets(body, 30, -30, -80, 80, 80, -80);
    body->TouchCallback = DoButterflyTrigger;

    ObjNode* left = MakeWing(kLeftWingModel, body, 3000);
    ObjNode* right = MakeWing(kRightWingModel, body, 3001);
    body->ChainChild = left;
    if (left) {
        left->ChainParent = body;
        left->ChainChild = right;
        if (right) right->ChainParent = left;
    }
    MakeObjectShadow(body, 0, 6, 6, false);
    return true;
}

void MoveButterfly(ObjNode* butterfly) {
    if (IsObjectOutOfActiveArea(butterfly)) {
        DeleteObject(butterfly);
        return;
    }
    const float dt = gSecondsPerFrame;
    const float b = dt * SpeedFactor(butterfly);
    FetchObjectCoordAndDelta(butterfly);
    if (gCurrentLevel == LEVEL_NUM_BALSA) {
        // On this level the height follows the player's, so the butterfly stays level with him
        // instead of bobbing.
        gMoveCoord.y = gPlayerStatus.coord.y;
    } else {
        BobPhase1(butterfly) += 0.9f * b;
        BobPhase2(butterfly) += 10 * b;
        // The slow wave adds 0 to 340 and the fast one -15 to 15, so the height runs from 15 below
        // home to 355 above it. The sum starts from HomeCoord each time, so errors don't build up.
        gMoveCoord.y = butterfly->HomeCoord.y + 170 * (1 + std::sin(BobPhase1(butterfly))) +
                       15 * std::sin(BobPhase2(butterfly));
    }
    butterfly->Rot.y += 1.1f * dt;

    WingPhase(butterfly) += 20 * b;
    // Wrapping by whole turns leaves the sine unchanged and keeps the phase from growing until a
    // float loses precision.
    if (WingPhase(butterfly) >= kTwoPi) WingPhase(butterfly) = std::fmod(WingPhase(butterfly), kTwoPi);
    const float flap = std::sin(WingPhase(butterfly));
    StoreObjectCoordAndDelta(butterfly);

    ObjNode* left = butterfly->ChainChild;
    ObjNode* right = left ? left->ChainChild : nullptr;
    const Point3D offsets[2] = {{-5, 0, 0}, {5, 0, 0}};
    ObjNode* wings[2] = {left, right};
    for (int i = 0; i < 2; i++) {
        ObjNode* wing = wings[i];
        if (!wing) continue;
        wing->Rot.y = butterfly->Rot.y;
        // Opposite signs make the wings mirror each other: at a flap of 1 they roll to 0.85 and
        // -0.85 radians.
        wing->Rot.z = (i == 0 ? 0.85f : -0.85f) * flap;
        // The attachment point, 5 units to either side, goes through the body's matrix, so the
        // wings follow its turning and height.
        TransformPoint3D(&offsets[i], &butterfly->BaseTransformMatrix, &wing->Coord);
        RebuildObjectMatrix(wing);
    }
    // Computed from the base value in SpecialF[1] each time, so the shadow swings by 1.5 around it
    // and doesn't drift.
    if (ObjNode* shadow = butterfly->ShadowNode) shadow->SpecialF[0] = shadow->SpecialF[1] + 1.5f * flap;
}

bool DoButterflyTrigger(ObjNode* butterfly, ObjNode*, uint16_t) {
    // A copy, because the effects and the POW need the position while the butterfly itself is
    // deleted below.
    const Point3D where = butterfly->Coord;
    MakeConfettiBurst(where.x, where.y, where.z, 100, 1, 21, 100);
    MakeConfettiBurst(where.x, where.y, where.z, 50, 1, 22, 100);

    ObjNode* pow = MakePOW(POWKindOf(butterfly), &where);
    // The POW pops up at 300 with a random sideways speed of up to 200 on each horizontal axis.
    if (pow) pow->Delta = {200 * SignedRandom(), 300, 200 * SignedRandom()};
    if (gCurrentLevel == LEVEL_NUM_BALSA) {
        PlayEffect(EFFECT_BUTTERFLYBOOM);
        // The hero is up in his plane: the POW is his at once.
        if (pow) CollectPOW(pow, nullptr);
    } else {
        PlayEffect3D(EFFECT_BUTTERFLYBOOM, &where);
    }
    PlayEffectRumble(EFFECT_BUTTERFLYBOOM);

    // Has to happen before DeleteObject, so that the deletion sees the link already cleared.
    if (!ComesBack(butterfly)) butterfly->TerrainItemLink = nullptr;
    DeleteObject(butterfly);
    return true;
}
