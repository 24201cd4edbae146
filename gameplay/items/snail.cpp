// The snail: made on the surface under its item, with or without its shell;
// each frame it speaks its quest's help, watches the goal and, once it is
// met, drops its reward and crawls away.
#include "gameplay/items/snail.h"

#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/render/skeleton_types.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "frontend/overlay/help_messages.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/pows.h"
#include "gameplay/items/quest_items.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

namespace {

// Builds snails and their shells from terrain items and runs the snails frame by frame. MoveSnail
// picks the quest by the snail's Kind and either calls its special step or tests the goal from the
// table. Success goes through GiveSnailReward, which starts the crawl timer; when that runs out,
// Kind leaves the table's range and the quest is over. A shell on a snail is its chain child and
// has no movement of its own, so it has to be placed again after the snail moves.
constexpr float kSnailScale = 1.2f;
constexpr int16_t kSnailSlot = 260;
constexpr int kShellModel = 26;
constexpr float kShellScale = 1.2f;
constexpr int16_t kShellSlot = 3000;
constexpr int16_t kLooseShellSlot = 261;
constexpr float kCrawlSpeed = 90;
constexpr float kNearDistance = 400;
constexpr float kNearHeight = 300;
constexpr float kHiveDistance = 700;
constexpr uint32_t kSurfaceMask = CTYPE_PLATFORM | CTYPE_TERRAIN | CTYPE_MISC;
constexpr uint32_t kSnailCType = CTYPE_CAMERA_RISES | CTYPE_MISC;
// An index into AnimEventFlags, not a flag value; the entry is 1 once the reward has been given.
constexpr int kRewardedFlag = 0;

int32_t& RewardParm(ObjNode* snail) { return snail->Special[0]; }

bool HoldingShell() {
    const ObjNode* held = gPlayerStatus.heldObj;
    return held && held->Kind == CARRY_KIND_SHELL;
}

void ShowHelp(const SnailHelp& help, const ObjNode* snail) {
    if (help.message) DisplayHelpMessage(help.message, help.priority, help.seconds, &snail->Coord);
}

// The flag outlives the snail: AddSnail reads it back, and a shell-quest snail whose item is done
// is made with its shell on. Snails without an item are passed over.
void MarkItemDone(ObjNode* theNode) {
    if (theNode->TerrainItemLink) theNode->TerrainItemLink->flags |= ITEM_FLAG_DONE;
}

void DeleteShadow(ObjNode* theNode) {
    if (theNode->ShadowNode) DeleteObject(theNode->ShadowNode);
}

void ChainShell(ObjNode* snail, ObjNode* shell) {
    snail->ChainChild = shell;
    shell->ChainParent = snail;
}

ObjNode* MakeShellOnSnail(ObjNode* snail) {
    // A level may have loaded too few global models; the snail then simply goes without a shell.
    if (kShellModel >= gNumObjectsInQV3DGroupList[MODELGROUP_GLOBAL]) return nullptr;
    NewObjectDefinition def = {};
    def.group = MODELGROUP_GLOBAL;
    def.type = kShellModel;
    def.coord = snail->Coord;
    def.flags = gDistanceFadeStatusBits;
    def.slot = kShellSlot;
    def.scale = kShellScale;
    ObjNode* shell = MakeNewDisplayGroupObject(&def);
    if (!shell) return nullptr;
    ChainShell(snail, shell);
    AttachShellToSnail(snail, shell);
    return shell;
}

// The help while the quest is pending, or the success and its reward.
void DoTableQuest(ObjNode* snail, const SnailQuest& quest, bool near) {
    QuestCounters& q = gQuestCounters;
    // The goal is asked only within range, unless the quest lets it count from any distance. It
    // usually still holds on the following frames, so this branch repeats until the crawl ends;
    // the reward itself is guarded against repeats in GiveSnailReward.
    if (quest.goal && (near || quest.goalAnyDistance) && quest.goal()) {
        ShowHelp(quest.success, snail);
        GiveSnailReward(snail);
        // Marking comes before unlinking, since MarkItemDone reaches the item through the link.
        if (quest.finish & SNAIL_FINISH_ITEM_DONE) MarkItemDone(snail);
        if (quest.finish & SNAIL_FINISH_UNLINK) snail->TerrainItemLink = nullptr;
        if (quest.hudFlagCleared) q.*quest.hudFlagCleared = 0;
        return;
    }
    // A failing helpShown silences the snail altogether: the pin quest, for one, stops giving help
    // after the first pin falls.
    if (!near || (quest.helpShown && !quest.helpShown())) return;
    ShowHelp(quest.wantsOther && quest.wantsOther() ? quest.otherHelp : quest.help, snail);
    if (quest.hudFlagSetByHelp) q.*quest.hudFlagSetByHelp = 1;
}

void Crawl(ObjNode* snail) {
    const float dt = gSecondsPerFrame;
    snail->Timer -= dt;
    // Ending the crawl sets Kind to -1, which fails MoveSnail's range test, so neither help nor
    // goal is handled from this frame on.
    if (snail->Timer <= 0) {
        snail->Timer = 0;
        snail->Kind = SNAIL_QUEST_FINISHED;
    }
    // Heading 0 faces down the z axis, towards smaller z, and a quarter turn faces smaller x.
    // Three seconds at speed 90 take the snail about 270 units.
    const float r = snail->Rot.y;
    snail->Coord.x -= std::sin(r) * kCrawlSpeed * dt;
    snail->Coord.z -= std::cos(r) * kCrawlSpeed * dt;
    // Off a ledge or over a step the snail keeps its height.
    if (std::fabs(GetTerrainHeightAt(snail->Coord.x, snail->Coord.z) - snail->Coord.y) <= 50) {
        AlignObjectToTerrain(snail, 0, nullptr);
        SetObjectTransformMatrix(snail);
    } else {
        RebuildObjectMatrix(snail);
    }
    UpdateCollisionBoxFromCoord(snail);
}

}  // namespace

