// The hero's body plan: a grasshopper of head, thorax, abdomen, six legs,
// antennae and folded wings, each part bound to the joint that moves it, and
// the poses of his animations.
#pragma once
#include <string>
#include <vector>

#include "datagen/datagen.h"
#include "datagen/tables.h"
#include "writers/skeleton.h"

namespace datagen {

struct HeroBody {
    std::vector<int> parent;  // -1 for the root
    std::vector<Vec3> world;  // rest position of each joint
    std::vector<Mesh> meshes;  // geometry 0 the body, 1 the limbs
    std::vector<std::vector<int>> vertexJoint;
    std::vector<Texture> textures;
};

// True for the mesh file the hero's three skeleton types share.
bool IsHeroModel(const char* modelName);
HeroBody GrasshopperBody();
// Animation `animNum` of the hero skeleton `skeletonName`, with the flags
// and ending its AnimSpec row gives.
fw::SkeletonAnim GrasshopperAnim(const HeroBody& body, const std::string& skeletonName, int animNum,
                                 const AnimSpec& spec);

}  // namespace datagen
