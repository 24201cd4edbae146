// Skeleton objects: their pooled records, joint matrices, skinning of the
// type's shared meshes and drawing.
#include <cmath>

#include "engine/render/math3d.h"
#include "framework/objects/skeleton.h"
#include "framework/core/alerts.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "framework/core/pool.h"

// A record's index here is also its index in gSkeletonObjDataPool; FreeSkeletonBaseData depends on
// this to get the pool index back from a pointer.
SkeletonObjectData gSkeletonObjData[MAX_SKELETON_OBJS];

namespace {

// Scratch space for one skinning pass, indexed by decomposed normal number and overwritten by the
// next object. A point may only refer to normals that its own joint, or one visited earlier, has
// already written.
Vector3D gSkinnedNormals[MAX_DECOMPOSED_NORMALS];

// Multiplies a row vector by the upper 3x3 part, so translation does not move the normal. The
// result is not normalized: a matrix that scales by 2 gives a normal of length 2.
void TransformNormal3x3(const Vector3D& n, const Matrix4x4& m, Vector3D* out) {
    const float* v = m.value;
    *out = {n.x * v[0] + n.y * v[4] + n.z * v[8], n.x * v[1] + n.y * v[5] + n.z * v[9],
            n.x * v[2] + n.y * v[6] + n.z * v[10]};
}

// Skins what is attached to one joint, then goes down to its children, so each parent's matrix is
// complete before a child needs it. Joint 0 is given the object's base transform as parentMatrix,
// which puts the skinned points in world space.
void UpdateJointTransformsRecursive(ObjNode* theNode, int joint, const Matrix4x4& parentMatrix) {
    const SkeletonObjectData* data = theNode->Skeleton;
    const SkeletonDefinition* skeleton = data->skeleton;
    MOVertexArrayData* localMeshes = gLocalTriMeshesOfSkelType[theNode->Type];
    const int numLocal = gNumLocalTriMeshesOfSkelType[theNode->Type];
    const BoneDefinition& bone = skeleton->Bones[joint];

    Matrix4x4 running;
    MatrixMultiply(&data->jointMatrices[joint], &parentMatrix, &running);

    // Normals go first because the point loop below copies them from gSkinnedNormals.
    for (int k = 0; k < bone.numNormalsAttachedToBone; k++) {
        const int n = bone.normalList[k];
        TransformNormal3x3(skeleton->decomposedNormalsList[n], running, &gSkinnedNormals[n]);
    }

    for (int k = 0; k < bone.numPointsAttachedToBone; k++) {
        const DecomposedPoint& p = skeleton->decomposedPointList[bone.pointList[k]];
        Point3D skinned;
        TransformPoint3D(&p.realPoint, &running, &skinned);
        BoundingBox& box = theNode->BBox;
        box.min.x = std::fmin(box.min.x, skinned.x);
        box.min.y = std::fmin(box.min.y, skinned.y);
        box.min.z = std::fmin(box.min.z, skinned.z);
        box.max.x = std::fmax(box.max.x, skinned.x);
        box.max.y = std::fmax(box.max.y, skinned.y);
        box.max.z = std::fmax(box.max.z, skinned.z);
        // One decomposed point can stand for several mesh vertices, so it is transformed once and
        // copied to each. References to meshes past the local count are skipped, though the point
        // has already widened the bounding box.
        for (int r = 0; r < p.numRefs; r++) {
            if (p.whichMesh[r] >= numLocal) continue;
            MOVertexArrayData& mesh = localMeshes[p.whichMesh[r]];
            const int v = p.whichPoint[r];
            mesh.points[v] = skinned;
            if (mesh.normals) mesh.normals[v] = gSkinnedNormals[p.whichNormal[r]];
        }
    }

    for (int c = 0; c < skeleton->childCount[joint]; c++)
        UpdateJointTransformsRecursive(theNode, skeleton->children[joint][c], running);
}

}  // namespace

// Creates the node, attaches a pooled record and gives it a first pose, so the object has valid
// geometry, bounds and Radius when it is returned. Returns null when no node could be made; a full
// pool trips the assert.
ObjNode* MakeNewSkeletonBaseData(NewObjectDefinition* newObjDef) {
    newObjDef->genre = SKELETON_GENRE;
    ObjNode* newNode = MakeNewObject(newObjDef);
    if (!newNode) return nullptr;

    const int type = newObjDef->type;
    if (type >= MAX_SKELETON_TYPES || !gSkeletonTypeDefs[type])
        ShowFatalAlert("MakeNewSkeletonBaseData: Skeleton data %d isn't loaded!", type);
    const int32_t pooledIndex = Pool_AllocateIndex(gSkeletonObjDataPool);
    GAME_ASSERT(pooledIndex >= 0);
    // Pool slots are reused, so the record is reset before it is filled in, or it would inherit
    // the previous owner's anim state.
    SkeletonObjectData* skeletonData = &gSkeletonObjData[pooledIndex];
    *skeletonData = SkeletonObjectData{};
    skeletonData->skeleton = gSkeletonTypeDefs[type];
    skeletonData->animSpeed = 1;
    newNode->Skeleton = skeletonData;

    // The order matters: skinning needs the base matrix and the joint matrices, the pose needs an
    // anim, and Radius needs the box that skinning fills. The update also advances the new anim by
    // one frame.
    RebuildObjectMatrix(newNode);
    SetSkeletonAnim(skeletonData, newObjDef->animNum);
    UpdateSkeletonAnimation(newNode);
    UpdateSkinnedGeometry(newNode);
    // The box is relative to Coord by now, so a min.z of -40 gives a Radius of 40.
    newNode->Radius = std::fabs(newNode->BBox.min.z);
    return newNode;
}

