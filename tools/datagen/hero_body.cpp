#include "datagen/hero_body.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kTicksPerCycle = 30;
constexpr int kNumJoints = 26;

// The joints. The game reaches four of them by number: 0 carries the glide
// wings, 11 is the kicking foot, 14 the hand that carries, 22 the foot that
// marks the tunnel's splash rings, 25 the hand the bag hangs from.
enum Joint {
    THORAX, ABDOMEN, TAIL, HEAD, L_ANTENNA, L_ANTENNA_TIP, R_ANTENNA, R_ANTENNA_TIP,
    R_HIND_THIGH, R_HIND_SHIN, L_HIND_THIGH, R_HIND_FOOT, L_HIND_SHIN, R_FRONT_UPPER, R_FRONT_HAND, R_FRONT_LOWER,
    L_MID_UPPER, L_MID_LOWER, R_MID_UPPER, R_MID_LOWER, L_FRONT_UPPER, L_FRONT_LOWER, L_HIND_FOOT, L_WING, R_WING,
    L_FRONT_HAND,
};

struct JointSpec {
    int parent;
    Vec3 at;
};

// Facing -z, standing on y = 0, about 30 units long.
const JointSpec kJoints[kNumJoints] = {
    {-1, {0, 15, 0}},           // thorax
    {THORAX, {0, 15, 4}},       // abdomen
    {ABDOMEN, {0, 14.5f, 14}},  // tail
    {THORAX, {0, 17, -5}},      // head
    {HEAD, {-1.5f, 20.5f, -8.5f}},
    {L_ANTENNA, {-4, 26, -4}},
    {HEAD, {1.5f, 20.5f, -8.5f}},
    {R_ANTENNA, {4, 26, -4}},
    {THORAX, {2.5f, 14, 2}},     // right hind thigh: up and back to a high knee
    {R_HIND_THIGH, {6, 21, 9}},  // right hind shin: down to the foot
    {THORAX, {-2.5f, 14, 2}},
    {R_HIND_SHIN, {6.5f, 0.8f, 13}},
    {L_HIND_THIGH, {-6, 21, 9}},
    {THORAX, {2, 12.5f, -3}},
    {R_FRONT_LOWER, {4.5f, 0.8f, -8}},
    {R_FRONT_UPPER, {5, 8, -5}},
    {THORAX, {-2.5f, 12.5f, 0}},
    {L_MID_UPPER, {-7.5f, 7.5f, 0.5f}},
    {THORAX, {2.5f, 12.5f, 0}},
    {R_MID_UPPER, {7.5f, 7.5f, 0.5f}},
    {THORAX, {-2, 12.5f, -3}},
    {L_FRONT_UPPER, {-5, 8, -5}},
    {L_HIND_SHIN, {-6.5f, 0.8f, 13}},
    {THORAX, {-1.2f, 18, 0.5f}},
    {THORAX, {1.2f, 18, 0.5f}},
    {L_FRONT_LOWER, {-4.5f, 0.8f, -8}},
};

// The palette texture: each part takes one flat cell of it.
enum Cell { BODY, BELLY, EYE, LEG, FOOT, WING, FEELER, STRIPE };
constexpr int kCells = 4, kCellPixels = 8, kTextureSize = kCells * kCellPixels;
const std::array<std::array<uint8_t, 3>, 8> kPalette = {{
    {96, 176, 58},   // body
    {196, 214, 112}, // belly
    {40, 24, 16},    // eye
    {70, 140, 44},   // leg
    {120, 84, 40},   // foot
    {132, 150, 62},  // wing
    {60, 44, 24},    // feeler
    {150, 196, 70},  // stripe
}};

Texture PaletteTexture() {
    Texture t{kTextureSize, std::vector<uint8_t>(size_t(kTextureSize) * kTextureSize * 4, 255)};
    for (int y = 0; y < kTextureSize; y++)
        for (int x = 0; x < kTextureSize; x++) {
            const auto& c = kPalette[size_t((y / kCellPixels) * kCells + x / kCellPixels) % kPalette.size()];
            uint8_t* px = &t.rgba[(size_t(y) * kTextureSize + size_t(x)) * 4];
            px[0] = c[0];
            px[1] = c[1];
            px[2] = c[2];
        }
    return t;
}

