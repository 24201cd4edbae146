// Body plans of the creatures drawn to a shape of their own: joints at their
// rest places and the parts each joint moves (skeleton_table.cpp names which
// skeleton uses which plan). Geometry 0 and 1 are the skeleton's two meshes;
// which one the game retextures (a fly's eyes) decides where a part goes.
#pragma once
#include <vector>

#include "datagen/shapes.h"

namespace datagen {

struct BodyPart {
    int joint;
    int geometry;
    Mesh mesh;  // at the rest pose, coloured
};

struct BodyPlan {
    std::vector<int> parent;   // -1 for the root
    std::vector<Vec3> joints;  // rest places
    std::vector<BodyPart> parts;
};

BodyPlan HouseFlyBody();
BodyPlan FleaBody();
BodyPlan TickBody();
BodyPlan RoachBody();

}  // namespace datagen
