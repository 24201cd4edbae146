/*
 * Follows object nodes through their life: creation from a definition, the list sorted by slot,
 * the move pass, deletion, and the return of the record to the pool or heap. A deleted object
 * leaves the list and is marked at once, but its record waits in a queue until a flush, and
 * several tests look at that gap. Move routines log their nodes in gMoved and may delete or make
 * objects in the middle of a pass. List order is compared with a vector of the expected nodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "framework/core/guarded_alloc.h"
#include "framework/core/pool.h"
#include "framework/objects/shadows.h"
#include "object_fixture.h"
#include "support/fatal_condition.h"

namespace {

std::vector<ObjNode*> gMoved;
// Move routines receive only their own node, so the one to be deleted is passed here.
ObjNode* gVictim = nullptr;

void RecordMove(ObjNode* node) {
    gMoved.push_back(node);
}

// Logs first, so the node is on record before it is deleted.
void DeleteSelf(ObjNode* node) {
    gMoved.push_back(node);
    DeleteObject(node);
}

void DeleteVictim(ObjNode* node) {
    gMoved.push_back(node);
    DeleteObject(gVictim);
}

}  // namespace

class ObjectList : public ObjectManagerTest {
protected:
    // The log and the victim are globals and would otherwise carry over from the test before.
    void SetUp() override {
        ObjectManagerTest::SetUp();
        gMoved.clear();
        gVictim = nullptr;
    }
};

TEST_F(ObjectList, NewObjectTakesDefinitionAndDefaults) {
    NewObjectDefinition def = {};
    def.genre = CUSTOM_GENRE;
    def.group = 3;
    def.type = 7;
    def.slot = 42;
    def.coord = {1, 2, 3};
    // The detached bit is passed in on purpose: a new node is linked, so creation must strip it.
    // The spline bit sends the move routine to SplineMoveCall.
    def.flags = STATUS_BIT_ON_SPLINE | STATUS_BIT_DETACHED | STATUS_BIT_HIDDEN;
    def.moveCall = RecordMove;
    def.rot = 1.5f;
    def.scale = 0;
    ObjNode* node = MakeNewObject(&def);

    EXPECT_EQ(node->Slot, 42);
    EXPECT_EQ(node->Genre, CUSTOM_GENRE);
    EXPECT_EQ(node->Group, 3);
    EXPECT_EQ(node->Type, 7);
    EXPECT_EQ(node->SplineMoveCall, RecordMove);
    EXPECT_EQ(node->StatusBits, uint32_t(STATUS_BIT_ON_SPLINE | STATUS_BIT_HIDDEN));
    EXPECT_EQ(node->HomeCoord.z, 3);
    EXPECT_EQ(node->OldCoord.y, 2);
    EXPECT_FLOAT_EQ(node->Rot.y, 1.5f);
    // A scale of 0 would flatten the matrix, so creation replaces it with 0.0001.
    EXPECT_FLOAT_EQ(node->Scale.x, 0.0001f);
    EXPECT_FLOAT_EQ(node->Scale.z, 0.0001f);
    EXPECT_TRUE(node->BBox.isEmpty);
    EXPECT_EQ(node->Radius, 100);
    EXPECT_EQ(node->EffectChannel, -1);
    EXPECT_EQ(node->ParticleGroup, -1);
    EXPECT_EQ(node->SplineObjectIndex, -1);
    for (int16_t s : node->Sparkles) EXPECT_EQ(s, -1);
    EXPECT_EQ(node->ColorFilter.a, 1);
    // The first object in a fresh pool gets record 0.
    EXPECT_EQ(node->PoolIndex, 0);
    EXPECT_EQ(gNumObjectNodes, 1);

    ObjNode* custom = MakeCustomDrawObject(9, nullptr, RecordMove);
    EXPECT_EQ(custom->StatusBits, 0x2Cu);
    EXPECT_EQ(custom->Genre, CUSTOM_GENRE);
    EXPECT_EQ(custom->Scale.y, 1);
    // Without the spline bit the move routine must not end up in SplineMoveCall.
    EXPECT_EQ(custom->SplineMoveCall, nullptr);
}

// Nodes are sorted by slot, and a new one goes behind those with the same slot: after slots 5, 5
// and 3 the order is c, a, b. Both link directions and both ends of the list are checked.
TEST_F(ObjectList, KeepsSlotOrderAndCreationOrderWithinASlot) {
    ObjNode* a = MakeAt(5);
    ObjNode* b = MakeAt(5);
    ObjNode* c = MakeAt(3);
    EXPECT_EQ(ListOrder(), (std::vector<ObjNode*>{c, a, b}));
    ObjNode* d = MakeAt(9);
    ObjNode* e = MakeAt(4);
    EXPECT_EQ(ListOrder(), (std::vector<ObjNode*>{c, e, a, b, d}));
    EXPECT_EQ(c->PrevNode, nullptr);
    EXPECT_EQ(d->NextNode, nullptr);
    EXPECT_EQ(b->PrevNode, a);

    // A relinked node goes behind the others of its slot.
    UnlinkObjectFromList(a, false);
    EXPECT_TRUE(a->StatusBits & STATUS_BIT_DETACHED);
    EXPECT_EQ(a->NextNode, nullptr);
    EXPECT_EQ(ListOrder(), (std::vector<ObjNode*>{c, e, b, d}));
    LinkObjectIntoList(a, false);
    EXPECT_FALSE(a->StatusBits & STATUS_BIT_DETACHED);
    EXPECT_EQ(ListOrder(), (std::vector<ObjNode*>{c, e, b, a, d}));

    // Unlinking the head moves the head.
    UnlinkObjectFromList(c, false);
    EXPECT_EQ(gFirstNodePtr, e);
}

// Random makes, deletions and relinks against a plain model: a vector kept
// in slot order with ties in order of insertion.
TEST_F(ObjectList, SlotOrderMatchesModelUnderRandomUse) {
    // A fixed seed makes a failure repeat in the same way.
    std::mt19937 rng(7);
    std::vector<ObjNode*> model;
    auto insertIntoModel = [&model](ObjNode* n) {
        // upper_bound finds the place after all equal slots, which is the tie rule the list has to
        // follow.
        auto at = std::upper_bound(model.begin(), model.end(), n,
                                   [](const ObjNode* a, const ObjNode* b) { return a->Slot < b->Slot; });
        model.insert(at, n);
    };
    for (int step = 0; step < 3000; step++) {
        // Six rolls in ten make an object, two delete one and two relink one, so the list keeps
        // growing and the model rarely runs empty.
        uint32_t roll = rng() % 10;
        if (roll < 6 || model.empty()) {
            // Slots run from -5 to 34, which covers negative ones and gives many ties.
            ObjNode* n = MakeAt(int16_t(int(rng() % 40) - 5));
            insertIntoModel(n);
        } else if (roll < 8) {
            size_t pick = rng() % model.size();
            DeleteObject(model[pick]);
            model.erase(model.begin() + long(pick));
        } else {
            size_t pick = rng() % model.size();
            ObjNode* n = model[pick];
            UnlinkObjectFromList(n, false);
            model.erase(model.begin() + long(pick));
            LinkObjectIntoList(n, false);
            insertIntoModel(n);
        }
        if (step % 50 == 0) {
            ASSERT_EQ(ListOrder(), model);
            std::vector<ObjNode*> backward;
            ObjNode* tail = model.empty() ? nullptr : model.back();
            // Walking back from the model's last node checks the PrevNode links, which ListOrder
            // on its own could miss.
            for (ObjNode* n = tail; n; n = n->PrevNode) backward.push_back(n);
            ASSERT_EQ(backward, std::vector<ObjNode*>(model.rbegin(), model.rend()));
        }
    }
}

// With true, the call takes along the whole chain below the node and its shadow. The shadow comes
// back behind slot 20, so it is not placed next to its owner.
TEST_F(ObjectList, UnlinkAndLinkWithChainTakeChildAndShadow) {
    ObjNode* owner = MakeAt(10);
    ObjNode* child = MakeAt(11);
    ObjNode* grandChild = MakeAt(12);
    ObjNode* other = MakeAt(20);
    owner->ChainChild = child;
    child->ChainChild = grandChild;
    ObjNode* shadow = MakeObjectShadow(owner, 0, 1, 1, false);

    UnlinkObjectFromList(owner, true);
    EXPECT_EQ(ListOrder(), (std::vector<ObjNode*>{other}));
    LinkObjectIntoList(owner, true);
    EXPECT_EQ(ListOrder(), (std::vector<ObjNode*>{owner, child, grandChild, other, shadow}));

    // A chain that loops back on itself ends.
    grandChild->ChainChild = owner;
    UnlinkObjectFromList(owner, true);
    EXPECT_EQ(ListOrder(), (std::vector<ObjNode*>{other}));
    LinkObjectIntoList(child, true);
    EXPECT_EQ(ListOrder(), (std::vector<ObjNode*>{owner, child, grandChild, other, shadow}));
}

// A node deleted before its turn must not move, so when 1 deletes 2 the pass runs 0, 1, 3. One
// deleted after its turn is already in the log, and the pass must go on from the right neighbor
// even when the current node deletes itself.
TEST_F(ObjectList, MovePassSurvivesDeletions) {
    struct Case {
        const char* name;
        int deleterIndex;  // its move routine deletes...
        int victimIndex;   // ...this one (itself when equal)
        std::vector<int> expectedMoved;
    };
    const Case cases[] = {
        {"self", 1, 1, {0, 1, 2, 3}},
        {"next", 1, 2, {0, 1, 3}},
        {"previous", 2, 1, {0, 1, 2, 3}},
        {"last", 0, 3, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gMoved.clear();
        ObjNode* nodes[4];
        // Rising slots make the array index the same as the move order.
        for (int i = 0; i < 4; i++) nodes[i] = MakeAt(int16_t(10 + i), {0, 0, 0}, RecordMove);
        nodes[c.deleterIndex]->MoveCall = c.deleterIndex == c.victimIndex ? DeleteSelf : DeleteVictim;
        gVictim = nodes[c.victimIndex];
        int32_t before = gNumObjectNodes;

        MoveObjects();

        std::vector<ObjNode*> expected;
        for (int i : c.expectedMoved) expected.push_back(nodes[i]);
        EXPECT_EQ(gMoved, expected);
        EXPECT_EQ(gNumObjectNodes, before - 1);
        // The pass flushes the queue when it ends.
        EXPECT_EQ(gNumObjsInDeleteQueue, 0);
        // The record is back in the pool but not yet reused, so its deletion mark can still be
        // read.
        EXPECT_EQ(gVictim->CType, INVALID_NODE_FLAG);
        DeleteAllObjects();
    }
}

namespace {

std::vector<ObjNode*> gMadeDuringPass;

// Deletes every other object, then makes as many: none of the new records
// may be one that this pass deleted.
void DeleteAllOthersAndMake(ObjNode* self) {
    // Collected first, because DeleteObject unlinks the node and a walk along NextNode would lose
    // its place.
    std::vector<ObjNode*> others;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode) {
        if (n != self) others.push_back(n);
    }
    for (ObjNode* n : others) DeleteObject(n);
    for (size_t i = 0; i < others.size(); i++) {
        NewObjectDefinition def = {};
        def.genre = EVENT_GENRE;
        def.slot = 1000;
        def.scale = 1;
        gMadeDuringPass.push_back(MakeNewObject(&def));
    }
    // A reused record would have lost its deletion mark.
    for (ObjNode* n : others) ASSERT_EQ(n->CType, INVALID_NODE_FLAG);
    self->MoveCall = nullptr;
}

}  // namespace

TEST_F(ObjectList, DeleteQueueGrowsDuringAMovePassInsteadOfFlushing) {
    gMadeDuringPass.clear();
    MakeAt(1, {0, 0, 0}, DeleteAllOthersAndMake);
    std::vector<ObjNode*> doomed;
    // All of these are in slots 2 to 8, behind the deleter in slot 1, so it runs first. At 450
    // they go well past the 200 at which the queue flushes outside a pass.
    for (int i = 0; i < 450; i++) doomed.push_back(MakeAt(int16_t(2 + i % 7)));

    MoveObjects();

    for (ObjNode* made : gMadeDuringPass) {
        for (ObjNode* gone : doomed) ASSERT_NE(made, gone);
    }
    EXPECT_EQ(gNumObjsInDeleteQueue, 0);
    // The deleter and its 450 new objects remain; the deleted records were given back after the
    // pass.
    EXPECT_EQ(gNumObjectNodes, 451);
    EXPECT_EQ(gObjectPool->allocated, 451);
}

TEST_F(ObjectList, DeleteQueueFlushesAt200OutsideAPass) {
    std::vector<ObjNode*> nodes;
    for (int i = 0; i < 201; i++) nodes.push_back(MakeAt(5));
    for (int i = 0; i < 199; i++) DeleteObject(nodes[i]);
    EXPECT_EQ(gNumObjsInDeleteQueue, 199);
    // The count includes queued records, so 199 deletions do not lower it. The 200th triggers the
    // flush and leaves 201 - 200 = 1.
    EXPECT_EQ(gNumObjectNodes, 201);
    DeleteObject(nodes[199]);
    EXPECT_EQ(gNumObjsInDeleteQueue, 0);
    EXPECT_EQ(gNumObjectNodes, 1);

    // A move pass over an empty list leaves the queue alone.
    DeleteObject(nodes[200]);
    MoveObjects();
    EXPECT_EQ(gNumObjsInDeleteQueue, 1);
    FlushObjectDeleteQueue();
    EXPECT_TRUE(Pool_Empty(gObjectPool));
}

// gNumPointers counts heap blocks: it stays the same while the pool has records and rises by one
// for the first object beyond them. That object has PoolIndex -1 but gets the same defaults, and
// the flush gives its block back to the heap.
TEST_F(ObjectList, ObjectsPastThePoolComeFromTheHeap) {
    int32_t pointersBefore = gNumPointers;
    std::vector<ObjNode*> nodes;
    for (int i = 0; i < MAX_OBJECTS; i++) nodes.push_back(MakeAt(5));
    EXPECT_EQ(gNumPointers, pointersBefore);
    ObjNode* extra = MakeAt(5);
    EXPECT_EQ(extra->PoolIndex, -1);
    EXPECT_EQ(gNumObjectNodes, MAX_OBJECTS + 1);
    EXPECT_EQ(gNumPointers, pointersBefore + 1);
    EXPECT_EQ(extra->Radius, 100);

    DeleteObject(extra);
    FlushObjectDeleteQueue();
    EXPECT_EQ(gNumPointers, pointersBefore);

    // Once a pool record is free again it is used before the heap.
    DeleteObject(nodes[17]);
    FlushObjectDeleteQueue();
    ObjNode* again = MakeAt(5);
    // Record 17 is the only free one, so the new object has to get it.
    EXPECT_EQ(again->PoolIndex, 17);
}

// While paused, only the object with the pause bit moves. Otherwise both ordinary ones do, and the
// no-move and spline objects are passed over in either case.
TEST_F(ObjectList, PauseMovesOnlyObjectsThatMoveInPause) {
    ObjNode* normal = MakeAt(5, {0, 0, 0}, RecordMove);
    ObjNode* menu = MakeAt(6, {0, 0, 0}, RecordMove, STATUS_BIT_MOVE_IN_PAUSE);
    ObjNode* still = MakeAt(7, {0, 0, 0}, RecordMove, STATUS_BIT_NO_MOVE);
    ObjNode* spline = MakeAt(8, {0, 0, 0}, RecordMove, STATUS_BIT_ON_SPLINE);

    gGamePaused = true;
    MoveObjects();
    EXPECT_EQ(gMoved, (std::vector<ObjNode*>{menu}));

    gMoved.clear();
    gGamePaused = false;
    MoveObjects();
    EXPECT_EQ(gMoved, (std::vector<ObjNode*>{normal, menu}));
    (void)still;
    (void)spline;
}

TEST_F(ObjectList, MovePassSavesTheOldBoxFirst) {
    ObjNode* node = MakeAt(5, {10, 0, 0}, [](ObjNode* n) { n->Coord.x += 5; });
    node->NumCollisionBoxes = 1;
    node->CollisionBoxes[0].left = 7;
    MoveObjects();
    // Saved before the move routine runs; saved afterwards it would be 15.
    EXPECT_EQ(node->OldCoord.x, 10);
    EXPECT_EQ(node->CollisionBoxes[0].oldLeft, 7);
    EXPECT_EQ(node->Coord.x, 15);
}

TEST_F(ObjectList, DeletingAChildOrShadowClearsTheOwnersLink) {
    ObjNode* owner = MakeAt(10);
    ObjNode* child = MakeAt(11);
    owner->ChainChild = child;
    // The links are set in both directions, so that deleting the child can reach its owner.
    child->ChainParent = owner;
    ObjNode* shadow = MakeObjectShadow(owner, 0, 1, 1, false);
    EXPECT_EQ(owner->ShadowNode, shadow);

    DeleteObject(child);
    DeleteObject(shadow);
    EXPECT_EQ(owner->ChainChild, nullptr);
    EXPECT_EQ(owner->ShadowNode, nullptr);
    FlushObjectDeleteQueue();

    // Once the freed records come back as other objects, deleting the owner
    // must leave those alone.
    std::vector<ObjNode*> reused;
    // The pool chooses which record to hand out, so objects are made until both freed ones have
    // come back.
    while (reused.size() < 2) {
        ObjNode* n = MakeAt(12);
        if (n == child || n == shadow) reused.push_back(n);
    }
    DeleteObject(owner);
    // A link left in the owner would now delete an unrelated object that lives in the same record.
    for (ObjNode* n : reused) EXPECT_NE(n->CType, INVALID_NODE_FLAG);
}

std::vector<ObjNode*> gWatched;
std::vector<uint32_t> gWatchedCType;
// Copies CType at the moment of the call, because reading it later could not show whether the mark
// came before the watchers.
void Watch(ObjNode* theNode) {
    gWatched.push_back(theNode);
    gWatchedCType.push_back(theNode->CType);
}

TEST_F(ObjectList, DeletionWatchersHearEachDeletionOnceWithTheRecordStillThere) {
    AddObjectDeletionWatcher(Watch);
    AddObjectDeletionWatcher(Watch);  // registered once
    gWatched.clear();
    gWatchedCType.clear();
    ObjNode* parent = MakeAt(100);
    ObjNode* child = MakeAt(101);
    parent->ChainChild = child;
    child->ChainParent = parent;
    DeleteObject(parent);
    DeleteObject(parent);  // a double delete tells nobody
    // One call for the parent and then one for its child. Had the second registration counted
    // there would be four.
    ASSERT_EQ(gWatched.size(), 2u);
    EXPECT_EQ(gWatched[0], parent);
    EXPECT_EQ(gWatched[1], child);
    // Marked deleted before the watchers run, so they can tell it from a live one.
    EXPECT_EQ(gWatchedCType[0], INVALID_NODE_FLAG);
    gWatched.clear();
}

// Each node must be marked before the chain is followed, so that coming back to it stops the walk.
// Queuing one twice would hand its record back twice.
TEST_F(ObjectList, ChainCycleIsDeletedOnce) {
    ObjNode* a = MakeAt(10);
    ObjNode* b = MakeAt(11);
    a->ChainChild = b;
    b->ChainChild = a;
    DeleteObject(a);
    EXPECT_EQ(a->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(b->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(gNumObjsInDeleteQueue, 2);
    FlushObjectDeleteQueue();
    EXPECT_TRUE(Pool_Empty(gObjectPool));
}

// More than 200 deletions flush the queue along the way, and the remainder must be flushed at the
// end. The shadow has to go as well.
TEST_F(ObjectList, DeleteAllEmptiesListQueueAndPool) {
    for (int i = 0; i < 300; i++) MakeAt(int16_t(i % 13));
    ObjNode* owner = MakeAt(3);
    MakeObjectShadow(owner, 0, 1, 1, true);
    DeleteAllObjects();
    EXPECT_EQ(gFirstNodePtr, nullptr);
    EXPECT_EQ(gNumObjectNodes, 0);
    EXPECT_EQ(gNumObjsInDeleteQueue, 0);
    EXPECT_TRUE(Pool_Empty(gObjectPool));
}

TEST_F(ObjectList, ManagerLifecycleChecks) {
    // The fixture has already started the manager, so a second start is an error.
    EXPECT_FATAL_CONDITION(InitObjectManager(), "!gObjectPool");

    // A detached object left behind is a leak the teardown reports.
    ObjNode* lost = MakeAt(3);
    // DeleteAllObjects cannot reach a node outside the list, so its record keeps the pool from
    // being empty.
    UnlinkObjectFromList(lost, false);
    EXPECT_FATAL_CONDITION(DeleteAllObjects(), "Pool_Empty(gObjectPool)");

    DisposeObjectManager();
    EXPECT_FATAL_CONDITION(DeleteAllObjects(), "gObjectPool");
    DisposeObjectManager();  // nothing to free: no second fatal at shut-down
    // Leaves the manager running, as it was when the test began.
    InitObjectManager();
}
