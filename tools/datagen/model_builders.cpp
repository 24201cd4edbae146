#include "datagen/model_builders.h"
#include "datagen/model_kit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// A flat fan in the x-z plane, facing up, its outline radius r(angle).
template <class Radius>
Mesh FlatFan(Radius radius, int steps, float y) {
    Mesh m;
    m.points.push_back({0, y, 0});
    m.normals.push_back({0, 1, 0});
    m.uvs.push_back({0.5f, 0.5f});
    for (int i = 0; i <= steps; i++) {
        const float a = 2 * kPi * float(i) / float(steps);
        const float r = radius(a);
        m.points.push_back({r * std::cos(a), y, r * std::sin(a)});
        m.normals.push_back({0, 1, 0});
        m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (uint32_t i = 1; i <= uint32_t(steps); i++) m.triangles.push_back({0, i + 1, i});
    return m;
}

template <class Radius>
Model Leaf(Radius radius, float length, const std::array<float, 4>& colour) {
    Mesh blade = FlatFan(radius, 32, 0);
    blade.colour = colour;
    Mesh rib = MakeBox({0, 1.5f, 0}, {length * 1.9f, 3, length * 0.06f});
    rib.colour = {colour[0] * 0.6f, colour[1] * 0.75f, colour[2] * 0.6f, 1};
    return Model{{std::move(blade), std::move(rib)}};
}

// One glide-wing frame: two pale membranes beating through six poses.
Model GlideWings(int frame) {
    const float flap = 0.6f * std::sin(2 * kPi * float(frame) / 6);
    Model model;
    for (int side = -1; side <= 1; side += 2) {
        Mesh wing = FlatFan([](float a) { return 30.0f / std::sqrt(std::cos(a) * std::cos(a) + 4 * std::sin(a) * std::sin(a)); },
                            24, 0);
        const float ca = std::cos(flap), sa = std::sin(flap);
        for (size_t i = 0; i < wing.points.size(); i++) {
            Vec3& p = wing.points[i];
            const float x = float(side) * (p[0] + 32);
            p = {x * ca, float(side) * x * sa, p[2]};
            wing.normals[i] = {-float(side) * sa, ca, 0};
        }
        // Seen from above and below alike.
        Mesh back = wing;
        for (auto& t : back.triangles) std::swap(t[1], t[2]);
        for (auto& n : back.normals) n = {-n[0], -n[1], -n[2]};
        wing.Append(back);
        wing.colour = {0.85f, 0.95f, 0.8f, 0.75f};
        model.geometries.push_back(std::move(wing));
    }
    return model;
}


// An upright cylinder laid along x (its axis), for wheels and axles.
Mesh CylinderAlongX(const Vec3& centre, float radius, float width, int sides) {
    Mesh m = MakeCylinder({0, 0, 0}, radius, width, sides);
    for (Vec3& p : m.points) p = {p[1] + centre[0], p[0] + centre[1], p[2] + centre[2]};
    for (Vec3& n : m.normals) n = {n[1], n[0], n[2]};
    for (auto& t : m.triangles) std::swap(t[1], t[2]);
    return m;
}

// A slot car: the guide pin at the origin under the nose (-z), the body
// running back past the rear wheels, a low cabin in the middle.
Model SlotCar(const std::array<float, 4>& colour) {
    Mesh body = MakeBox({0, 12, 27}, {38, 12, 104});
    body.Append(MakeWedge({0, 22, -14}, {34, 8, 22}));
    body.colour = colour;
    Mesh cabin = MakeBox({0, 24, 30}, {26, 12, 36});
    cabin.Append(MakeBox({0, 20, 72}, {40, 4, 12}));
    cabin.colour = {0.12f, 0.12f, 0.16f, 1};
    return Model{{std::move(body), std::move(cabin)}};
}

// A pair of wheels on their axle, centred on the origin.
Model SlotCarWheels() {
    Mesh tyres = CylinderAlongX({-20, 0, 0}, 9, 8, 12);
    tyres.Append(CylinderAlongX({20, 0, 0}, 9, 8, 12));
    tyres.colour = {0.08f, 0.08f, 0.08f, 1};
    Mesh axle = CylinderAlongX({0, 0, 0}, 2.5f, 34, 6);
    axle.Append(CylinderAlongX({-24.5f, 0, 0}, 4, 1.5f, 8));
    axle.Append(CylinderAlongX({24.5f, 0, 0}, 4, 1.5f, 8));
    axle.colour = {0.8f, 0.8f, 0.75f, 1};
    return Model{{std::move(tyres), std::move(axle)}};
}

// Two crossed blades and a hub, turning about z.
Model Propeller(float span) {
    Mesh blades = MakeBox({0, 0, 0}, {span, span * 0.1f, 2});
    blades.Append(MakeBox({0, 0, 0}, {span * 0.1f, span, 2}));
    blades.colour = {0.55f, 0.35f, 0.18f, 1};
    Mesh hub = MakeEllipsoid({0, 0, -2}, 5, 5, 7, 1, 6, 10);
    hub.colour = {0.85f, 0.15f, 0.1f, 1};
    return Model{{std::move(blades), std::move(hub)}};
}

}  // namespace