Mesh Sphere(const Vec3& c, float rx, float ry, float rz, int rings = 6, int sides = 8) {
    return MakeEllipsoid(c, rx, ry, rz, rings, sides);
}

void Paint(Mesh& m, Cell cell) {
    const float u = (float(int(cell) % kCells) + 0.5f) / kCells, v = (float(int(cell) / kCells) + 0.5f) / kCells;
    for (auto& uv : m.uvs) uv = {u, v};
}

Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec3 Unit(const Vec3& v) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return l > 0 ? Vec3{v[0] / l, v[1] / l, v[2] / l} : Vec3{0, 1, 0};
}

// A tapered six-sided rod from a (radius ra) to b (radius rb), open ends
// capped by the parts it joins.
Mesh Rod(const Vec3& a, const Vec3& b, float ra, float rb) {
    constexpr int kSides = 6;
    const Vec3 axis = Unit(Sub(b, a));
    const Vec3 side = Unit(Cross(axis, std::fabs(axis[1]) > 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0}));
    const Vec3 up = Cross(side, axis);
    Mesh m;
    for (int s = 0; s <= kSides; s++) {
        const float t = 2 * kPi * float(s) / kSides, c = std::cos(t), sn = std::sin(t);
        const Vec3 n{side[0] * c + up[0] * sn, side[1] * c + up[1] * sn, side[2] * c + up[2] * sn};
        m.points.push_back({a[0] + n[0] * ra, a[1] + n[1] * ra, a[2] + n[2] * ra});
        m.points.push_back({b[0] + n[0] * rb, b[1] + n[1] * rb, b[2] + n[2] * rb});
        m.normals.push_back(n);
        m.normals.push_back(n);
        m.uvs.push_back({0, 0});
        m.uvs.push_back({0, 0});
    }
    for (uint32_t s = 0; s < kSides; s++) {
        const uint32_t i = 2 * s;
        m.triangles.push_back({i, i + 2, i + 1});
        m.triangles.push_back({i + 1, i + 2, i + 3});
    }
    return m;
}

Vec3 At(int joint) { return kJoints[joint].at; }

void Add(HeroBody& body, int geometry, int joint, Mesh part, Cell cell) {
    Paint(part, cell);
    body.meshes[size_t(geometry)].Append(part);
    auto& joints = body.vertexJoint[size_t(geometry)];
    joints.insert(joints.end(), part.points.size(), joint);
}

// A leg segment from its joint to the next.
void Limb(HeroBody& body, int joint, int next, float ra, float rb, Cell cell) {
    Add(body, 1, joint, Rod(At(joint), At(next), ra, rb), cell);
}

// Pose of every joint in one keyframe: rotations, and the root's lift.
struct Pose {
    std::array<Vec3, kNumJoints> rot{};
    float lift = 0;
};

// What an animation does, by the hero's animation numbers.
enum class Move { Idle, Walk, Run, Jump, Land, Glide, Grab, Carry, CarryWalk, Fall, Throw, Kick, Swim, Sit, Down, GetUp, Hit, Curl, Push };

Move HeroMove(const std::string& skeleton, int anim) {
    if (skeleton == "Skip_Tunnel") {
        static const Move kTunnel[] = {Move::Sit, Move::Sit, Move::Jump, Move::Hit, Move::Down};
        return anim < 5 ? kTunnel[anim] : Move::Idle;
    }
    if (skeleton == "Skip_Title") {
        static const Move kTitle[] = {Move::Walk, Move::Idle, Move::Idle, Move::Land, Move::GetUp,
                                      Move::Jump, Move::Land, Move::Throw, Move::Grab};
        return anim < 9 ? kTitle[anim] : Move::Idle;
    }
    static const Move kExplore[] = {
        Move::Idle,  Move::Walk,  Move::Jump,  Move::Land,  Move::Glide,     Move::Grab,  Move::CarryWalk,
        Move::Carry, Move::Jump,  Move::Fall,  Move::Fall,  Move::Throw,     Move::Kick,  Move::Land,
        Move::Swim,  Move::Sit,   Move::Down,  Move::Glide, Move::GetUp,     Move::Hit,   Move::Curl,
        Move::Run,   Move::Sit,   Move::Push,  Move::Idle,  Move::Down,      Move::Curl,  Move::Idle,
        Move::Carry, Move::Carry, Move::Idle,  Move::Throw, Move::Sit,       Move::Fall,  Move::Curl,
        Move::Curl,
    };
    return anim < int(sizeof(kExplore) / sizeof(kExplore[0])) ? kExplore[anim] : Move::Idle;
}

