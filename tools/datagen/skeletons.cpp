#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "datagen/datagen.h"
#include "datagen/skeleton_bodies.h"
#include "datagen/tables.h"
#include "writers/resource_fork.h"
#include "writers/skeleton.h"

namespace datagen {

namespace {

constexpr int kTicksPerCycle = 30;

// Joints hang off each other as a binary tree, spread round the body by the
// golden angle so that no two boxes share a corner; each joint carries a box,
// the root the body (geometry 0), the others the limbs (geometry 1).
BodyPlan GenericBody(int numJoints, int type) {
    BodyPlan body;
    body.geometries.resize(2);
    body.vertexJoint.resize(2);
    body.geometries[0].colour = DistinctColour(type * 2);
    body.geometries[1].colour = DistinctColour(type * 2 + 1);
    for (int j = 0; j < numJoints; j++) {
        if (j == 0) {
            body.AddJoint(-1, {0, 15, 0});
        } else {
            const float a = float(j) * 2.39996f;
            const float len = 7.0f + float(j % 4);
            body.AddJoint((j - 1) / 2, {std::cos(a) * len, 2.0f + 1.5f * float(j % 3), std::sin(a) * len});
        }
        const float s = j == 0 ? 14.0f : 3.0f + float(j % 3);
        body.AddPart(j == 0 ? 0 : 1, j, MakeBox(body.world[size_t(j)], j == 0 ? Vec3{s, s * 0.7f, s * 1.4f} : Vec3{s, s, s}));
    }
    if (numJoints == 1) body.AddPart(1, 0, MakeBox({0, 25, -8}, {3, 3, 3}));
    return body;
}

struct Decomposed {
    std::vector<Vec3> points;
    std::vector<int> pointJoint;
    std::vector<Vec3> normals;
    std::vector<int> normalJoint;
};

bool Near(const Vec3& a, const Vec3& b, float tol) {
    return std::fabs(a[0] - b[0]) <= tol && std::fabs(a[1] - b[1]) <= tol && std::fabs(a[2] - b[2]) <= tol;
}

// The unique points and normals the game finds when it decomposes the meshes:
// vertices within 0.001 merge, unit normals within 0.02.
Decomposed Decompose(const std::vector<Mesh>& meshes, const std::vector<std::vector<int>>& vertexJoint) {
    Decomposed d;
    for (size_t m = 0; m < meshes.size(); m++) {
        for (size_t i = 0; i < meshes[m].points.size(); i++) {
            const Vec3& p = meshes[m].points[i];
            bool found = false;
            for (const Vec3& q : d.points)
                if (Near(p, q, 0.001f)) {
                    found = true;
                    break;
                }
            if (!found) {
                d.points.push_back(p);
                d.pointJoint.push_back(vertexJoint[m][i]);
            }
            Vec3 n = meshes[m].normals[i];
            float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            if (len > 0) n = {n[0] / len, n[1] / len, n[2] / len};
            found = false;
            for (const Vec3& q : d.normals)
                if (Near(n, q, 0.02f)) {
                    found = true;
                    break;
                }
            if (!found) {
                d.normals.push_back(n);
                d.normalJoint.push_back(vertexJoint[m][i]);
            }
        }
    }
    return d;
}

fw::SkeletonAnim MakeAnim(const BodyPlan& rig, int animNum, const AnimSpec& spec) {
    fw::SkeletonAnim anim;
    anim.name = "Anim" + std::to_string(animNum);
    const float amp = 0.15f + 0.06f * float(animNum % 5);
    for (size_t j = 0; j < rig.parent.size(); j++) {
        const int axis = int((size_t(animNum) + j) % 3);
        const float sign = (j % 2) ? -1.0f : 1.0f;
        std::vector<fw::SkeletonKeyframe> keys;
        for (int tick : {0, kTicksPerCycle / 2, kTicksPerCycle}) {
            fw::SkeletonKeyframe k{tick, 0, rig.offset[j], {0, 0, 0}, {1, 1, 1}};
            if (tick == kTicksPerCycle / 2) {
                k.rotation[size_t(axis)] = amp * sign;
                if (j == 0) k.coord[1] += 0.5f * float(animNum % 4);
            }
            keys.push_back(k);
        }
        anim.keyframes.push_back(std::move(keys));
    }
    for (int flag : spec.flags) anim.events.push_back({int16_t(kTicksPerCycle / 2), 6, uint8_t(flag)});
    anim.events.push_back({int16_t(kTicksPerCycle), uint8_t(spec.end == AnimEnd::Loop ? 1 : 0), 0});
    return anim;
}

}  // namespace

void WriteSkeletons(const std::string& root) {
    const auto& table = SkeletonTable();
    std::set<std::string> written;
    for (size_t type = 0; type < table.size(); type++) {
        const SkeletonSpec& spec = table[type];
        const BodyPlan rig = spec.body ? spec.body() : GenericBody(spec.numJoints, int(type));
        if (int(rig.parent.size()) != spec.numJoints) {
            std::fprintf(stderr, "datagen: the body of %s has %zu joints, not %d\n", spec.name, rig.parent.size(),
                         spec.numJoints);
            std::exit(1);
        }
        const std::vector<Mesh>& meshes = rig.geometries;
        const Decomposed d = Decompose(meshes, rig.vertexJoint);
        fw::SkeletonFile file;
        for (int j = 0; j < spec.numJoints; j++) {
            fw::SkeletonBone bone{rig.parent[size_t(j)], "Joint" + std::to_string(j), rig.offset[size_t(j)], {}, {}};
            for (size_t p = 0; p < d.points.size(); p++)
                if (d.pointJoint[p] == j) bone.points.push_back(uint16_t(p));
            for (size_t n = 0; n < d.normals.size(); n++)
                if (d.normalJoint[n] == j) bone.normals.push_back(uint16_t(n));
            file.bones.push_back(std::move(bone));
        }
        for (size_t p = 0; p < d.points.size(); p++) {
            const Vec3& w = rig.world[size_t(d.pointJoint[p])];
            file.relPoints.push_back({d.points[p][0] - w[0], d.points[p][1] - w[1], d.points[p][2] - w[2]});
        }
        for (size_t a = 0; a < spec.anims.size(); a++) file.anims.push_back(MakeAnim(rig, int(a), spec.anims[a]));

        fw::ResourceForkWriter fork;
        for (const fw::SkeletonResource& r : fw::SkeletonResources(file)) fork.add(r.type, r.id, r.data);
        WriteResourceFork(root, std::string(":Skeletons:") + spec.name + ".skeleton", fork.build());
        // The three hero types share one mesh file (their rigs are the same).
        if (written.insert(spec.modelName).second)
            WriteModelFile(root, std::string(":Skeletons:") + spec.modelName + ".qv3d", {Model{meshes}}, {});
    }
}

}  // namespace datagen
