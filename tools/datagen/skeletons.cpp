/*
 * Turns the rows of the skeleton table into skeleton resource forks and the mesh files that go
 * with them. A row becomes a rig, then coloured meshes with a matching list that names the joint
 * of each vertex, then merged points and normals shared out among the bones, and last the
 * animations. The order matters: meshes are placed by the rig's rest positions, and bones can only
 * be bound once the merged points have their numbers. Hero models take a shorter road, since their
 * body arrives complete with meshes and joint lists. A body plan that breaks a rule ends the
 * program through Fail.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "datagen/datagen.h"
#include "datagen/hero_body.h"
#include "datagen/tables.h"
#include "writers/resource_fork.h"
#include "writers/skeleton.h"

namespace datagen {

namespace {

// Both animation builders rest on this length: generated keys fall on ticks 0, 15 and 30, and a
// plan's keys must begin at 0 and end at 30.
constexpr int kTicksPerCycle = 30;

// A table that cannot be built is a fault of the tables: the generator stops.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "datagen: %s\n", what.c_str());
    std::exit(1);
}

// Parallel arrays with one entry a joint. A parent comes before its children, so a rest position
// can be summed from a finished parent in a single pass.
struct Rig {
    std::vector<int> parent;
    std::vector<Vec3> offset;      // from the parent joint
    std::vector<Vec3> world;       // rest position
    std::vector<float> restTurnX;  // held in every keyframe
};

// A turn about x as the engine's joint matrices apply it to row vectors.
Vec3 TurnX(const Vec3& p, float a) {
    // A quarter turn takes {0, 1, 0} to {0, 0, 1}. Calling again with the negated angle undoes the
    // turn, which WriteSkeletons relies on when it stores points.
    const float c = std::cos(a), s = std::sin(a);
    return {p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c};
}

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
        // Joints 1 and 2 hang off joint 0, joints 3 and 4 off joint 1, and so on. The parent's
        // number is always smaller, so its world entry already exists.
        const int p = (j - 1) / 2;
        const float a = float(j) * 2.39996f;
        // The reach runs from 7 to 10 units and the rise below from 2 to 5, on cycles of four and
        // three joints, so neighbours differ in both.
        const float len = 7.0f + float(j % 4);
        Vec3 off{std::cos(a) * len, 2.0f + 1.5f * float(j % 3), std::sin(a) * len};
        rig.parent.push_back(p);
        rig.offset.push_back(off);
        const Vec3& pw = rig.world[size_t(p)];
        rig.world.push_back({pw[0] + off[0], pw[1] + off[1], pw[2] + off[2]});
    }
    // Generated joints rest unturned, so the turns applied for body plans leave their points as
    // they are.
    rig.restTurnX.assign(size_t(numJoints), 0.0f);
    return rig;
}

// Checks and sums the plan's joints in one pass. The two tests together force part 0 to be the
// root: a negative parent is refused once a joint exists, and any other parent is refused while
// none does.
Rig MakePlannedRig(const BodyPlan& plan) {
    Rig rig;
    for (const BodyPart& part : plan.parts) {
        if (part.parent < 0 && !rig.world.empty()) Fail("a body plan has one root, joint 0");
        if (part.parent >= int(rig.world.size())) Fail("a body part's parent comes before it");
        const Vec3 base = part.parent < 0 ? Vec3{0, 0, 0} : rig.world[size_t(part.parent)];
        rig.parent.push_back(part.parent);
        rig.offset.push_back(part.offset);
        rig.world.push_back({base[0] + part.offset[0], base[1] + part.offset[1], base[2] + part.offset[2]});
        rig.restTurnX.push_back(part.restTurnX);
    }
    // Rest positions add up plain offsets and ignore turns, so a child below a turned joint would
    // not rest where the rig says. The parent indexes are usable here because the loop above has
    // checked them.
    for (const BodyPart& part : plan.parts)
        if (part.parent >= 0 && plan.parts[size_t(part.parent)].restTurnX != 0)
            Fail("only a leaf joint of a body plan may rest turned");
    return rig;
}

// Each part's primitive in its colour's geometry, bound to its own joint.
void BuildPlannedMeshes(const BodyPlan& plan, const Rig& rig, std::vector<Mesh>& meshes,
                        std::vector<std::vector<int>>& vertexJoint) {
    // Replaces whatever the caller had prepared, colours included: a planned body has one geometry
    // for each palette entry, not a fixed two.
    meshes.assign(plan.palette.size(), Mesh{});
    vertexJoint.assign(plan.palette.size(), {});
    for (size_t c = 0; c < plan.palette.size(); c++) meshes[c].colour = plan.palette[c];
    for (size_t j = 0; j < plan.parts.size(); j++) {
        const BodyPart& part = plan.parts[j];
        // Tested before the colour is used as an index into both the meshes and the joint lists.
        if (part.colour < 0 || size_t(part.colour) >= plan.palette.size()) Fail("a body part's colour is not in its palette");
        // Built round the joint, turned as the joint rests, then put in place;
        // the normals stay in the joint's own frame, as skinning expects.
        Mesh prim;
        // Only a box uses the size as three sides. A cylinder reads the first two numbers alone,
        // and an ellipsoid passes all three on separately.
        switch (part.shape) {
            case PartShape::Box: prim = MakeBox(part.centre, part.size); break;
            case PartShape::Cylinder: prim = MakeCylinder(part.centre, part.size[0], part.size[1], 10); break;
            // Eight sides: a pole's nine vertices stay within the ten uses the
            // game allows a merged point.
            case PartShape::Ellipsoid:
                prim = MakeEllipsoid(part.centre, part.size[0], part.size[1], part.size[2], 1, 8, 8);
                break;
        }
        // The turn must come before the shift, as TurnX swings points round the origin, which is
        // the joint only until the rest position is added.
        for (Vec3& p : prim.points) {
            p = TurnX(p, part.restTurnX);
            for (int k = 0; k < 3; k++) p[size_t(k)] += rig.world[j][size_t(k)];
        }
        meshes[size_t(part.colour)].Append(prim);
        // One joint number is added for each point appended, in the same order, so that entry i of
        // a geometry's list belongs to its vertex i. Decompose reads the two side by side.
        vertexJoint[size_t(part.colour)].insert(vertexJoint[size_t(part.colour)].end(), prim.points.size(), int(j));
    }
    // Details are extra boxes on a joint that a part already made. They take that joint's rest
    // turn, so they sit on the part in the same frame, but may use another colour.
    for (const BodyDetail& detail : plan.details) {
        if (detail.joint < 0 || size_t(detail.joint) >= plan.parts.size()) Fail("a body detail's joint is not in its plan");
        if (detail.colour < 0 || size_t(detail.colour) >= plan.palette.size()) Fail("a body detail's colour is not in its palette");
        const size_t j = size_t(detail.joint);
        Mesh box = MakeBox(detail.centre, detail.size);
        for (Vec3& p : box.points) {
            p = TurnX(p, rig.restTurnX[j]);
            for (int k = 0; k < 3; k++) p[size_t(k)] += rig.world[j][size_t(k)];
        }
        meshes[size_t(detail.colour)].Append(box);
        vertexJoint[size_t(detail.colour)].insert(vertexJoint[size_t(detail.colour)].end(), box.points.size(), detail.joint);
    }
}

// Two pairs of parallel arrays. A merged point or normal belongs to one joint only, that of the
// first vertex that brought it in.
struct Decomposed {
    std::vector<Vec3> points;
    std::vector<int> pointJoint;
    std::vector<Vec3> normals;
    std::vector<int> normalJoint;
};

// Compares axis by axis, so the tolerance is a box rather than a sphere, and a difference equal to
// it still counts as near.
bool Near(const Vec3& a, const Vec3& b, float tol) {
    return std::fabs(a[0] - b[0]) <= tol && std::fabs(a[1] - b[1]) <= tol && std::fabs(a[2] - b[2]) <= tol;
}

// The unique points and normals the game finds when it decomposes the meshes:
// vertices within 0.001 merge, unit normals within 0.02.
Decomposed Decompose(const std::vector<Mesh>& meshes, const std::vector<std::vector<int>>& vertexJoint) {
    // Searches everything found so far for each vertex. The numbering follows geometry order and
    // then vertex order, so reordering meshes renumbers the points that bones refer to.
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
            // A vertex that matches an earlier point is dropped together with its joint. If joint
            // 5 has a corner on a point that joint 2 brought in first, that corner follows joint
            // 2.
            if (!found) {
                d.points.push_back(p);
                d.pointJoint.push_back(vertexJoint[m][i]);
            }
            Vec3 n = meshes[m].normals[i];
            float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // A normal of no length is kept as it is, since dividing by its length would give no
            // usable number.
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

// A plan's own keyframes for a joint, held to its rest turn.
std::vector<fw::SkeletonKeyframe> PlannedKeys(const Rig& rig, const BodyPlan& plan, int animNum, size_t j) {
    // The plan returns its keys by animation and joint, and the first three must fall at tick 0,
    // somewhere from 1 to 29, and at 30.
    const PartKeys planned = plan.keys(animNum, int(j));
    if (planned[0].tick != 0 || planned[1].tick <= 0 || planned[1].tick >= kTicksPerCycle ||
        planned[2].tick != kTicksPerCycle)
        Fail("a body plan's keyframes start the cycle, meet within it and end it");
    std::vector<fw::SkeletonKeyframe> keys;
    for (const PartKey& key : planned) {
        // The plan's x turn is counted from the rest pose, so a key with no turn holds the joint
        // as the rig rests it. The position stays at the rest offset throughout.
        const Vec3 turn{rig.restTurnX[j] + key.turn[0], key.turn[1], key.turn[2]};
        keys.push_back({key.tick, 0, rig.offset[j], turn, {key.scale, key.scale, key.scale}});
    }
    return keys;
}

// Produces one keyframe list a joint, in rig order. A plan with its own key function supplies
// them; otherwise joints get a simple sway that varies with the animation and joint numbers.
fw::SkeletonAnim MakeAnim(const Rig& rig, const BodyPlan* plan, int animNum, const AnimSpec& spec) {
    fw::SkeletonAnim anim;
    anim.name = "Anim" + std::to_string(animNum);
    // Ranges from 0.15 to 0.39 radians over five animations, then repeats.
    const float amp = 0.15f + 0.06f * float(animNum % 5);
    for (size_t j = 0; j < rig.parent.size(); j++) {
        if (plan && plan->keys) {
            anim.keyframes.push_back(PlannedKeys(rig, *plan, animNum, j));
            continue;
        }
        // Animation 4 on joint 3 gives 7 % 3 = 1, a turn about y. Neighbouring joints therefore
        // turn about different axes, and odd ones the opposite way.
        const int axis = int((size_t(animNum) + j) % 3);
        const float sign = (j % 2) ? -1.0f : 1.0f;
        std::vector<fw::SkeletonKeyframe> keys;
        // Only the middle key departs from rest. The first and last are equal, so a looping
        // animation meets itself without a jump.
        for (int tick : {0, kTicksPerCycle / 2, kTicksPerCycle}) {
            fw::SkeletonKeyframe k{tick, 0, rig.offset[j], {rig.restTurnX[j], 0, 0}, {1, 1, 1}};
            if (tick == kTicksPerCycle / 2) {
                k.rotation[size_t(axis)] += amp * sign;
                // Only the root is lifted, by up to 1.5 units, and the joints below it are carried
                // along.
                if (j == 0) k.coord[1] += 0.5f * float(animNum % 4);
            }
            keys.push_back(k);
        }
        anim.keyframes.push_back(std::move(keys));
    }
    // Flags are raised in the middle of the cycle and pushed before the end event, which keeps the
    // event list in time order.
    for (int flag : spec.flags) anim.events.push_back({int16_t(kTicksPerCycle / 2), 6, uint8_t(flag)});
    anim.events.push_back({int16_t(kTicksPerCycle), uint8_t(spec.end == AnimEnd::Loop ? 1 : 0), 0});
    return anim;
}

// The skeleton file of a body plan: its bones with the decomposed points and
// normals bound to each, the points relative to their joints, and the anims.
fw::SkeletonFile SkeletonFileOf(const std::vector<int>& parent, const std::vector<Vec3>& world,
                                const std::vector<Mesh>& meshes, const std::vector<std::vector<int>>& vertexJoint) {
    // Works from world positions alone and knows no rest turns, so points are only shifted to
    // their joints. WriteHeroSkeleton adds the animations afterwards.
    const Decomposed d = Decompose(meshes, vertexJoint);
    fw::SkeletonFile file;
    for (size_t j = 0; j < parent.size(); j++) {
        // The root has no parent to measure from, so its world position serves as its offset.
        const Vec3 offset = parent[j] < 0 ? world[j]
                                          : Vec3{world[j][0] - world[size_t(parent[j])][0],
                                                 world[j][1] - world[size_t(parent[j])][1],
                                                 world[j][2] - world[size_t(parent[j])][2]};
        fw::SkeletonBone bone{parent[j], "Joint" + std::to_string(j), offset, {}, {}};
        // Bones hold 16-bit indexes into the merged list, so a skeleton must stay within 65536
        // points, and the normals below likewise.
        for (size_t p = 0; p < d.points.size(); p++)
            if (d.pointJoint[p] == int(j)) bone.points.push_back(uint16_t(p));
        for (size_t n = 0; n < d.normals.size(); n++)
            if (d.normalJoint[n] == int(j)) bone.normals.push_back(uint16_t(n));
        file.bones.push_back(std::move(bone));
    }
    // Stored by merged point number, not bone by bone, because the bones' index lists refer to
    // this order.
    for (size_t p = 0; p < d.points.size(); p++) {
        const Vec3& w = world[size_t(d.pointJoint[p])];
        file.relPoints.push_back({d.points[p][0] - w[0], d.points[p][1] - w[1], d.points[p][2] - w[2]});
    }
    return file;
}

// The body is the same for every hero row; the row gives only the file names and animations. The
// caller decides on the mesh, as several rows may name one model.
void WriteHeroSkeleton(const std::string& root, const SkeletonSpec& spec, bool writeMesh) {
    const HeroBody body = GrasshopperBody();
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
    // Holds the model names already dealt with. An insert reports true only the first time, so a
    // model shared by several rows is written once.
    std::set<std::string> written;
    for (size_t type = 0; type < table.size(); type++) {
        const SkeletonSpec& spec = table[type];
        if (IsHeroModel(spec.modelName)) {
            WriteHeroSkeleton(root, spec, written.insert(spec.modelName).second);
            continue;
        }
        // Checked before anything is built, since the loops below index the rig by the row's joint
        // count, and geometries 0 and 1 must both exist.
        if (spec.body && (int(spec.body->parts.size()) != spec.numJoints || spec.body->palette.size() < 2))
            Fail(std::string("the body plan of ") + spec.name + " needs one part a joint and two colours");
        const Rig rig = spec.body ? MakePlannedRig(*spec.body) : MakeRig(spec.numJoints);

        // Geometry 0 is the body, geometry 1 the limbs: some screens sphere-map
        // geometry 1 on its own.
        std::vector<Mesh> meshes(2);
        std::vector<std::vector<int>> vertexJoint(2);
        // Each row takes two neighbouring colour numbers: row 3 uses 6 and 7.
        meshes[0].colour = DistinctColour(int(type) * 2);
        meshes[1].colour = DistinctColour(int(type) * 2 + 1);
        if (spec.body) BuildPlannedMeshes(*spec.body, rig, meshes, vertexJoint);
        for (int j = 0; j < spec.numJoints && !spec.body; j++) {
            const size_t m = j == 0 ? 0 : 1;
            // The root's box measures 14 by 9.8 by 19.6, while limbs are cubes with sides of 3 to
            // 5.
            const float s = j == 0 ? 14.0f : 3.0f + float(j % 3);
            Mesh box = MakeBox(rig.world[size_t(j)], j == 0 ? Vec3{s, s * 0.7f, s * 1.4f} : Vec3{s, s, s});
            meshes[m].Append(box);
            vertexJoint[m].insert(vertexJoint[m].end(), box.points.size(), j);
        }
        // A single joint has no limbs to fill geometry 1, so this small box, bound to the root,
        // gives it something. It is added to planned bodies of one part too.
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
        // Mesh points were built already turned, and the keyframes hold the same turn. It is taken
        // out here, or the joint's rest turn would be applied twice.
        for (size_t p = 0; p < d.points.size(); p++) {
            const size_t j = size_t(d.pointJoint[p]);
            const Vec3& w = rig.world[j];
            file.relPoints.push_back(TurnX({d.points[p][0] - w[0], d.points[p][1] - w[1], d.points[p][2] - w[2]},
                                           -rig.restTurnX[j]));
        }
        for (size_t a = 0; a < spec.anims.size(); a++) file.anims.push_back(MakeAnim(rig, spec.body, int(a), spec.anims[a]));

        fw::ResourceForkWriter fork;
        for (const fw::SkeletonResource& r : fw::SkeletonResources(file)) fork.add(r.type, r.id, r.data);
        WriteResourceFork(root, std::string(":Skeletons:") + spec.name + ".skeleton", fork.build());
        // The three hero types share one mesh file (their rigs are the same).
        if (written.insert(spec.modelName).second)
            WriteModelFile(root, std::string(":Skeletons:") + spec.modelName + ".qv3d", {Model{meshes}}, {});
    }
}

}  // namespace datagen