// The tripod gait: left front, right middle and left hind legs swing forward
// while the other three swing back. Turned about y, a right leg swings
// forward with a positive angle, a left one with a negative.
void Stride(Pose& p, float swing) {
    p.rot[L_FRONT_UPPER][1] -= swing;
    p.rot[R_MID_UPPER][1] += swing;
    p.rot[L_HIND_THIGH][1] -= swing;
    p.rot[R_FRONT_UPPER][1] -= swing;
    p.rot[L_MID_UPPER][1] += swing;
    p.rot[R_HIND_THIGH][1] -= swing;
}

// The pose at the start (key 0) and at the middle (key 1) of a cycle; a
// looping cycle ends on its start pose. A leg hanging down swings forward
// with a positive turn about x.
Pose HeroPose(Move move, int key) {
    Pose p;
    const float k = key == 0 ? 1.0f : -1.0f;
    // The feelers always sway a little.
    p.rot[L_ANTENNA] = {0.12f * k, 0, 0.1f * k};
    p.rot[R_ANTENNA] = {0.12f * k, 0, -0.1f * k};
    switch (move) {
        case Move::Idle:
            p.rot[ABDOMEN][0] = key == 0 ? 0 : 0.05f;
            break;
        case Move::Walk:
        case Move::CarryWalk:
        case Move::Push:
            Stride(p, 0.35f * k);
            p.lift = key == 0 ? 0 : 0.6f;
            break;
        case Move::Run:
            Stride(p, 0.6f * k);
            p.lift = key == 0 ? 0 : 1.2f;
            break;
        case Move::Swim:
            Stride(p, 0.5f * k);
            p.rot[THORAX][0] = -0.2f;
            break;
        case Move::Jump:
            // Hind legs kicked straight out behind, the others reaching forward.
            p.rot[R_HIND_THIGH][0] = p.rot[L_HIND_THIGH][0] = 0.9f;
            p.rot[R_HIND_SHIN][0] = p.rot[L_HIND_SHIN][0] = -1.4f;
            p.rot[R_FRONT_UPPER][0] = p.rot[L_FRONT_UPPER][0] = -0.5f;
            p.rot[THORAX][0] = -0.25f;
            break;
        case Move::Land:
            p.lift = -3;
            p.rot[R_HIND_THIGH][0] = p.rot[L_HIND_THIGH][0] = -0.3f;
            p.rot[L_MID_UPPER][2] = -0.3f;
            p.rot[R_MID_UPPER][2] = 0.3f;
            break;
        case Move::Glide:
            // Folded wings lifted, legs trailing, feelers laid back.
            p.rot[L_WING] = {0, 0.3f, 0.5f};
            p.rot[R_WING] = {0, -0.3f, -0.5f};
            for (int leg : {L_FRONT_UPPER, R_FRONT_UPPER, L_MID_UPPER, R_MID_UPPER}) p.rot[size_t(leg)][0] = -0.7f;
            p.rot[R_HIND_THIGH][0] = p.rot[L_HIND_THIGH][0] = 0.6f;
            p.rot[L_ANTENNA][0] = p.rot[R_ANTENNA][0] = 0.6f + 0.1f * k;
            break;
        case Move::Fall:
            p.rot[L_MID_UPPER][2] = p.rot[L_FRONT_UPPER][2] = -0.5f - 0.1f * k;
            p.rot[R_MID_UPPER][2] = p.rot[R_FRONT_UPPER][2] = 0.5f + 0.1f * k;
            p.rot[L_ANTENNA][0] = p.rot[R_ANTENNA][0] = 0.7f;
            break;
        case Move::Grab:
            if (key == 1) p.rot[R_FRONT_UPPER][0] = p.rot[L_FRONT_UPPER][0] = 0.9f;
            p.rot[THORAX][0] = key == 1 ? 0.2f : 0;
            break;
        case Move::Carry:
            break;
        case Move::Throw:
            p.rot[R_FRONT_UPPER][0] = key == 0 ? -0.8f : 1.6f;
            p.rot[THORAX][0] = key == 0 ? -0.1f : 0.15f;
            break;
        case Move::Kick:
            // The right hind leg thrusts out ahead and to the side, where the
            // foot's contact box meets what he turned to face: the thigh
            // swings up past a high knee, the shin straightens along it.
            if (key == 1) {
                p.rot[R_HIND_THIGH] = {-2.0f, -0.35f, 0};
                p.rot[R_HIND_SHIN][0] = 3.4f;
                p.rot[L_HIND_THIGH][0] = -0.15f;
                p.rot[THORAX][0] = 0.1f;
            }
            break;
        case Move::Sit:
            p.lift = -4;
            for (int leg : {L_FRONT_UPPER, R_FRONT_UPPER}) p.rot[size_t(leg)][0] = 0.8f;
            break;
        case Move::Down:
            p.rot[THORAX][2] = key == 0 ? 0.6f : 1.5f;
            p.lift = -6;
            break;
        case Move::GetUp:
            p.rot[THORAX][2] = key == 0 ? 1.5f : 0.5f;
            p.lift = key == 0 ? -6 : -2;
            break;
        case Move::Hit:
            p.rot[THORAX][0] = key == 0 ? 0 : 0.4f;
            p.rot[HEAD][0] = key == 0 ? 0 : -0.4f;
            break;
        case Move::Curl:
            p.rot[ABDOMEN][0] = -0.6f;
            p.rot[HEAD][0] = 0.4f;
            for (int leg : {L_FRONT_UPPER, R_FRONT_UPPER, L_MID_UPPER, R_MID_UPPER}) p.rot[size_t(leg)][0] = -0.6f - 0.1f * k;
            break;
    }
    if (move == Move::Carry || move == Move::CarryWalk) p.rot[R_FRONT_UPPER][0] = 1.1f;
    if (move == Move::Push) p.rot[R_FRONT_UPPER][0] = p.rot[L_FRONT_UPPER][0] = 1.0f;
    return p;
}

