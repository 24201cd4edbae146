// The scarecrow and its missing piece: the piece is carried to the scarecrow
// and dropped on it, which finishes the scarecrow quest.
#include <cmath>

#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/quest_items.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

namespace {

constexpr float kScale = 1.1f;
constexpr int kBodyModel = 8;
constexpr int kHeadModel = 9;
constexpr int kPieceModel = 10;
// How near a gliding carrier must be to a scarecrow for the dropped piece to steer itself there.
constexpr float kAimRange = 300;
constexpr float kGlideFall = -300;
constexpr float kAimedFall = -200;

bool HasLevelModel(int type) { return type < gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL]; }

// Scaled height of the model's lowest point, usually subtracted from the ground height to stand
// the model on it.
float ModelBottom(int type) { return kScale * gQV3DModelBBoxList[MODELGROUP_LEVEL][type].min.y; }

void Chain(ObjNode* parent, ObjNode* child) {
    parent->ChainChild = child;
    child->ChainParent = parent;
}

// MakeScarecrow and FitPiece both place the piece by this height, so a rebuilt scarecrow wears it
// where it first came to rest. A body without boxes falls back to its origin.
float BoxTop(const ObjNode* body) {
    return body->NumCollisionBoxes ? body->CollisionBoxes[0].top : body->Coord.y;
}

// Returns the first scarecrow in list order within range, not the nearest. Nodes marked invalid
// are passed over, and null means that none is close enough.
ObjNode* FindScarecrowNear(const ObjNode* carrier) {
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->CType == INVALID_NODE_FLAG || node->Category != CATEGORY_SCARECROW) continue;
        if (CalcQuickDistance(carrier->Coord.x, carrier->Coord.z, node->Coord.x, node->Coord.z) < kAimRange)
            return node;
    }
    return nullptr;
}

// Accepts null, so a collision record without an object can be passed straight in. Genre, group
// and model are checked as well as the category, because FitPiece relies on the body's chain and
// item link.
bool IsScarecrowBody(const ObjNode* node) {
    return node && node->Genre == DISPLAY_GROUP_GENRE && node->Group == MODELGROUP_LEVEL &&
           node->Type == kBodyModel && node->Category == CATEGORY_SCARECROW;
}

void MakeScarecrow(TerrainItem* item, float x, float z) {
    if (!HasLevelModel(kBodyModel) || !HasLevelModel(kHeadModel)) return;
    const float y = GetTerrainHeightAt(x, z) - ModelBottom(kBodyModel);
    ObjNode* body = MakeItemModel(MODELGROUP_LEVEL, kBodyModel, x, y, z, kScale, 0, 60, gDistanceFadeStatusBits,
                                  MoveStationaryObject);
    if (!body) return;
    body->TerrainItemLink = item;
    body->Category = CATEGORY_SCARECROW;
    body->CType = CTYPE_BLOCKSHADOW | CTYPE_MISC;
    body->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBoxRotated(body, 1, 1);

    // The head shares the body's origin, with no offset of its own. The chain runs from body to
    // head to piece, and FitPiece hangs the piece on the same link.
    ObjNode* head = MakeItemModel(MODELGROUP_LEVEL, kHeadModel, x, y, z, kScale, 0, 3000,
                                  gDistanceFadeStatusBits | STATUS_BIT_TWO_SIDED, nullptr);
    if (!head) return;
    Chain(body, head);
    // The flag is kept in the terrain item, not in the node, so a finished scarecrow that is
    // created again gets its piece back here.
    if (!(item->flags & ITEM_FLAG_DONE) || !HasLevelModel(kPieceModel)) return;
    if (ObjNode* piece = MakeItemModel(MODELGROUP_LEVEL, kPieceModel, x, BoxTop(body), z, kScale, 0, 3001,
                                       gDistanceFadeStatusBits, nullptr))
        Chain(head, piece);
}

