// A small two-joint skeleton written with the independent writers into a
// temporary data folder, loaded as the Snail type, and the object manager to
// make its objects in.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "support/temp_folder.h"
#include "writers/skeleton.h"

struct ObjNode;

// Joint 0 is the root at the origin, joint 1 sits 10 above it. The mesh is one
// triangle: points 0 and 1 on joint 0, point 2 on joint 1; its one normal
// follows joint 1.
fw::SkeletonFile TwoJointSkeleton();

using ResourceEdit = std::function<void(std::vector<fw::SkeletonResource>&)>;

// Writes the Snail type's skeleton file (resources edited first when given)
// and its one-triangle model below the data folder.
void WriteSnailFiles(const std::filesystem::path& dataFolder, const fw::SkeletonFile& file,
                     const ResourceEdit& edit = nullptr);

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the Snail skeleton file (resources edited first when given) and
    // its model.
    void WriteSnail(const fw::SkeletonFile& file, const ResourceEdit& edit = nullptr);
    // Loads the Snail type and makes one object of it at (100, 0, 0).
    ObjNode* MakeSnail(int anim);
    // Runs one frame of the anim lasting the given number of ticks.
    static void Step(ObjNode* obj, float ticks);

    TempFolder folder;
    int32_t pointersBefore = 0;
    float savedSecondsPerFrame = 0;
};
