#include "framework/objects.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/render/metaobjects.h"
#include "framework/objects/skeleton.h"
#include "framework/core/alerts.h"
#include "framework/objects/collision_boxes.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/pool.h"
#include "framework/objects/sound_effects.h"

NewObjectDefinition gNewObjectDefinition;

ObjNode* gFirstNodePtr = nullptr;
Pool* gObjectPool = nullptr;
int32_t gNumObjectNodes = 0;
int32_t gNumObjsInDeleteQueue = 0;
void (*gDeleteSparkleRoutine)(int16_t sparkle) = nullptr;
void (*gObjectWorldLinksRoutine)(ObjNode* theNode) = nullptr;
void (*gClearWorldObjectsRoutine)() = nullptr;
ObjNode* gCurrentNode = nullptr;
ObjNode* gNextNode = nullptr;
Point3D gMoveCoord;
Vector3D gMoveDelta;
bool gGamePaused = false;
uint32_t gCollisionFrame = 0;

float gAutoFadeStartDist = 0;
float gAutoFadeEndDist = 0;
uint32_t gDistanceFadeStatusBits = 0;

namespace {

ObjNode gObjectArray[MAX_OBJECTS];

// Deleted nodes wait here until the flush. During a move pass the queue grows
// past its usual 200 instead of flushing, so no node deleted in the pass is
// handed out again while move routines may still hold it.
std::vector<ObjNode*> gDeleteQueue;
bool gInMovePass = false;

// The list's last node, so nodes of high slots (shadows, effects, overlays)
// are placed from the end instead of after a walk over the whole list.
ObjNode* gLastNodePtr = nullptr;

void LinkAfter(ObjNode* theNode, ObjNode* prev) {
    theNode->PrevNode = prev;
    theNode->NextNode = prev ? prev->NextNode : gFirstNodePtr;
    if (theNode->NextNode) theNode->NextNode->PrevNode = theNode;
    else gLastNodePtr = theNode;
    if (prev) prev->NextNode = theNode;
    else gFirstNodePtr = theNode;
}

void InsertNodeBySlot(ObjNode* theNode) {
    // Behind the last node of equal or lower slot, so equal slots keep
    // creation order. Walk from whichever end is nearer in slot.
    int16_t slot = theNode->Slot;
    ObjNode* prev;
    if (!gFirstNodePtr || slot < gFirstNodePtr->Slot) {
        prev = nullptr;
    } else if (slot >= gLastNodePtr->Slot) {
        prev = gLastNodePtr;
    } else if (slot - gFirstNodePtr->Slot < gLastNodePtr->Slot - slot) {
        prev = gFirstNodePtr;
        while (prev->NextNode->Slot <= slot) prev = prev->NextNode;
    } else {
        prev = gLastNodePtr;
        while (prev->Slot > slot) prev = prev->PrevNode;
    }
    LinkAfter(theNode, prev);
    theNode->StatusBits &= ~STATUS_BIT_DETACHED;
}

void RemoveNodeFromList(ObjNode* theNode) {
    if (theNode == gNextNode) gNextNode = theNode->NextNode;
    if (theNode->PrevNode) theNode->PrevNode->NextNode = theNode->NextNode;
    else gFirstNodePtr = theNode->NextNode;
    if (theNode->NextNode) theNode->NextNode->PrevNode = theNode->PrevNode;
    else gLastNodePtr = theNode->PrevNode;
    theNode->PrevNode = nullptr;
    theNode->NextNode = nullptr;
    theNode->StatusBits |= STATUS_BIT_DETACHED;
}

bool IsInList(const ObjNode* theNode) {
    return !(theNode->StatusBits & STATUS_BIT_DETACHED);
}

// An owner must not keep pointing at a child that is gone: its record comes
// back from the pool as some other object after the flush.
void ClearOwnerLinks(ObjNode* theNode) {
    ObjNode* owner = theNode->ChainParent;
    if (!owner) return;
    if (owner->ChainChild == theNode) owner->ChainChild = nullptr;
    if (owner->ShadowNode == theNode) owner->ShadowNode = nullptr;
}

ObjectDeletedCall gDeletionWatchers[MAX_DELETION_WATCHERS];
int gNumDeletionWatchers = 0;

// A chain can be no longer than the live nodes; a longer walk is a loop.
int32_t MaxChainLength() {
    return gNumObjectNodes + 1;
}

}  // namespace

void AddObjectDeletionWatcher(ObjectDeletedCall call) {
    for (int i = 0; i < gNumDeletionWatchers; i++)
        if (gDeletionWatchers[i] == call) return;
    GAME_ASSERT(gNumDeletionWatchers < MAX_DELETION_WATCHERS);
    gDeletionWatchers[gNumDeletionWatchers++] = call;
}