Vec3 Offset(int joint) {
    const int parent = kJoints[joint].parent;
    return parent < 0 ? At(joint) : Sub(At(joint), At(parent));
}

}  // namespace

bool IsHeroModel(const char* modelName) { return std::strcmp(modelName, "Grasshopper") == 0; }

HeroBody GrasshopperBody() {
    HeroBody body;
    for (const JointSpec& j : kJoints) {
        body.parent.push_back(j.parent);
        body.world.push_back(j.at);
    }
    body.meshes.resize(2);
    body.vertexJoint.resize(2);
    body.textures.push_back(PaletteTexture());
    for (Mesh& m : body.meshes) {
        m.colour = {1, 1, 1, 1};
        m.texture = 0;
    }

    // Body: thorax, a long ribbed abdomen, the head with big eyes and a jaw.
    Add(body, 0, THORAX, Sphere({0, 15.5f, 0}, 3.4f, 3.6f, 5), BODY);
    Add(body, 0, THORAX, Sphere({0, 13.6f, -0.5f}, 2.6f, 1.6f, 3.8f, 4, 8), BELLY);
    Add(body, 0, ABDOMEN, Sphere({0, 15.2f, 9}, 2.9f, 3, 6.2f), STRIPE);
    Add(body, 0, TAIL, Sphere({0, 14.8f, 14.6f}, 1.8f, 1.9f, 2.2f, 4, 8), BODY);
    Add(body, 0, HEAD, Sphere({0, 18.2f, -7}, 3, 3.6f, 3.4f), BODY);
    Add(body, 0, HEAD, Sphere({-2.6f, 19.6f, -7.6f}, 1.3f, 1.6f, 1.4f, 4, 6), EYE);
    Add(body, 0, HEAD, Sphere({2.6f, 19.6f, -7.6f}, 1.3f, 1.6f, 1.4f, 4, 6), EYE);
    Add(body, 0, HEAD, Sphere({0, 15.6f, -9.2f}, 1.6f, 1.2f, 1.2f, 4, 6), FOOT);

    // Limbs: feelers, the two big jumping legs, four walking legs, wings.
    Limb(body, L_ANTENNA, L_ANTENNA_TIP, 0.35f, 0.2f, FEELER);
    Limb(body, R_ANTENNA, R_ANTENNA_TIP, 0.35f, 0.2f, FEELER);
    Add(body, 1, L_ANTENNA_TIP, Sphere(At(L_ANTENNA_TIP), 0.5f, 0.5f, 0.5f, 3, 4), FEELER);
    Add(body, 1, R_ANTENNA_TIP, Sphere(At(R_ANTENNA_TIP), 0.5f, 0.5f, 0.5f, 3, 4), FEELER);
    for (auto [thigh, shin, foot] : {std::array<int, 3>{R_HIND_THIGH, R_HIND_SHIN, R_HIND_FOOT},
                                     std::array<int, 3>{L_HIND_THIGH, L_HIND_SHIN, L_HIND_FOOT}}) {
        Add(body, 1, thigh, Rod(At(thigh), At(shin), 2.2f, 1.1f), LEG);  // the big jumping thigh
        Limb(body, shin, foot, 0.7f, 0.45f, LEG);
        Add(body, 1, foot, Sphere({At(foot)[0], At(foot)[1], At(foot)[2] + 1}, 0.8f, 0.6f, 1.6f, 3, 6), FOOT);
    }
    for (auto [upper, lower, end] : {std::array<int, 3>{R_FRONT_UPPER, R_FRONT_LOWER, R_FRONT_HAND},
                                     std::array<int, 3>{L_FRONT_UPPER, L_FRONT_LOWER, L_FRONT_HAND}}) {
        Limb(body, upper, lower, 0.8f, 0.6f, LEG);
        Limb(body, lower, end, 0.55f, 0.4f, LEG);
        Add(body, 1, end, Sphere(At(end), 0.8f, 0.6f, 0.8f, 3, 6), FOOT);
    }
    for (auto [upper, lower] : {std::array<int, 2>{L_MID_UPPER, L_MID_LOWER}, std::array<int, 2>{R_MID_UPPER, R_MID_LOWER}}) {
        Limb(body, upper, lower, 0.8f, 0.6f, LEG);
        const Vec3 k = At(lower);
        Add(body, 1, lower, Rod(k, {k[0] * 1.15f, 0.8f, k[2] + 1}, 0.55f, 0.4f), LEG);  // down to the foot
    }
    // Folded along the back, over the abdomen.
    Add(body, 1, L_WING, Sphere({-1.6f, 18.2f, 7}, 1.4f, 0.5f, 7.5f, 4, 8), WING);
    Add(body, 1, R_WING, Sphere({1.6f, 18.2f, 7}, 1.4f, 0.5f, 7.5f, 4, 8), WING);
    return body;
}

