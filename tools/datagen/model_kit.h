// The small kit the fitted builders put their shapes together with: parts in
// a colour each, merged into one geometry per colour, and the turns, moves and
// scalings a part needs.
#pragma once
#include <array>
#include <vector>

#include "datagen/datagen.h"

namespace datagen {

using Colour = std::array<float, 4>;

struct Part {
    Mesh mesh;
    Colour colour;
};

// One geometry per colour in the order the colours first appear; give at
// least two colours, as the game may sphere-map geometry 1 of any model.
Model Assemble(std::vector<Part> parts);

// The model scaled from the unit box (x and z from -0.5 to 0.5, y from 0 to 1)
// to the full sizes `extent`.
Model Fitted(Model model, const Vec3& extent);

// The mesh turned by `radians` about the x, y or z axis through the origin.
Mesh TurnedX(Mesh m, float radians);
Mesh TurnedY(Mesh m, float radians);
Mesh TurnedZ(Mesh m, float radians);
// The mesh moved by `by`.
Mesh Moved(Mesh m, const Vec3& by);
// The mesh with its back faces too, for thin sheets seen from both sides.
Mesh BothSides(Mesh m);
// The mesh with a colour on every point, from `below` where its face looks
// down to `above` where it looks up: shading that holds where the game draws
// the model unlit.
Mesh ShadedByFacing(Mesh m, const Colour& below, const Colour& above);

// An upright cone on its base centre, pointing up.
Mesh MakeCone(const Vec3& base, float radius, float height, int sides);
// A flat disc (a short cylinder) on the ground at `centre`.
Mesh MakeDisc(const Vec3& centre, float radius, float thickness, int sides);
// A rod from `from` to `to`.
Mesh MakeRod(const Vec3& from, const Vec3& to, float radius, int sides);

}  // namespace datagen