void InitObjectManager() {
    GAME_ASSERT(!gObjectPool);
    gFirstNodePtr = nullptr;
    gLastNodePtr = nullptr;
    gCurrentNode = nullptr;
    gNextNode = nullptr;
    gNumObjectNodes = 0;
    gDeleteQueue.clear();
    gDeleteQueue.reserve(OBJ_DEL_Q_SIZE);
    gNumObjsInDeleteQueue = 0;
    gInMovePass = false;
    gObjectPool = Pool_New(MAX_OBJECTS);
    // The pools hand out their least recently freed slot, so a screen that
    // makes and deletes objects (the main menu's critters) walks the whole
    // tables. Writing them once here commits their pages now, instead of a
    // page more every few objects for as long as the screen is left idle.
    std::memset(static_cast<void*>(gObjectArray), 0, sizeof(gObjectArray));
    std::memset(static_cast<void*>(gSkeletonObjData), 0, sizeof(gSkeletonObjData));
}

ObjNode* MakeNewObject(NewObjectDefinition* newObjDef) {
    GAME_ASSERT(gObjectPool);

    ObjNode* newNode;
    int32_t poolIndex = Pool_AllocateIndex(gObjectPool);
    if (poolIndex < 0) {
        newNode = static_cast<ObjNode*>(AllocPtrClear(int32_t(sizeof(ObjNode))));
        SDL_Log("ObjNode pool full (%d). Allocating ObjNode on heap.\n", MAX_OBJECTS);
    } else {
        newNode = &gObjectArray[poolIndex];
        std::memset(static_cast<void*>(newNode), 0, sizeof(ObjNode));
    }
    newNode->PoolIndex = poolIndex;

    newNode->Slot = newObjDef->slot;
    newNode->Type = newObjDef->type;
    newNode->Group = newObjDef->group;
    newNode->Genre = newObjDef->genre;
    newNode->MoveCall = newObjDef->moveCall;
    newNode->CustomDraw = newObjDef->drawCall;
    newNode->SplineMoveCall = (newObjDef->flags & STATUS_BIT_ON_SPLINE) ? newObjDef->moveCall : nullptr;
    newNode->Coord = newObjDef->coord;
    newNode->OldCoord = newObjDef->coord;
    newNode->HomeCoord = newObjDef->coord;
    newNode->StatusBits = newObjDef->flags;
    newNode->Rot.y = newObjDef->rot;
    float scale = newObjDef->scale == 0.0f ? 0.0001f : newObjDef->scale;
    newNode->Scale = {scale, scale, scale};

    for (int16_t& sparkle : newNode->Sparkles) sparkle = -1;
    newNode->BBox.isEmpty = 1;
    newNode->Radius = 100;
    newNode->EffectChannel = -1;
    newNode->ParticleGroup = -1;
    newNode->SplineObjectIndex = -1;
    newNode->ColorFilter = {1, 1, 1, 1};

    InsertNodeBySlot(newNode);
    gNumObjectNodes++;
    return newNode;
}

ObjNode* MakeCustomDrawObject(int16_t slot, ObjNodeCall drawCall, ObjNodeCall moveCall) {
    NewObjectDefinition def = {};
    def.genre = CUSTOM_GENRE;
    def.flags = STATUS_BIT_NO_CULL | STATUS_BIT_NO_COLLISION | STATUS_BIT_ALWAYS_ACTIVE;
    def.slot = slot;
    def.moveCall = moveCall;
    def.drawCall = drawCall;
    def.scale = 1;
    return MakeNewObject(&def);
}

void DeleteObject(ObjNode* theNode) {
    if (!theNode) return;
    if (theNode->CType == INVALID_NODE_FLAG) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Attempted to double delete object");
        return;
    }

    // Marked first: a chain that leads back here stops at this node.
    theNode->CType = INVALID_NODE_FLAG;
    ClearOwnerLinks(theNode);
    for (int i = 0; i < gNumDeletionWatchers; i++) gDeletionWatchers[i](theNode);

    if (theNode->ChainChild && theNode->ChainChild->CType != INVALID_NODE_FLAG) DeleteObject(theNode->ChainChild);
    if (theNode->ShadowNode && theNode->ShadowNode->CType != INVALID_NODE_FLAG) DeleteObject(theNode->ShadowNode);

    if (theNode->Genre == SKELETON_GENRE && theNode->Skeleton) {
        FreeSkeletonBaseData(theNode->Skeleton);
        theNode->Skeleton = nullptr;
    }
    if (theNode->Genre == SPRITE_GENRE && theNode->SpriteObject) {
        MO_DisposeObjectReference(theNode->SpriteObject);
        theNode->SpriteObject = nullptr;
    }

    for (int16_t& sparkle : theNode->Sparkles) {
        if (sparkle != -1) {
            if (gDeleteSparkleRoutine) gDeleteSparkleRoutine(sparkle);
            sparkle = -1;
        }
    }
    StopEffectChannel(&theNode->EffectChannel);

    DisposeBaseGroup(theNode);

    if (IsInList(theNode)) {
        RemoveNodeFromList(theNode);
        GAME_ASSERT(theNode != gFirstNodePtr);
    }

    if (gObjectWorldLinksRoutine) gObjectWorldLinksRoutine(theNode);

    gDeleteQueue.push_back(theNode);
    gNumObjsInDeleteQueue = int32_t(gDeleteQueue.size());
    if (gNumObjsInDeleteQueue >= OBJ_DEL_Q_SIZE && !gInMovePass) {
        FlushObjectDeleteQueue();
        GAME_ASSERT(gNumObjsInDeleteQueue == 0);
    }
}