Model BuildGlideWings0() { return GlideWings(0); }
Model BuildGlideWings1() { return GlideWings(1); }
Model BuildGlideWings2() { return GlideWings(2); }
Model BuildGlideWings3() { return GlideWings(3); }
Model BuildGlideWings4() { return GlideWings(4); }
Model BuildGlideWings5() { return GlideWings(5); }

Model BuildAcorn() {
    // The nut tapers to a point below; the cap sits on its shoulders with a stalk.
    Mesh nut = MakeEllipsoid({0, 22, 0}, 15, 20, 15, 1.1f, 10, 16);
    nut.colour = {0.78f, 0.5f, 0.2f, 1};
    Mesh cap = MakeEllipsoid({0, 31, 0}, 17, 9, 17, 0.35f, 8, 16);
    cap.Append(MakeCylinder({0, 42, 0}, 2, 6, 6));
    cap.colour = {0.4f, 0.26f, 0.12f, 1};
    return Model{{std::move(nut), std::move(cap)}};
}

// Its origin is where the snail carries it: the whorl rises round it, and its
// lower rim comes down to the snail's back.
Model BuildSnailShell() {
    Mesh whorl = MakeEllipsoid({0, 0, 0}, 15, 36, 32, 1, 12, 18);
    whorl.colour = {0.55f, 0.32f, 0.14f, 1};
    Mesh coil;
    for (int side = -1; side <= 1; side += 2)
        for (int turn = 0; turn < 3; turn++) {
            const float r = 20.0f - 6.0f * float(turn);
            coil.Append(MakeEllipsoid({float(side) * (12.0f + 2.0f * float(turn)), 2, 2}, 4, r, r, 1, 8, 14));
        }
    coil.colour = {0.8f, 0.6f, 0.35f, 1};
    return Model{{std::move(whorl), std::move(coil)}};
}

Model BuildGrenade() {
    Mesh body = MakeEllipsoid({0, 8, 0}, 6, 8, 6, 1, 8, 12);
    for (float y : {4.0f, 8.0f, 12.0f}) body.Append(MakeCylinder({0, y, 0}, 6.3f, 1, 12));
    body.colour = {0.25f, 0.35f, 0.15f, 1};
    Mesh lever = MakeBox({0, 17, 0}, {3, 3, 3});
    lever.Append(MakeBox({2, 14, 0}, {2, 9, 3}));
    lever.colour = {0.75f, 0.75f, 0.7f, 1};
    return Model{{std::move(body), std::move(lever)}};
}

Model BuildTobbleSpinner() {
    Mesh hub = MakeCylinder({0, 0, 0}, 3, 6, 8);
    hub.colour = {0.9f, 0.8f, 0.2f, 1};
    Mesh blades = MakeBox({0, 0, 0}, {26, 4, 2});
    blades.Append(MakeBox({0, 0, 0}, {4, 26, 2}));
    blades.colour = {0.2f, 0.5f, 0.95f, 1};
    return Model{{std::move(hub), std::move(blades)}};
}