void MakeScarecrowPiece(TerrainItem* item, float x, float z) {
    ObjNode* piece = MakeCarryableObject(item, MODELGROUP_LEVEL, kPieceModel, x, z, kScale, 61,
                                         gDistanceFadeStatusBits, MoveScarecrowPiece);
    if (!piece) return;
    piece->Kind = CARRY_KIND_SCARECROW_PIECE;
    piece->Category = CATEGORY_SCARECROW_PIECE;
    piece->HoldOffset = {-14, -14, -6};
    piece->CType = CTYPE_PICKUP | CTYPE_KICKABLE | CTYPE_MISC;
    piece->CBits = CBITS_ALLSOLID;
    piece->DropCallback = DropScarecrowPiece;
    piece->KickCallback = KickCarryable;
    RebuildObjectMatrix(piece);
    MakeCollisionBoxFromBBoxRotated(piece, 1, 1);
    MakeObjectShadow(piece, 0, 2, 3, true);
}

// The piece comes to rest on the head for good.
void FitPiece(ObjNode* piece, ObjNode* body) {
    if (body->TerrainItemLink) body->TerrainItemLink->flags |= ITEM_FLAG_DONE;
    if (ObjNode* head = body->ChainChild) Chain(head, piece);
    // With no collision type and no mover, the piece can't be picked up, kicked or moved again by
    // this code.
    piece->CType = 0;
    piece->MoveCall = nullptr;
    piece->TerrainItemLink = nullptr;
    if (piece->ShadowNode) DeleteObject(piece->ShadowNode);
    // Only the working position is set here; the caller has to store it straight away, as
    // MoveScarecrowPiece does.
    gMoveCoord = {body->Coord.x, BoxTop(body), body->Coord.z};
    gMoveDelta = {0, 0, 0};
    PlayEffect3D(EFFECT_SQUISHBERRY, &gMoveCoord);
    PlayEffectRumble(EFFECT_SQUISHBERRY);
    gQuestCounters.scarecrowDone = 1;
}

}  // namespace

bool AddScarecrow(TerrainItem* item, float x, float z) {
    if (item->parm[0] == 0)
        MakeScarecrow(item, x, z);
    else
        MakeScarecrowPiece(item, x, z);
    return true;
}

// An ordinary drop goes through the shared routine. Only a player who is gliding gets the aimed
// release, which skips that routine and sets the piece's speed directly.
void DropScarecrowPiece(ObjNode* carrier, ObjNode* piece) {
    const bool gliding = carrier == gPlayerStatus.objNode && IsPlayerGliding(carrier);
    if (!gliding) {
        DropCarryable(carrier, piece);
        return;
    }
    piece->Rot.y = carrier->Rot.y;
    // An obstructed drop ends here, before the piece has been given any speed.
    if (CheckDropObstruction(carrier, piece)) return;
    // Twice the remaining distance as speed closes the gap in half a second: a scarecrow 150 away
    // along x gives 300 a second. Without one in range the piece keeps the current sideways speed
    // and starts down faster.
    if (const ObjNode* scarecrow = FindScarecrowNear(carrier))
        piece->Delta = {2 * (scarecrow->Coord.x - piece->Coord.x), kAimedFall,
                        2 * (scarecrow->Coord.z - piece->Coord.z)};
    else
        piece->Delta = {gMoveDelta.x, kGlideFall, gMoveDelta.z};
    RebuildObjectMatrix(piece);
    MakeCollisionBoxFromBBoxRotated(piece, 1, 1);
}

// Never removed for range: a piece carried far from home must not come back
// to it.
void MoveScarecrowPiece(ObjNode* piece) {
    // Gravity and collisions come first because the loop below reads the collision list they leave
    // for this piece.
    CarryableGravityStep(piece, 3000);
    HandleCollisions(piece, CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_WATER | CTYPE_MISC, 0.4f);
    for (int32_t i = 0; i < gNumCollisions; i++) {
        const CollisionRec& hit = gCollisionList[i];
        // The piece has to land on the body with its underside; touching it from the side leaves
        // the piece loose.
        if ((hit.sides & SIDE_BITS_BOTTOM) && IsScarecrowBody(hit.objectPtr)) {
            FitPiece(piece, hit.objectPtr);
            StoreObjectCoordAndDelta(piece);
            return;
        }
    }
    if (piece->StatusBits & STATUS_BIT_IN_WATER) {
        // A piece that falls into water returns to where it was placed, at rest, so the quest can
        // still be finished.
        gMoveCoord = piece->HomeCoord;
        gMoveDelta = {0, 0, 0};
    } else if (piece->StatusBits & STATUS_BIT_ON_GROUND) {
        ApplyCarryableGroundFriction();
    }
    StoreObjectCoordAndDelta(piece);
}
