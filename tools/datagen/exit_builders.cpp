#include "datagen/fitted_models.h"
#include "datagen/model_kit.h"

namespace datagen {

Model BuildLevelExit(const Vec3&) {
    // A gate the hero walks into from its -z side: two striped posts, a
    // glowing doorway between them and a tall flag beside it, so that the way
    // out shows from across the level.
    const Colour yellow{1, 0.85f, 0.05f, 1}, red{0.95f, 0.1f, 0.1f, 1}, glow{0.75f, 1, 1, 1},
        magenta{1, 0.1f, 0.8f, 1}, white{1, 1, 1, 1};
    std::vector<Part> parts;
    for (float x : {-150.0f, 150.0f}) {
        for (int i = 0; i < 6; i++)
            parts.push_back({MakeBox({x, 35 + 70 * float(i), 0}, {36, 70, 36}), i % 2 ? red : yellow});
        parts.push_back({MakeEllipsoid({x, 440, 0}, 26, 26, 26, 4, 8), yellow});
    }
    parts.push_back({MakeBox({0, 400, 0}, {336, 40, 40}), red});
    // A doorstep, so the gate's box is deep enough to walk into and not through.
    parts.push_back({MakeBox({0, 6, 0}, {336, 12, 120}), red});
    parts.push_back({MakeBox({0, 190, 0}, {264, 380, 8}), glow});
    parts.push_back({MakeCylinder({210, 400, 0}, 6, 800, 6), white});
    parts.push_back({MakeBox({290, 730, 0}, {160, 100, 4}), magenta});
    parts.push_back({MakeEllipsoid({210, 810, 0}, 14, 14, 14, 4, 8), yellow});
    return Assemble(std::move(parts));
}

}  // namespace datagen