Model BuildLaserBolt() {
    Mesh glow = MakeBox({0, 0, 0}, {6, 6, 60});
    glow.colour = {1, 0.2f, 0.15f, 0.8f};
    Mesh core = MakeBox({0, 0, 0}, {2, 2, 64});
    core.colour = {1, 0.9f, 0.85f, 1};
    return Model{{std::move(glow), std::move(core)}};
}

Model BuildRoundLeaf() {
    return Leaf([](float a) { return 50.0f * (1 - 0.15f * std::fabs(std::sin(a))); }, 50, {0.3f, 0.62f, 0.22f, 1});
}

Model BuildLongLeaf() {
    return Leaf([](float a) { return 60.0f / std::sqrt(std::cos(a) * std::cos(a) + 9 * std::sin(a) * std::sin(a)); },
                60, {0.42f, 0.7f, 0.25f, 1});
}

Model BuildHeartLeaf() {
    return Leaf([](float a) { return 45.0f * (1 - 0.45f * std::pow(std::fabs(std::cos((a - kPi) / 2)), 8.0f)) + 5.0f * std::cos(a); },
                45, {0.65f, 0.55f, 0.18f, 1});
}

namespace {

// A crimped bottle cap lying open side down: a fluted skirt under a flat top.
Model BottleCap(float radius, float height, const std::array<float, 4>& skirt, const std::array<float, 4>& top) {
    Mesh rim = MakeCylinder({0, height / 2, 0}, radius, height, 21);
    for (int i = 0; i < 21; i++)
        rim.Append(MakeBox({radius * std::cos(2 * kPi * float(i) / 21), height * 0.45f, radius * std::sin(2 * kPi * float(i) / 21)},
                           {radius * 0.16f, height * 0.9f, radius * 0.16f}));
    rim.colour = skirt;
    Mesh face = MakeCylinder({0, height + 0.4f, 0}, radius * 0.82f, 0.8f, 21);
    face.colour = top;
    return Model{{std::move(rim), std::move(face)}};
}

}  // namespace

Model BuildFleaCap() { return BottleCap(12, 6, {0.85f, 0.15f, 0.12f, 1}, {0.95f, 0.9f, 0.8f, 1}); }

Model BuildRoachCap() { return BottleCap(14, 5, {0.2f, 0.35f, 0.75f, 1}, {0.8f, 0.8f, 0.85f, 1}); }

Model BuildTickSpit() {
    // A green gob drawn out along its flight (-z), with a paler core.
    Mesh gob = MakeEllipsoid({0, 0, 0}, 4, 4, 7, 1, 6, 10);
    gob.colour = {0.45f, 0.75f, 0.2f, 0.9f};
    Mesh core = MakeEllipsoid({0, 0.8f, -2}, 2, 2, 3, 1, 4, 8);
    core.colour = {0.8f, 0.95f, 0.5f, 1};
    return Model{{std::move(gob), std::move(core)}};
}

Model BuildRainSplash() {
    // A small flat ring where a drop lands, with a crown of droplets; the
    // rain grows it to about six times this size as it fades.
    Mesh ring = MakeCylinder({0, 0.3f, 0}, 6, 0.6f, 8);
    ring.colour = {0.75f, 0.85f, 1, 0.8f};
    Mesh crown;
    for (int i = 0; i < 5; i++) {
        const float a = 2 * kPi * float(i) / 5;
        crown.Append(MakeEllipsoid({5 * std::cos(a), 2.2f, 5 * std::sin(a)}, 0.7f, 1.6f, 0.7f, 4, 6));
    }
    crown = ShadedByFacing(std::move(crown), {0.55f, 0.7f, 0.95f, 0.8f}, {1, 1, 1, 0.9f});
    crown.colour = {0.85f, 0.92f, 1, 0.8f};
    return Model{{std::move(ring), std::move(crown)}};
}