void FlushObjectDeleteQueue() {
    if (!gDeleteQueue.empty()) gCollisionFrame++;
    for (ObjNode* node : gDeleteQueue) {
        if (node->PoolIndex >= 0) Pool_ReleaseIndex(gObjectPool, node->PoolIndex);
        else SafeDisposePtr(node);
    }
    gNumObjectNodes -= int32_t(gDeleteQueue.size());
    gDeleteQueue.clear();
    gNumObjsInDeleteQueue = 0;
}

void DeleteAllObjects() {
    GAME_ASSERT_MESSAGE(gObjectPool, "gObjectPool");
    if (gClearWorldObjectsRoutine) gClearWorldObjectsRoutine();
    while (gFirstNodePtr) DeleteObject(gFirstNodePtr);
    FlushObjectDeleteQueue();
    GAME_ASSERT(gNumObjsInDeleteQueue == 0);
    GAME_ASSERT(Pool_Empty(gObjectPool));
}

void DisposeObjectManager() {
    // Shut-down also runs after a fatal alert, possibly before the manager
    // was made or with its state broken; a second fatal here would only
    // re-enter the shut-down, so this one frees what exists and asks nothing.
    if (!gObjectPool) return;
    if (gClearWorldObjectsRoutine) gClearWorldObjectsRoutine();
    while (gFirstNodePtr) {
        ObjNode* head = gFirstNodePtr;
        DeleteObject(head);
        if (gFirstNodePtr == head) gFirstNodePtr = head->NextNode;
    }
    FlushObjectDeleteQueue();
    gFirstNodePtr = nullptr;
    gLastNodePtr = nullptr;
    gInMovePass = false;
    gCurrentNode = nullptr;
    gNextNode = nullptr;
    Pool_Free(gObjectPool);
    gObjectPool = nullptr;
}

void UnlinkObjectFromList(ObjNode* theNode, bool withChain) {
    int32_t steps = MaxChainLength();
    for (ObjNode* node = theNode; node && steps-- > 0; node = node->ChainChild) {
        if (IsInList(node)) RemoveNodeFromList(node);
        if (!withChain) return;
        if (node->ShadowNode && IsInList(node->ShadowNode)) RemoveNodeFromList(node->ShadowNode);
    }
}

void LinkObjectIntoList(ObjNode* theNode, bool withChain) {
    int32_t steps = MaxChainLength();
    for (ObjNode* node = theNode; node && steps-- > 0; node = node->ChainChild) {
        if (node->CType == INVALID_NODE_FLAG) return;
        if (!IsInList(node)) InsertNodeBySlot(node);
        if (!withChain) return;
        ObjNode* shadow = node->ShadowNode;
        if (shadow && shadow->CType != INVALID_NODE_FLAG && !IsInList(shadow)) InsertNodeBySlot(shadow);
    }
}

void MoveObjects() {
    if (!gFirstNodePtr) return;

    gInMovePass = true;
    gCollisionFrame++;
    for (ObjNode* thisNode = gFirstNodePtr; thisNode; thisNode = gNextNode) {
        GAME_ASSERT(thisNode->CType != INVALID_NODE_FLAG);
        gCurrentNode = thisNode;
        gNextNode = thisNode->NextNode;

        if (gGamePaused && !(thisNode->StatusBits & STATUS_BIT_MOVE_IN_PAUSE)) continue;

        UpdateSkeletonAnimation(thisNode);
        if (thisNode->CType == INVALID_NODE_FLAG) continue;
        if (!(thisNode->StatusBits & (STATUS_BIT_NO_MOVE | STATUS_BIT_ON_SPLINE)) && thisNode->MoveCall) {
            SaveOldCollisionBoxes(thisNode);
            thisNode->MoveCall(thisNode);
        }
    }
    gCurrentNode = nullptr;
    gNextNode = nullptr;
    gInMovePass = false;

    FlushObjectDeleteQueue();
}

void FetchObjectCoordAndDelta(ObjNode* theNode) {
    gMoveCoord = theNode->Coord;
    gMoveDelta = theNode->Delta;
}