// Only a snail far above the player is ruled out by height. A player 500 above the snail gives
// -500, which passes.
bool IsPlayerNearSnail(const ObjNode* snail) {
    const Point3D& p = gPlayerStatus.coord;
    return CalcQuickDistance(snail->Coord.x, snail->Coord.z, p.x, p.z) < kNearDistance &&
           snail->Coord.y - p.y <= kNearHeight;
}

// The item's parameters are quest kind, heading step and reward, in that order, while MakeSnail
// takes the reward before the heading. Kinds beyond the table make no snail, and neither does the
// soda can hint once the can is open.
bool AddSnail(TerrainItem* item, float x, float z) {
    const int kind = item->parm[0];
    if (kind >= NUM_SNAIL_QUESTS) return true;
    if (kind == 18 && gQuestCounters.sodaCanOpen) return true;
    ObjNode* snail =
        MakeSnail(kSnailSlot, x, z, kind, item->parm[2], item->parm[1], (item->flags & ITEM_FLAG_DONE) != 0);
    if (!snail) return false;
    snail->TerrainItemLink = item;
    return true;
}

ObjNode* MakeSnail(int16_t slot, float x, float z, int questKind, int rewardParm, int headingStep, bool hasShell) {
    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_SNAIL;
    def.animNum = 0;
    def.coord = {x, GetHighestSurfaceAtXZ(x, z, kSurfaceMask), z};
    def.flags = 0;
    def.slot = slot;
    def.moveCall = MoveSnail;
    // Headings come in eighths of a turn: step 2 is a quarter turn.
    def.rot = float(headingStep) * (PI / 4);
    def.scale = kSnailScale;
    ObjNode* snail = MakeNewSkeletonBaseData(&def);
    if (!snail) return nullptr;
    snail->Kind = questKind;
    RewardParm(snail) = rewardParm;
    snail->AnimEventFlags[kRewardedFlag] = 0;
    snail->Timer = 0;
    snail->Category = CATEGORY_SNAIL;
    snail->CType = kSnailCType;
    snail->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBoxRotated(snail, 0.8f, 1);

    // Only the shell quest with an unfinished item yields a bare snail, and only that one becomes
    // a trigger, as it alone waits for the player's touch.
    if (questKind != 0 || hasShell) {
        MakeShellOnSnail(snail);
    } else {
        snail->CType |= CTYPE_TRIGGER;
        snail->TouchCallback = DoSnailTrigger;
    }
    return snail;
}