Model BuildTunnelSplash() {
    // Unit-sized: the ride stretches it to several times the tube's width
    // as it fades. Droplets thrown up in an arc over a flat patch of foam,
    // lit on top and blue underneath, as the ride draws it in the tube's dim light.
    Mesh drops;
    for (int i = 0; i < 7; i++) {
        const float a = kPi * (float(i) + 0.5f) / 7;
        const float r = 0.05f + 0.02f * float(i % 3);
        drops.Append(MakeEllipsoid({0.6f * std::cos(a), 0.5f * std::sin(a), 0.04f * float(i % 2)}, r, r * 1.5f, r, 5, 8));
    }
    drops = ShadedByFacing(std::move(drops), {0.45f, 0.65f, 0.95f, 0.8f}, {1, 1, 1, 0.95f});
    drops.colour = {0.8f, 0.9f, 1, 0.8f};
    Mesh foam = MakeEllipsoid({0, 0.01f, 0}, 0.6f, 0.03f, 0.18f, 3, 12);
    foam.Append(MakeEllipsoid({-0.35f, 0.02f, 0.06f}, 0.2f, 0.04f, 0.12f, 3, 8));
    foam.Append(MakeEllipsoid({0.3f, 0.02f, -0.05f}, 0.22f, 0.04f, 0.11f, 3, 8));
    foam = ShadedByFacing(std::move(foam), {0.6f, 0.75f, 0.9f, 0.6f}, {1, 1, 1, 0.75f});
    foam.colour = {0.9f, 0.95f, 1, 0.6f};
    return Model{{std::move(drops), std::move(foam)}};
}

Model BuildSlotCar0() { return SlotCar({0.85f, 0.1f, 0.1f, 1}); }
Model BuildSlotCar1() { return SlotCar({0.15f, 0.3f, 0.9f, 1}); }
Model BuildSlotCarWheels() { return SlotCarWheels(); }

Model BuildModelPlane() {
    // Nose at -z where the front propeller turns, tail toward +z.
    Mesh fuselage = MakeEllipsoid({0, 0, -40}, 16, 16, 95, 1, 8, 14);
    fuselage.Append(MakeBox({0, 22, 45}, {4, 40, 26}));
    fuselage.Append(MakeBox({0, 4, 50}, {70, 3, 22}));
    fuselage.colour = {0.9f, 0.82f, 0.6f, 1};
    Mesh wings = MakeBox({0, 8, -60}, {230, 4, 46});
    wings.Append(MakeBox({-112, 12, -60}, {6, 10, 46}));
    wings.Append(MakeBox({112, 12, -60}, {6, 10, 46}));
    wings.colour = {0.85f, 0.2f, 0.15f, 1};
    return Model{{std::move(fuselage), std::move(wings)}};
}

Model BuildPlanePropeller() { return Propeller(70); }
Model BuildPlaneRearPropeller() { return Propeller(40); }

Model BuildAntHill() {
    // A blasted mound: scorched earth round a dark crater.
    Mesh mound = MakeEllipsoid({0, 0, 0}, 70, 45, 70, 0.2f, 8, 16);
    mound.colour = {0.45f, 0.3f, 0.16f, 1};
    Mesh crater = MakeEllipsoid({0, 38, 0}, 30, 10, 30, 1, 6, 12);
    crater.colour = {0.1f, 0.07f, 0.05f, 1};
    return Model{{std::move(mound), std::move(crater)}};
}

Model BuildCloud() {
    // The game draws clouds unlit and added to the sky, so the shading is in
    // the points: bright tops fading to a faint, bluer underside, so the
    // puffs read as a heap and not as one white shape.
    const Colour under{0.12f, 0.14f, 0.2f, 0.8f}, top{0.5f, 0.5f, 0.52f, 0.8f};
    Mesh puffs = MakeEllipsoid({0, 0, 0}, 60, 30, 45, 0.6f, 8, 14);
    puffs.Append(MakeEllipsoid({-50, -5, 10}, 40, 22, 32, 0.6f, 8, 14));
    puffs.Append(MakeEllipsoid({-20, 22, -8}, 30, 20, 26, 0.6f, 8, 12));
    puffs = ShadedByFacing(std::move(puffs), under, top);
    puffs.colour = {0.8f, 0.8f, 0.85f, 0.8f};
    Mesh more = MakeEllipsoid({48, -4, -8}, 42, 24, 34, 0.6f, 8, 14);
    more.Append(MakeEllipsoid({10, 14, 0}, 36, 20, 30, 0.6f, 8, 14));
    more.Append(MakeEllipsoid({30, 26, 10}, 24, 16, 20, 0.6f, 8, 12));
    more = ShadedByFacing(std::move(more), under, {0.45f, 0.45f, 0.5f, 0.8f});
    more.colour = {0.75f, 0.75f, 0.8f, 0.8f};
    return Model{{std::move(puffs), std::move(more)}};
}

