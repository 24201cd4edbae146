// A type's reference model split into unique points and normals, and its
// bone tree.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/render/skeleton_types.h"
#include "framework/core/alerts.h"

namespace {

// The decomposed points' coordinates side by side for the merge's scan, which
// compares every mesh point with every point found so far: the point records
// are 76 bytes apart, so the scan touched a cache line per point.
struct PointScan {
    float x[MAX_DECOMPOSED_POINTS], y[MAX_DECOMPOSED_POINTS], z[MAX_DECOMPOSED_POINTS];
};
// Scratch space shared by every skeleton, refilled from the current one at the start of each mesh.
PointScan gPointScan;

// The first point found so far within 0.001 of q on every axis, or -1.
int FindDecomposedPoint(const Point3D& q, int count) {
    for (int p = 0; p < count; p++) {
        // The tests are joined with & so that all three are evaluated without a branch between
        // them. The first match wins, not the nearest, and matches don't chain: of x = 0, 0.0008
        // and 0.0016, the second joins the first but the third becomes a new point.
        if ((std::fabs(q.x - gPointScan.x[p]) < 0.001f) & (std::fabs(q.y - gPointScan.y[p]) < 0.001f) &
            (std::fabs(q.z - gPointScan.z[p]) < 0.001f))
            return p;
    }
    return -1;
}

void DecomposeATriMesh(const MOVertexArrayObject* object) {
    SkeletonDefinition* skeleton = gCurrentSkeleton;
    const int m = skeleton->numDecomposedTriMeshes;
    if (m >= MAX_DECOMPOSED_TRIMESHES)
        ShowFatalAlert("DecomposeATriMesh: gNumDecomposedTriMeshes > MAX_DECOMPOSED_TRIMESHES");
    const MOVertexArrayData& mesh = object->objectData;
    // Copies the array pointers, not the arrays, so the imported container has to outlive this
    // entry.
    skeleton->decomposedTriMeshes[m] = mesh;

    DecomposedPoint* points = skeleton->decomposedPointList;
    for (int p = 0; p < skeleton->numDecomposedPoints; p++) {
        gPointScan.x[p] = points[p].point.x;
        gPointScan.y[p] = points[p].point.y;
        gPointScan.z[p] = points[p].point.z;
    }
    const int numPoints = mesh.points ? mesh.numPoints : 0;
    for (int i = 0; i < numPoints; i++) {
        const int match = FindDecomposedPoint(mesh.points[i], skeleton->numDecomposedPoints);
        DecomposedPoint* found = match >= 0 ? &points[match] : nullptr;
        if (found) {
            // Checked before the reference is added, because numRefs is also the next index
            // written in the which arrays.
            if (found->numRefs >= MAX_POINT_REFS) ShowFatalAlert("DecomposeATriMesh: MAX_POINT_REFS exceeded!");
        } else {
            if (skeleton->numDecomposedPoints >= MAX_DECOMPOSED_POINTS)
                ShowFatalAlert("DecomposeATriMesh: MAX_DECOMPOSED_POINTS exceeded!");
            // The scan copy has to grow together with the point list, or later points of this mesh
            // would miss this one and be stored twice.
            gPointScan.x[skeleton->numDecomposedPoints] = mesh.points[i].x;
            gPointScan.y[skeleton->numDecomposedPoints] = mesh.points[i].y;
            gPointScan.z[skeleton->numDecomposedPoints] = mesh.points[i].z;
            found = &points[skeleton->numDecomposedPoints++];
            found->point = mesh.points[i];
            found->numRefs = 0;
        }
        // Each mesh point adds one reference, recording its mesh, its index there and its normal.
        // Where three faces have their own copy of a corner, the result is one point with three
        // references that may use three different normals.
        const int ref = found->numRefs++;
        found->whichMesh[ref] = uint8_t(m);
        found->whichPoint[ref] = int16_t(i);

        // A mesh without normals shares the zero normal; skinning leaves it alone.
        Vector3D n = {0, 0, 0};
        if (mesh.normals) {
            // Changed in place, so the imported mesh itself ends up with unit normals. Near-zero
            // ones become exactly zero, since scaling such a short vector to unit length would
            // magnify noise.
            Vector3D& meshNormal = mesh.normals[i];
            if (std::fabs(meshNormal.x) < 0.0001f && std::fabs(meshNormal.y) < 0.0001f &&
                std::fabs(meshNormal.z) < 0.0001f)
                meshNormal = {0, 0, 0};
            else
                NormalizeVector(&meshNormal, &meshNormal);
            n = meshNormal;
        }
        // Normals are pooled over all meshes of the skeleton, so points facing the same way share
        // an entry. The search is linear and takes the first one that is nearly equal.
        int normalIndex = -1;
        for (int k = 0; k < skeleton->numDecomposedNormals; k++) {
            const Point3D a = {n.x, n.y, n.z};
            const Vector3D& u = skeleton->decomposedNormalsList[k];
            const Point3D b = {u.x, u.y, u.z};
            if (PointsNearlyEqual(&a, &b)) {
                normalIndex = k;
                break;
            }
        }
        if (normalIndex < 0) {
            if (skeleton->numDecomposedNormals >= MAX_DECOMPOSED_NORMALS)
                ShowFatalAlert("DecomposeATriMesh: MAX_DECOMPOSED_NORMALS exceeded!");
            normalIndex = skeleton->numDecomposedNormals++;
            skeleton->decomposedNormalsList[normalIndex] = n;
        }
        found->whichNormal[ref] = int16_t(normalIndex);
    }
    // Counted only after the mesh is finished; until then m serves as its number in every
    // reference.
    skeleton->numDecomposedTriMeshes++;
}

void DecomposeModelGroup(const MetaObjectPtr object) {
    const MetaObjectHeader* header = static_cast<const MetaObjectHeader*>(object);
    if (!header) return;
    if (header->type == MO_TYPE_GROUP) {
        const MOGroupData& group = static_cast<const MOGroupObject*>(object)->objectData;
        // Walks depth first in group order, which fixes the mesh numbers. Objects that are neither
        // groups nor vertex arrays are passed over.
        for (int i = 0; i < group.numObjectsInGroup; i++) DecomposeModelGroup(group.objects[i]);
    } else if (header->type == MO_TYPE_VERTEXARRAY) {
        DecomposeATriMesh(static_cast<const MOVertexArrayObject*>(object));
    }
}

}  // namespace