void AttachShellToSnail(ObjNode* snail, ObjNode* shell) {
    // The joint's matrix already carries the snail's scale, so the shell's own scale is divided by
    // it. With both at 1.2 the ratio is 1.
    const float s = shell->Scale.x / snail->Scale.x;
    Matrix4x4 m, joint;
    SetMatrixScale(&m, s, s, s);
    m.value[12] = 0;
    // The offset is in the joint's space, since this matrix is applied before the joint's; the
    // shell therefore follows the animation and the snail's turns.
    m.value[13] = 45;
    m.value[14] = 5;
    FindJointFullMatrix(snail, 0, &joint);
    MatrixMultiply(&m, &joint, &shell->BaseTransformMatrix);
    SetObjectTransformMatrix(shell);
    // Coord is read back from the matrix so that code using the shell's position agrees with where
    // it is drawn.
    shell->Coord = {shell->BaseTransformMatrix.value[12], shell->BaseTransformMatrix.value[13],
                    shell->BaseTransformMatrix.value[14]};
}

// An out-of-range reward still counts as given: the snail crawls off empty.
void GiveSnailReward(ObjNode* snail) {
    // Callers may ask again each frame while the goal holds; without this test the timer would
    // restart and more rewards would drop.
    if (snail->AnimEventFlags[kRewardedFlag]) return;
    snail->Timer = SNAIL_CRAWL_SECONDS;
    snail->AnimEventFlags[kRewardedFlag] = 1;
    // Reward parameter 0 is POW kind 6. The test below rejects negative parameters as well as
    // those past the last kind.
    const int kind = RewardParm(snail) + SNAIL_REWARD_BASE_KIND;
    if (kind < SNAIL_REWARD_BASE_KIND || kind >= NUM_POW_KINDS) return;
    const Point3D where = {snail->Coord.x, snail->Coord.y + 20, snail->Coord.z};
    if (ObjNode* pow = MakePOW(kind, &where)) {
        pow->Rot.y = snail->Rot.y;
        RebuildObjectMatrix(pow);
    }
}

// Takes the shell out of the player's hands and fixes it on the snail. Nothing happens unless the
// player himself touches the snail while holding a shell, which also guarantees that the pointer
// is not null.
bool DoSnailTrigger(ObjNode* snail, ObjNode* mover, uint16_t) {
    ObjNode* shell = gPlayerStatus.heldObj;
    if (!HoldingShell() || mover != gPlayerStatus.objNode) return true;
    // Cleared before the throw, so that letting go finds no drop callback to run on a shell that
    // is about to be worn.
    shell->DropCallback = nullptr;
    PlayerThrowHeldObject(mover, shell);
    ChainShell(snail, shell);
    MarkItemDone(snail);
    // Dropping the trigger bit and the callback makes this a single event.
    snail->CType = CTYPE_MISC;
    snail->TouchCallback = nullptr;
    // From here the snail places the shell; its own movement, collision and item link would work
    // against that.
    shell->MoveCall = nullptr;
    shell->CType = 0;
    shell->TerrainItemLink = nullptr;
    DeleteShadow(shell);
    AttachShellToSnail(snail, shell);
    ShowHelp(gSnailQuests[0].success, snail);
    GiveSnailReward(snail);
    return true;
}