Model BuildBomb() {
    Mesh shell = MakeEllipsoid({0, 0, 0}, 6, 6, 12, 1, 8, 12);
    shell.colour = {0.2f, 0.22f, 0.2f, 1};
    Mesh fins = MakeBox({0, 0, 12}, {14, 1.5f, 5});
    fins.Append(MakeBox({0, 0, 12}, {1.5f, 14, 5}));
    fins.colour = {0.75f, 0.6f, 0.1f, 1};
    return Model{{std::move(shell), std::move(fins)}};
}

Model BuildBlastRing() {
    // A flat band round the origin, seen from above and below.
    const auto band = [](float inner, float outer, const std::array<float, 4>& colour) {
        Mesh m;
        constexpr int kSides = 32;
        for (int s = 0; s <= kSides; s++) {
            const float a = 2 * kPi * float(s) / float(kSides);
            for (float r : {inner, outer}) {
                m.points.push_back({r * std::cos(a), 0, r * std::sin(a)});
                m.normals.push_back({0, 1, 0});
                m.uvs.push_back({float(s) / kSides, r == inner ? 0.0f : 1.0f});
            }
        }
        for (uint32_t s = 0; s < kSides; s++) {
            const uint32_t a = 2 * s;
            m.triangles.push_back({a, a + 1, a + 2});
            m.triangles.push_back({a + 1, a + 3, a + 2});
        }
        m.colour = colour;
        return m;
    };
    return Model{{band(20, 32, {1, 0.6f, 0.2f, 0.9f}), band(32, 40, {1, 0.9f, 0.5f, 0.6f})}};
}

Model BuildBullet() {
    Mesh slug = MakeEllipsoid({0, 0, 0}, 2.5f, 2.5f, 8, 1, 6, 8);
    slug.colour = {1, 0.85f, 0.3f, 1};
    Mesh tip = MakeEllipsoid({0, 0, -7}, 1.5f, 1.5f, 3, 1, 4, 6);
    tip.colour = {1, 1, 0.8f, 1};
    return Model{{std::move(slug), std::move(tip)}};
}

}  // namespace datagen

