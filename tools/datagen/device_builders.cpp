#include <cmath>

#include "datagen/fitted_models.h"
#include "datagen/model_kit.h"

namespace datagen {

namespace {

constexpr float kHalfPi = 1.5707963f;
const Colour kSteel{0.65f, 0.67f, 0.72f, 1}, kDark{0.15f, 0.15f, 0.18f, 1};

}  // namespace

// The game scales the bar's frame by 2: its posts fill the post boxes (300
// wide, 1000 tall, 920 deep, 230 either side of the middle) and an axle runs
// to the hub at (0, 1050, -560).
Model BuildRotatingBarBase(const Vec3&) {
    const Colour stone{0.6f, 0.55f, 0.5f, 1}, band{0.9f, 0.75f, 0.2f, 1};
    return Assemble({
        {MakeBox({-380, 500, 0}, {300, 1000, 920}), stone},
        {MakeBox({380, 500, 0}, {300, 1000, 920}), stone},
        {MakeBox({-380, 960, 0}, {310, 60, 930}), band},
        {MakeBox({380, 960, 0}, {310, 60, 930}), band},
        {MakeBox({0, 1050, -230}, {460, 60, 460}), band},
        {MakeRod({0, 1050, 0}, {0, 1050, -560}, 30, 8), kDark},
    });
}

// Four striped arms 1000 long in the x-y plane, turning about z at the hub.
Model BuildRotatingBar(const Vec3&) {
    const Colour red{0.9f, 0.1f, 0.1f, 1}, white{0.95f, 0.95f, 0.95f, 1};
    std::vector<Part> parts;
    for (int arm = 0; arm < 4; arm++)
        for (int i = 0; i < 5; i++) {
            Mesh piece = MakeBox({100 + 200 * float(i), 0, 0}, {200, 180, 40});
            parts.push_back({TurnedZ(std::move(piece), kHalfPi * float(arm)), (i + arm) % 2 ? white : red});
        }
    parts.push_back({MakeEllipsoid({0, 0, 0}, 70, 70, 40, 4, 8), kDark});
    return Assemble(std::move(parts));
}

// The bounce pad's spring: its top sits 100 above it at the game's scale 0.8.
Model BuildBouncePadBase(const Vec3&) {
    std::vector<Part> parts = {{MakeDisc({0, 0, 0}, 70, 12, 14), kDark}};
    for (int i = 0; i < 6; i++)
        parts.push_back({MakeCylinder({0, 22 + 18 * float(i), 0}, 45, 6, 12), kSteel});
    return Assemble(std::move(parts));
}

Model BuildBouncePadTop(const Vec3&) {
    return Assemble({
        {MakeDisc({0, 0, 0}, 75, 16, 16), {1, 0.45f, 0.1f, 1}},
        {MakeDisc({0, 16, 0}, 55, 3, 16), {1, 0.9f, 0.2f, 1}},
    });
}

Model BuildCushion(const Vec3&) {
    // The pressed-down pad top, and the closet's round pouf.
    return Assemble({
        {MakeEllipsoid({0, 12, 0}, 75, 12, 75, 4, 14), {1, 0.45f, 0.1f, 1}},
        {MakeDisc({0, 20, 0}, 20, 5, 8), {1, 0.9f, 0.2f, 1}},
    });
}

// The vacuum and its mouth share one size, so the mouth sits on the nozzle.
constexpr Vec3 kVacuumSize{200, 300, 200};

Model BuildVacuum(const Vec3&) {
    const Colour body{0.55f, 0.2f, 0.7f, 1};
    return Fitted(Assemble({
                      {MakeBox({0, 0.06f, 0.1f}, {1, 0.12f, 0.35f}), kDark},
                      {MakeRod({0, 0.1f, 0}, {0, 0.7f, -0.3f}, 0.06f, 6), kSteel},
                      {MakeEllipsoid({0, 0.75f, -0.3f}, 0.3f, 0.25f, 0.2f, 5, 8), body},
                      {MakeCylinder({0, 0.96f, -0.3f}, 0.05f, 0.08f, 6), kSteel},
                  }),
                  kVacuumSize);
}

Model BuildVacuumMouth(const Vec3&) {
    // The glowing slot along the front of the nozzle.
    return Fitted(Assemble({
                      {MakeBox({0, 0.02f, 0.28f}, {0.9f, 0.04f, 0.08f}), {1, 0.3f, 0.1f, 1}},
                      {MakeBox({0, 0.05f, 0.28f}, {0.7f, 0.02f, 0.04f}), {1, 0.9f, 0.4f, 1}},
                  }),
                  kVacuumSize);
}

}  // namespace datagen