void DoShellQuest(ObjNode* snail, bool near) {
    // A chained shell means the quest is done, so the step only keeps the shell in place.
    // Otherwise the snail asks for it, but stays silent while the player is carrying one.
    if (ObjNode* shell = snail->ChainChild) {
        AttachShellToSnail(snail, shell);
        return;
    }
    if (near && !HoldingShell()) ShowHelp(gSnailQuests[0].help, snail);
}

// Uses its own range of 700 instead of the usual nearness. The hint follows the stage: no
// kindling, one to four pieces, five or more but unlit, then lit with at least 50 bees out. Lit
// with fewer bees out, the snail says nothing.
void DoHiveQuest(ObjNode* snail, bool) {
    const QuestCounters& q = gQuestCounters;
    const Point3D& p = gPlayerStatus.coord;
    if (CalcQuickDistance(snail->Coord.x, snail->Coord.z, p.x, p.z) >= kHiveDistance) return;
    if (q.numKindlingAtHive == 0)
        DisplayHelpMessage(45, 3, 1, &snail->Coord);
    else if (q.numKindlingAtHive < 5)
        DisplayHelpMessage(46, 2, 1, &snail->Coord);
    else if (!q.hiveLit)
        DisplayHelpMessage(47, 1, 1, &snail->Coord);
    else if (q.numBeesOut >= 50)
        DisplayHelpMessage(48, 1, 1, &snail->Coord);
}

void MoveSnail(ObjNode* snail) {
    if (snail->Timer > 0) Crawl(snail);
    // Read after the crawl, which may just have finished the quest.
    const int32_t kind = snail->Kind;
    if (kind >= 0 && kind < NUM_SNAIL_QUESTS) {
        const SnailQuest& quest = gSnailQuests[kind];
        const bool near = IsPlayerNearSnail(snail);
        if (quest.special) {
            quest.special(snail, near);
            // DoShellQuest has already placed the shell this frame.
            if (kind == 0) return;
        } else {
            DoTableQuest(snail, quest, near);
        }
    }
    if (ObjNode* shell = snail->ChainChild) AttachShellToSnail(snail, shell);
}

bool AddShell(TerrainItem* item, float x, float z) {
    ObjNode* shell = MakeCarryableObject(item, MODELGROUP_GLOBAL, kShellModel, x, z, kShellScale, kLooseShellSlot,
                                         gDistanceFadeStatusBits, MoveCarryable);
    if (!shell) return true;
    // On the ground itself, whatever stands there.
    shell->Coord.y = GetTerrainHeightAt(x, z) - kShellScale * gQV3DModelBBoxList[MODELGROUP_GLOBAL][kShellModel].min.y;
    // Taken after the height is corrected, so home is the resting place on the ground.
    shell->HomeCoord = shell->Coord;
    shell->Rot.y = RandomCarryableHeading();
    shell->Kind = CARRY_KIND_SHELL;
    shell->HoldOffset = {-15, -25, -34};
    shell->DropCallback = DropCarryable;
    shell->KickCallback = KickCarryable;
    shell->CType = CTYPE_PICKUP | CTYPE_KICKABLE | CTYPE_MISC;
    shell->CBits = CBITS_ALLSOLID;
    RebuildObjectMatrix(shell);
    MakeCollisionBoxFromBBoxRotated(shell, 1, 1);
    MakeObjectShadow(shell, 0, 2, 3, false);
    return true;
}

void RegisterSnailItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_SNAIL] = AddSnail;
    gTerrainItemAddRoutines[TERRAIN_ITEM_SHELL] = AddShell;
    gTerrainItemAddRoutines[TERRAIN_ITEM_SCARECROW] = AddScarecrow;
    gTerrainItemAddRoutines[TERRAIN_ITEM_MARBLE] = AddMarble;
    gTerrainItemAddRoutines[TERRAIN_ITEM_BOWLING_PINS] = AddBowlingPins;
    gTerrainItemAddRoutines[TERRAIN_ITEM_BERRY] = AddBerry;
}
