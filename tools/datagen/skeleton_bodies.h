// Creatures drawn with a body of their own instead of the generic rig: the
// joints, and the primitives each joint carries and moves (the skeleton table
// names which skeleton each builder makes).
#pragma once
#include <vector>

#include "datagen/datagen.h"

namespace datagen {

struct BodyPlan {
    std::vector<int> parent;    // -1 for the root
    std::vector<Vec3> offset;   // rest position from the parent joint
    std::vector<Vec3> world;    // rest position in model space
    std::vector<Mesh> geometries;  // one colour each: the palette
    std::vector<std::vector<int>> vertexJoint;  // per geometry, the joint of each vertex

    // A joint at its offset from the parent; returns its number.
    int AddJoint(int parentJoint, const Vec3& offsetFromParent);
    // The part moves with the joint; it is drawn in the geometry's colour.
    void AddPart(size_t geometry, int joint, const Mesh& part);
};

using BodyBuilder = BodyPlan (*)();

// The snail without its shell: a long foot, a head and two eye stalks.
BodyPlan BuildSnailBody();

}  // namespace datagen
