// The table of loaded skeleton types and their local mesh copies.
#include "engine/render/skeleton_types.h"
#include "framework/core/alerts.h"
#include "framework/core/alloc_2d_array.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/pool.h"
#include "engine/render/skeleton_file.h"

// A null entry means that the type is not loaded.
SkeletonDefinition* gSkeletonTypeDefs[MAX_SKELETON_TYPES];
// One row per type and one column per mesh; gNumLocalTriMeshesOfSkelType tells how many entries of
// a row are in use.
MOVertexArrayData** gLocalTriMeshesOfSkelType = nullptr;
int16_t gNumLocalTriMeshesOfSkelType[MAX_SKELETON_TYPES];
SkeletonDefinition* gCurrentSkeleton = nullptr;
Pool* gSkeletonObjDataPool = nullptr;

// Must run before the first LoadASkeleton, which refuses to work without the mesh table.
void InitSkeletonManager() {
    BuildAccelerationCurve();
    for (auto& def : gSkeletonTypeDefs) def = nullptr;
    for (auto& n : gNumLocalTriMeshesOfSkelType) n = 0;
    GAME_ASSERT(!gLocalTriMeshesOfSkelType);
    gLocalTriMeshesOfSkelType = Alloc_2d_array<MOVertexArrayData>(MAX_SKELETON_TYPES, MAX_DECOMPOSED_TRIMESHES);
    gSkeletonObjDataPool = Pool_New(MAX_SKELETON_OBJS);
}

void DisposeSkeletonManager() {
    if (gSkeletonObjDataPool) Pool_Free(gSkeletonObjDataPool);
    gSkeletonObjDataPool = nullptr;
    // Comes before the table itself is freed, since the mesh copies are reached through it. No
    // type is -1, so none is skipped.
    if (gLocalTriMeshesOfSkelType) FreeAllSkeletonFiles(-1);
    Free_2d_array(gLocalTriMeshesOfSkelType);
}

namespace {

void FreeLocalMeshes(int type) {
    for (int i = 0; i < gNumLocalTriMeshesOfSkelType[type]; i++)
        MO_FreeVertexArrayData(&gLocalTriMeshesOfSkelType[type][i]);
    // With the count at 0 a second call frees nothing twice.
    gNumLocalTriMeshesOfSkelType[type] = 0;
}

void FreeIfSet(void* p) {
    if (p) SafeDisposePtr(p);
}

}  // namespace

// The definition is read from file only once and then kept, while the local mesh copies are made
// anew at each call.
void LoadASkeleton(int type) {
    if (type < 0 || type >= MAX_SKELETON_TYPES) ShowFatalAlert("LoadASkeleton: MAX_SKELETON_TYPES exceeded!");
    GAME_ASSERT(gLocalTriMeshesOfSkelType);
    if (!gSkeletonTypeDefs[type]) gSkeletonTypeDefs[type] = LoadSkeletonFile(type);

    // A second load makes fresh copies; the old ones would otherwise leak.
    FreeLocalMeshes(type);
    const SkeletonDefinition* skeleton = gSkeletonTypeDefs[type];
    gNumLocalTriMeshesOfSkelType[type] = int16_t(skeleton->numDecomposedTriMeshes);
    for (int i = 0; i < skeleton->numDecomposedTriMeshes; i++)
        MO_DuplicateVertexArrayData(&skeleton->decomposedTriMeshes[i], &gLocalTriMeshesOfSkelType[type][i]);
}

// Works on a half-read definition as long as it started out zeroed: blocks not yet allocated are
// null and are passed over.
void DisposeSkeletonDefinition(SkeletonDefinition* skeleton) {
    if (skeleton->Bones) {
        // The bones own their lists, so these go before the array that points to them.
        for (int b = 0; b < skeleton->numBones; b++) {
            FreeIfSet(skeleton->Bones[b].pointList);
            FreeIfSet(skeleton->Bones[b].normalList);
        }
        SafeDisposePtr(skeleton->Bones);
    }
    FreeIfSet(skeleton->NumAnimEvents);
    Free_2d_array(skeleton->animEvents);
    // Goes through all MAX_JOINTS headers, not just the first numBones.
    for (JointKeyFrameHeader& joint : skeleton->JointKeyframes) Free_2d_array(joint.keyFrames);
    FreeIfSet(skeleton->decomposedPointList);
    FreeIfSet(skeleton->decomposedNormalsList);
    SafeDisposePtr(skeleton);
}

// A type that is not loaded is passed over quietly, which lets FreeAllSkeletonFiles try each type
// in turn.
void FreeSkeletonFile(int type) {
    GAME_ASSERT(type >= 0 && type < MAX_SKELETON_TYPES);
    if (!gSkeletonTypeDefs[type]) return;
    if (gLocalTriMeshesOfSkelType) FreeLocalMeshes(type);
    DisposeSkeletonDefinition(gSkeletonTypeDefs[type]);
    // The empty slot makes the next LoadASkeleton read the file again.
    gSkeletonTypeDefs[type] = nullptr;
}

// Keeps skipType loaded; a value that is no type, such as -1, frees them all.
void FreeAllSkeletonFiles(int skipType) {
    for (int type = 0; type < MAX_SKELETON_TYPES; type++)
        if (type != skipType) FreeSkeletonFile(type);
}

// numAnims and numBones must be set before the call. The keyframe tables are not made here,
// because ReadKeyframes needs the keyframe counts to size them.
void AllocSkeletonDefinitionMemory(SkeletonDefinition* skeleton) {
    const int numAnims = skeleton->numAnims;
    skeleton->NumAnimEvents = static_cast<uint8_t*>(AllocPtrClear(numAnims));
    GAME_ASSERT(skeleton->NumAnimEvents);
    skeleton->animEvents = Alloc_2d_array<AnimEvent>(numAnims, MAX_ANIMEVENTS);
    skeleton->Bones = static_cast<BoneDefinition*>(AllocPtrClear(int32_t(sizeof(BoneDefinition)) * skeleton->numBones));
    GAME_ASSERT(skeleton->Bones);
    // Not cleared: the decomposition fills each entry before counting it, and
    // nothing reads past the counts, so pages beyond them are never touched.
    skeleton->decomposedPointList =
        static_cast<DecomposedPoint*>(AllocPtr(int32_t(sizeof(DecomposedPoint)) * MAX_DECOMPOSED_POINTS));
    GAME_ASSERT(skeleton->decomposedPointList);
    skeleton->decomposedNormalsList =
        static_cast<Vector3D*>(AllocPtr(int32_t(sizeof(Vector3D)) * MAX_DECOMPOSED_NORMALS));
    GAME_ASSERT(skeleton->decomposedNormalsList);
}