// Returns the record to the pool; null is ignored. The asserts catch a pointer from outside the
// array and a record released twice. The node's own Skeleton pointer is not cleared here.
void FreeSkeletonBaseData(SkeletonObjectData* data) {
    if (!data) return;
    const int32_t pooledIndex = int32_t(data - gSkeletonObjData);
    GAME_ASSERT(pooledIndex >= 0);
    GAME_ASSERT(pooledIndex < MAX_SKELETON_OBJS);
    GAME_ASSERT(Pool_IsUsed(gSkeletonObjDataPool, pooledIndex));
    Pool_ReleaseIndex(gSkeletonObjDataPool, pooledIndex);
}

// Builds the joint-to-world matrix by walking up from the joint to the base and then applying the
// object's transform. It multiplies in the same order as the skinning recursion, so points found
// this way agree with the drawn mesh. Without a skeleton the result is just a move to Coord.
// MatrixMultiply has to allow its result to be one of its inputs.
void FindJointFullMatrix(ObjNode* theNode, int joint, Matrix4x4* out) {
    const SkeletonObjectData* data = theNode->Skeleton;
    if (!data) {
        SetMatrixTranslate(out, theNode->Coord.x, theNode->Coord.y, theNode->Coord.z);
        return;
    }
    const SkeletonDefinition* skeleton = data->skeleton;
    if (joint < 0 || joint >= skeleton->numBones) ShowFatalAlert("FindJointFullMatrix: illegal jointNum!");
    *out = data->jointMatrices[joint];
    // The reader refuses parent loops, so the chain ends within numBones steps.
    for (int parent = skeleton->Bones[joint].parentBone, steps = 0; parent >= 0 && steps < skeleton->numBones;
         parent = skeleton->Bones[parent].parentBone, steps++)
        MatrixMultiply(out, &data->jointMatrices[parent], out);
    MatrixMultiply(out, &theNode->BaseTransformMatrix, out);
}

void FindCoordOfJoint(ObjNode* theNode, int joint, Point3D* out) {
    const Point3D origin = {0, 0, 0};
    FindCoordOnJoint(theNode, joint, &origin, out);
}

// The offset is in the joint's own space, so it turns and moves with the joint.
void FindCoordOnJoint(ObjNode* theNode, int joint, const Point3D* offset, Point3D* out) {
    Matrix4x4 m;
    FindJointFullMatrix(theNode, joint, &m);
    TransformPoint3D(offset, &m, out);
}

// Rewrites the type's shared meshes with this object's pose and rebuilds its BBox. Invalid nodes
// and nodes without a skeleton are left untouched.
void UpdateSkinnedGeometry(ObjNode* theNode) {
    if (theNode->CType == INVALID_NODE_FLAG || !theNode->Skeleton) return;
    const SkeletonDefinition* skeleton = theNode->Skeleton->skeleton;
    gCurrentSkeleton = theNode->Skeleton->skeleton;
    if (!skeleton) ShowFatalAlert("UpdateSkinnedGeometry: gCurrentSkeleton is invalid!");

    // Starts inside out, so the first skinned point replaces both corners.
    theNode->BBox.min = {10000000, 10000000, 10000000};
    theNode->BBox.max = {-10000000, -10000000, -10000000};
    // The recursion starts at joint 0 and only goes down, so joints above it would never be
    // skinned.
    if (skeleton->Bones[0].parentBone != -1) ShowFatalAlert("UpdateSkinnedGeometry: joint 0 isnt base - fix code Torvin!");

    UpdateJointTransformsRecursive(theNode, 0, theNode->BaseTransformMatrix);

    // Mesh points stay in world space, but the box is kept relative to Coord: with Coord.x at 100,
    // points from 90 to 115 give -10 to 15.
    BoundingBox& box = theNode->BBox;
    box.min = {box.min.x - theNode->Coord.x, box.min.y - theNode->Coord.y, box.min.z - theNode->Coord.z};
    box.max = {box.max.x - theNode->Coord.x, box.max.y - theNode->Coord.y, box.max.z - theNode->Coord.z};
    box.isEmpty = 0;
}

// Objects of one type share the same meshes, so this object must be skinned right before its draw;
// otherwise the meshes would still hold the pose of the last object skinned.
void DrawSkeleton(ObjNode* theNode) {
    if (!theNode->Skeleton) return;
    UpdateSkinnedGeometry(theNode);
    const SkeletonObjectData* data = theNode->Skeleton;
    MOVertexArrayData* meshes = gLocalTriMeshesOfSkelType[theNode->Type];
    for (int i = 0; i < gNumLocalTriMeshesOfSkelType[theNode->Type]; i++) {
        MOVertexArrayData& mesh = meshes[i];
        MOMaterialObject* override = data->textureOverride[i];
        // The override is swapped into the shared mesh for this one draw and then taken out, or
        // other objects of the type would be drawn with it too.
        if (override && mesh.numMaterials > 0) {
            MOMaterialObject* own = mesh.materials[0];
            mesh.materials[0] = override;
            MO_DrawGeometry_VertexArray(&mesh);
            mesh.materials[0] = own;
        } else {
            MO_DrawGeometry_VertexArray(&mesh);
        }
    }
}