void DecomposeReferenceModel(const FSSpec* modelSpec, SkeletonDefinition* skeleton, int type) {
    // DecomposeATriMesh takes its target from this global instead of a parameter, so it must be
    // set before the walk.
    gCurrentSkeleton = skeleton;
    const int group = MODELGROUP_SKELETONS + type;
    ImportQV3D(modelSpec, group);
    // The counts double as the next free positions, so clearing them lets a repeated call start
    // afresh. The walk then needs the container that ImportQV3D has just placed in the list.
    skeleton->numDecomposedTriMeshes = 0;
    skeleton->numDecomposedPoints = 0;
    skeleton->numDecomposedNormals = 0;
    DecomposeModelGroup(gQV3DContainerList[group]->root);
}

void CreateSkeletonFromBones(SkeletonDefinition* skeleton) {
    if (skeleton->numBones == 0) ShowFatalAlert("PrimeBoneData: # = 0??");
    for (int i = 0; i < skeleton->numBones; i++) {
        // Turns each bone's parent link into lists of children. If bones 1 and 2 have parent 0 and
        // bone 3 has parent 1, then bone 0 gets children 1, 2 and bone 1 gets 3. Children come in
        // ascending order, and a bone whose parent matches no index appears in no list.
        skeleton->childCount[i] = 0;
        for (int j = 0; j < skeleton->numBones; j++) {
            if (skeleton->Bones[j].parentBone != i) continue;
            if (skeleton->childCount[i] >= MAX_CHILDREN)
                ShowFatalAlert("CreateSkeletonFromBones: MAX_CHILDREN exceeded!");
            skeleton->children[i][skeleton->childCount[i]++] = uint8_t(j);
        }
    }
}