namespace datagen {

// A stick of the given thickness from `foot` up to `top`, as a box laid
// along the line between them.
Mesh Stick(const Vec3& foot, const Vec3& top, float thickness) {
    const float dx = top[0] - foot[0], dy = top[1] - foot[1], dz = top[2] - foot[2];
    const float flat = std::hypot(dx, dz), length = std::hypot(flat, dy);
    // Tilted from upright about x, then turned about y toward the top.
    const float tilt = std::atan2(flat, dy), ct = std::cos(tilt), st = std::sin(tilt);
    const float turn = std::atan2(dx, dz), cy = std::cos(turn), sy = std::sin(turn);
    const auto place = [&](const Vec3& v, bool point) {
        const float y = v[1] * ct - v[2] * st, z = v[1] * st + v[2] * ct;
        const Vec3 r = {v[0] * cy + z * sy, y, z * cy - v[0] * sy};
        if (!point) return r;
        return Vec3{r[0] + (foot[0] + top[0]) / 2, r[1] + (foot[1] + top[1]) / 2, r[2] + (foot[2] + top[2]) / 2};
    };
    Mesh stick = MakeBox({0, 0, 0}, {thickness, length, thickness});
    for (Vec3& p : stick.points) p = place(p, true);
    for (Vec3& n : stick.normals) n = place(n, false);
    return stick;
}

// A fire laid ready to light, `sticks` of them leaning together from a ring
// on the ground to a point over its middle, and a pale band where they meet.
// It stands about as tall as the hero, so that a buddy bug sent at it from
// his height strikes it rather than passing over.
Model BuildFireLay(int sticks, float ringRadius, float height, float thickness) {
    Mesh bark, pale;
    const Vec3 apex = {0, height, 0};
    for (int i = 0; i < sticks; i++) {
        const float a = 6.2831853f * float(i) / float(sticks);
        const Vec3 foot = {ringRadius * std::cos(a), 0, ringRadius * std::sin(a)};
        bark.Append(Stick(foot, apex, thickness));
        // The cut end, pale, just above the band.
        pale.Append(MakeBox({0.1f * foot[0], height + 1, 0.1f * foot[2]}, {thickness * 0.9f, 2, thickness * 0.9f}));
    }
    pale.Append(MakeBox({0, height * 0.8f, 0}, {ringRadius * 0.45f, 2.5f, ringRadius * 0.45f}));
    bark.colour = {0.45f, 0.28f, 0.13f, 1};
    pale.colour = {0.9f, 0.78f, 0.55f, 1};
    return Model{{std::move(bark), std::move(pale)}};
}

// Kindling: a bundle of thin twigs stood on end and tied at the top.
Model BuildKindlingTwigs() { return BuildFireLay(6, 12, 36, 2.4f); }

// Kindling: four split logs leaned together, thicker and fewer than the
// twigs beside them.
Model BuildKindlingLog() { return BuildFireLay(4, 10, 30, 5); }

// The bee hive hanging before a tree trunk, with a ledge under its entrance
// on its -x side; the shapes follow its collision boxes at scale 2.
Model BuildBeeHive() {
    Mesh hive = MakeEllipsoid({5, 385, 0}, 150, 185, 155, 1, 10, 18);
    for (int band = 0; band < 4; band++)
        hive.Append(MakeCylinder({5, 260 + 70 * float(band), 0}, 158 - 12 * float(std::abs(band - 1)), 10, 18));
    hive.colour = {0.93f, 0.72f, 0.25f, 1};
    Mesh wood = MakeBox({0, 970, 680}, {400, 1940, 440});
    wood.Append(MakeBox({-94, 291, 0}, {188, 26, 130}));
    wood.Append(MakeBox({-146, 330, 0}, {6, 70, 90}));
    // The branch it hangs from, over its top to the trunk's face: the space
    // under the hive, where the kindling goes, stays open.
    wood.Append(MakeBox({5, 585, 300}, {60, 40, 330}));
    wood.colour = {0.4f, 0.27f, 0.15f, 1};
    return Model{{std::move(hive), std::move(wood)}};
}

// The hive's door: a round-topped slab that swings on its hinge at its origin.
Model BuildHiveDoor() {
    Mesh slab = MakeBox({-2, 0, 50}, {4, 60, 100});
    slab.colour = {0.55f, 0.36f, 0.16f, 1};
    Mesh knob = MakeBox({-5, 0, 85}, {4, 8, 8});
    knob.colour = {0.2f, 0.12f, 0.05f, 1};
    return Model{{std::move(slab), std::move(knob)}};
}

// The rideable creature: a grey-blue armoured bug, its back in bands, rolling
// on a round belly; a dark head at its -z end.
Model BuildRideCreature() {
    Mesh shell = MakeEllipsoid({0, 3.5f, 0}, 5.5f, 3.5f, 6.5f, 1, 10, 18);
    shell.colour = {0.45f, 0.5f, 0.6f, 1};
    Mesh bands;
    for (int i = 0; i < 5; i++) {
        const float z = -4 + 2 * float(i);
        const float r = 5.6f * std::sqrt(std::max(0.05f, 1 - (z / 6.6f) * (z / 6.6f)));
        bands.Append(MakeBox({0, 3.5f + r * 0.62f, z}, {r * 1.6f, 0.5f, 0.5f}));
    }
    bands.Append(MakeBox({0, 2.6f, -6.6f}, {4, 2.6f, 1.6f}));
    for (int side = -1; side <= 1; side += 2) bands.Append(MakeBox({1.2f * float(side), 3.4f, -7.3f}, {0.8f, 0.8f, 0.4f}));
    bands.colour = {0.18f, 0.2f, 0.26f, 1};
    return Model{{std::move(shell), std::move(bands)}};
}

}  // namespace datagen
