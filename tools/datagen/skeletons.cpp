#include <cmath>
#include <set>

#include "datagen/datagen.h"
#include "datagen/hero_body.h"
#include "datagen/tables.h"
#include "writers/resource_fork.h"
#include "writers/skeleton.h"

namespace datagen {

namespace {

constexpr int kTicksPerCycle = 30;

struct Rig {
    std::vector<int> parent;
    std::vector<Vec3> offset;  // from the parent joint
    std::vector<Vec3> world;   // rest position
};

// Joints hang off each other as a binary tree, spread round the body by the
// golden angle so that no two boxes share a corner.
Rig MakeRig(int numJoints) {
    Rig rig;
    for (int j = 0; j < numJoints; j++) {
        if (j == 0) {
            rig.parent.push_back(-1);
            rig.offset.push_back({0, 15, 0});
            rig.world.push_back({0, 15, 0});
            continue;
        }
        const int p = (j - 1) / 2;
        const float a = float(j) * 2.39996f;
        const float len = 7.0f + float(j % 4);
        Vec3 off{std::cos(a) * len, 2.0f + 1.5f * float(j % 3), std::sin(a) * len};
        rig.parent.push_back(p);
        rig.offset.push_back(off);
        const Vec3& pw = rig.world[size_t(p)];
        rig.world.push_back({pw[0] + off[0], pw[1] + off[1], pw[2] + off[2]});
    }
    return rig;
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

fw::SkeletonAnim MakeAnim(const Rig& rig, int animNum, const AnimSpec& spec) {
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

// The skeleton file of a body plan: its bones with the decomposed points and
// normals bound to each, the points relative to their joints, and the anims.
fw::SkeletonFile SkeletonFileOf(const std::vector<int>& parent, const std::vector<Vec3>& world,
                                const std::vector<Mesh>& meshes, const std::vector<std::vector<int>>& vertexJoint) {
    const Decomposed d = Decompose(meshes, vertexJoint);
    fw::SkeletonFile file;
    for (size_t j = 0; j < parent.size(); j++) {
        const Vec3 offset = parent[j] < 0 ? world[j]
                                          : Vec3{world[j][0] - world[size_t(parent[j])][0],
                                                 world[j][1] - world[size_t(parent[j])][1],
                                                 world[j][2] - world[size_t(parent[j])][2]};
        fw::SkeletonBone bone{parent[j], "Joint" + std::to_string(j), offset, {}, {}};
        for (size_t p = 0; p < d.points.size(); p++)
            if (d.pointJoint[p] == int(j)) bone.points.push_back(uint16_t(p));
        for (size_t n = 0; n < d.normals.size(); n++)
            if (d.normalJoint[n] == int(j)) bone.normals.push_back(uint16_t(n));
        file.bones.push_back(std::move(bone));
    }
    for (size_t p = 0; p < d.points.size(); p++) {
        const Vec3& w = world[size_t(d.pointJoint[p])];
        file.relPoints.push_back({d.points[p][0] - w[0], d.points[p][1] - w[1], d.points[p][2] - w[2]});
    }
    return file;
}

void WriteHeroSkeleton(const std::string& root, const SkeletonSpec& spec, bool writeMesh) {
    const BodyPlan body = GrasshopperBody();
    fw::SkeletonFile file = SkeletonFileOf(body.parent, body.world, body.meshes, body.vertexJoint);
    for (size_t a = 0; a < spec.anims.size(); a++) file.anims.push_back(GrasshopperAnim(body, spec.name, int(a), spec.anims[a]));
    fw::ResourceForkWriter fork;
    for (const fw::SkeletonResource& r : fw::SkeletonResources(file)) fork.add(r.type, r.id, r.data);
    WriteResourceFork(root, std::string(":Skeletons:") + spec.name + ".skeleton", fork.build());
    if (writeMesh) WriteModelFile(root, std::string(":Skeletons:") + spec.modelName + ".qv3d", {Model{body.meshes}}, body.textures);
}

}  // namespace

void WriteSkeletons(const std::string& root) {
    const auto& table = SkeletonTable();
    std::set<std::string> written;
    for (size_t type = 0; type < table.size(); type++) {
        const SkeletonSpec& spec = table[type];
        if (IsHeroModel(spec.modelName)) {
            WriteHeroSkeleton(root, spec, written.insert(spec.modelName).second);
            continue;
        }
        const Rig rig = MakeRig(spec.numJoints);

        // Geometry 0 is the body, geometry 1 the limbs: some screens sphere-map
        // geometry 1 on its own.
        std::vector<Mesh> meshes(2);
        std::vector<std::vector<int>> vertexJoint(2);
        meshes[0].colour = DistinctColour(int(type) * 2);
        meshes[1].colour = DistinctColour(int(type) * 2 + 1);
        for (int j = 0; j < spec.numJoints; j++) {
            const size_t m = j == 0 ? 0 : 1;
            const float s = j == 0 ? 14.0f : 3.0f + float(j % 3);
            Mesh box = MakeBox(rig.world[size_t(j)], j == 0 ? Vec3{s, s * 0.7f, s * 1.4f} : Vec3{s, s, s});
            meshes[m].Append(box);
            vertexJoint[m].insert(vertexJoint[m].end(), box.points.size(), j);
        }
        if (spec.numJoints == 1) {
            Mesh box = MakeBox({0, 25, -8}, {3, 3, 3});
            meshes[1].Append(box);
            vertexJoint[1].insert(vertexJoint[1].end(), box.points.size(), 0);
        }

        const Decomposed d = Decompose(meshes, vertexJoint);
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