fw::SkeletonAnim GrasshopperAnim(const HeroBody& body, const std::string& skeletonName, int animNum,
                                 const AnimSpec& spec) {
    fw::SkeletonAnim anim;
    anim.name = "Anim" + std::to_string(animNum);
    const Move move = HeroMove(skeletonName, animNum);
    // Animation 0 starts from the rest pose, the one objects are made in.
    const Pose start = animNum == 0 ? Pose{} : HeroPose(move, 0), middle = HeroPose(move, 1);
    // A stopping animation holds its middle pose at the end unless it is a
    // strike that comes back (the kick, the throw, the grab).
    const bool holds = spec.end == AnimEnd::Stop && move != Move::Kick && move != Move::Throw && move != Move::Grab &&
                       move != Move::Land;
    const Pose& last = holds ? middle : start;
    // The kick's thrust comes early, so the leg is still out at the contact
    // flag and on its way back for a while after it.
    const int middleTick = move == Move::Kick ? 12 : kTicksPerCycle / 2;
    for (size_t j = 0; j < body.parent.size(); j++) {
        std::vector<fw::SkeletonKeyframe> keys;
        for (const auto& [tick, pose] : {std::pair<int, const Pose*>{0, &start}, {middleTick, &middle},
                                         {kTicksPerCycle, &last}}) {
            fw::SkeletonKeyframe k{tick, 0, Offset(int(j)), pose->rot[j], {1, 1, 1}};
            if (j == 0) k.coord[1] += pose->lift;
            keys.push_back(k);
        }
        anim.keyframes.push_back(std::move(keys));
    }
    for (int flag : spec.flags) anim.events.push_back({int16_t(kTicksPerCycle / 2), 6, uint8_t(flag)});
    anim.events.push_back({int16_t(kTicksPerCycle), uint8_t(spec.end == AnimEnd::Loop ? 1 : 0), 0});
    return anim;
}

}  // namespace datagen
