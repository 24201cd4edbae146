// The playroom's puzzle: a base and three pieces, each of which snaps into
// its own slot when it comes to rest near it.
#include "engine/render/qv3d.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/quest_objects.h"
#include "gameplay/items/terrain_items.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

// Places the puzzle's base or one of its loose pieces and locks pieces into the base. The item's
// parm[0] decides: 0 makes the base, 1 to 3 a piece. MovePuzzlePiece moves a loose piece under
// gravity and collision, then searches that frame's collision list for a base whose slot for this
// piece is close enough. This table gives each slot's offset from the base, with the point's y
// used as world z. A base at x 1000, z 2000 puts piece 0's slot at 1112, 1854.
const Point2D gPuzzleSlotOffsets[NUM_PUZZLE_PIECES] = {{112, -146}, {-101, 15}, {40, 101}};

namespace {

// The pieces' models follow the base's, so parm 1 to 3 gives models 21 to 23.
constexpr int kBaseModel = 20;
constexpr int16_t kPuzzleSlot = 454;
constexpr float kSnapRange = 50;
constexpr Vector3D kPieceHoldOffsets[NUM_PUZZLE_PIECES] = {{-12, -3, -40}, {-10, -3, -45}, {-19, -3, -51}};

int& PieceNumber(ObjNode* piece) { return piece->Special[0]; }

bool AddPuzzleBase(TerrainItem* item, float x, float z) {
    ObjNode* base = MakeItemModel(MODELGROUP_LEVEL, kBaseModel, x, GetTerrainHeightAt(x, z), z, 1, 0, kPuzzleSlot,
                                  gDistanceFadeStatusBits, MoveStationaryObject);
    if (!base) return true;
    base->TerrainItemLink = item;
    base->Category = CATEGORY_PUZZLE_BASE;
    base->CType = CTYPE_BLOCKSHADOW | CTYPE_MISC;
    base->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBoxRotated(base, 1, 1);
    // Extends the box to 100 below the base's coordinate; the update below applies the offset to
    // the box.
    base->BoxOffsets[BOX_BOTTOM] = -100;
    UpdateCollisionBoxFromCoord(base);
    SaveOldCollisionBoxes(base);
    return true;
}

}  // namespace

bool AddPuzzlePiece(TerrainItem* item, float x, float z) {
    const int parm = item->parm[0];
    if (parm == 0) return AddPuzzleBase(item, x, z);
    // The piece number indexes the slot and hold tables.
    if (parm > NUM_PUZZLE_PIECES) return true;
    ObjNode* piece = MakeItemModel(MODELGROUP_LEVEL, kBaseModel + parm, x, GetTerrainHeightAt(x, z), z, 1,
                                   RandomFloat01() * 6.2831853f, kPuzzleSlot, gDistanceFadeStatusBits,
                                   MovePuzzlePiece);
    if (!piece) return true;
    piece->TerrainItemLink = item;
    piece->Kind = CARRY_KIND_PUZZLE_PIECE;
    // Kept from 0, one less than the parm, to index the slot table.
    PieceNumber(piece) = parm - 1;
    piece->CType = CTYPE_PICKUP | CTYPE_MISC;
    piece->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBoxRotated(piece, 1, 1);
    piece->DropCallback = DropCarryable;
    piece->HoldOffset = kPieceHoldOffsets[parm - 1];
    piece->HoldRot = {-0.7853982f, 0, 0};
    MakeObjectShadow(piece, 0, 3, 3, false);
    return true;
}

void MovePuzzlePiece(ObjNode* piece) {
    if (IsObjectOutOfActiveArea(piece)) {
        DeleteObject(piece);
        return;
    }
    CarryableGravityStep(piece, 3000);
    HandleCollisions(piece, CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_MISC, 0.4f);
    if (piece->StatusBits & STATUS_BIT_ON_GROUND) ApplyCarryableGroundFriction();

    const int n = PieceNumber(piece);
    if (n >= 0 && n < NUM_PUZZLE_PIECES) {
        // The base must be among this frame's collisions, so a piece near its slot but not
        // touching the base stays loose. Its speed is not tested.
        for (int32_t i = 0; i < gNumCollisions; i++) {
            const ObjNode* base = gCollisionList[i].objectPtr;
            if (!base || base->Category != CATEGORY_PUZZLE_BASE) continue;
            const float sx = base->Coord.x + gPuzzleSlotOffsets[n].x, sz = base->Coord.z + gPuzzleSlotOffsets[n].y;
            // A distance of exactly 50 does not fit; 49.9 does.
            if (CalcQuickDistance(gMoveCoord.x, gMoveCoord.z, sx, sz) >= kSnapRange) continue;
            piece->Rot.y = base->Rot.y;
            // Written to the working coordinate, not the piece's own, because the store at the end
            // would overwrite the latter.
            gMoveCoord = {sx, base->Coord.y, sz};
            gMoveDelta = {0, 0, 0};
            // Without type bits or a move routine the fitted piece is no longer a pickup and never
            // runs this code again, so it is counted once.
            piece->CType = 0;
            piece->MoveCall = nullptr;
            gQuestCounters.puzzlePiecesFitted++;
            PlayEffect_Parms3D(EFFECT_SKIPLAND, &gMoveCoord, NORMAL_CHANNEL_RATE * 3 / 2, 1);
            // Stops at the first fit, so a second base entry in the list cannot count the piece
            // twice.
            break;
        }
    }
    StoreObjectCoordAndDelta(piece);
}
