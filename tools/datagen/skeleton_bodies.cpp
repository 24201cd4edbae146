#include "datagen/skeleton_bodies.h"

namespace datagen {

int BodyPlan::AddJoint(int parentJoint, const Vec3& offsetFromParent) {
    Vec3 w = offsetFromParent;
    if (parentJoint >= 0) {
        const Vec3& p = world[size_t(parentJoint)];
        w = {p[0] + w[0], p[1] + w[1], p[2] + w[2]};
    }
    parent.push_back(parentJoint);
    offset.push_back(offsetFromParent);
    world.push_back(w);
    return int(parent.size()) - 1;
}

void BodyPlan::AddPart(size_t geometry, int joint, const Mesh& part) {
    if (geometries.size() <= geometry) {
        geometries.resize(geometry + 1);
        vertexJoint.resize(geometry + 1);
    }
    const std::array<float, 4> colour = geometries[geometry].colour;
    geometries[geometry].Append(part);
    geometries[geometry].colour = colour;
    vertexJoint[geometry].insert(vertexJoint[geometry].end(), part.points.size(), joint);
}

// The game merges coincident vertices into one point of at most ten uses, so
// an ellipsoid here has no more than eight sides (nine at each pole).
// It faces -z. Joint 0 sits low in the foot: the game seats the shell 45
// above it and 5 behind.
BodyPlan BuildSnailBody() {
    BodyPlan b;
    b.geometries.resize(2);
    b.vertexJoint.resize(2);
    b.geometries[0].colour = {0.86f, 0.76f, 0.5f, 1};  // skin
    b.geometries[1].colour = {0.12f, 0.1f, 0.08f, 1};   // eyes
    const int foot = b.AddJoint(-1, {0, 8, 0});
    const int head = b.AddJoint(foot, {0, 4, -30});
    const int leftStalk = b.AddJoint(head, {-5, 12, -10});
    const int rightStalk = b.AddJoint(head, {5, 12, -10});

    b.AddPart(0, foot, MakeEllipsoid({0, 8, -2}, 12, 8, 34, 1, 8, 8));
    b.AddPart(0, foot, MakeEllipsoid({0, 6, 30}, 6, 4, 10, 1, 6, 8));  // the tail's tip
    b.AddPart(0, head, MakeEllipsoid({0, 18, -38}, 9, 10, 9, 1, 8, 8));
    for (int stalk : {leftStalk, rightStalk}) {
        const float x = stalk == leftStalk ? -5.0f : 5.0f;
        b.AddPart(0, stalk, MakeCylinder({x, 33, -41}, 1.6f, 18, 6));
        b.AddPart(1, stalk, MakeEllipsoid({x, 43, -41}, 3.2f, 3.2f, 3.2f, 1, 6, 8));
    }
    return b;
}

}  // namespace datagen
