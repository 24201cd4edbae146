// Tests of the world and the units above it run with the world installed
// under the objects, as the game does when it starts.
#include <gtest/gtest.h>

#include "world/world_install.h"

namespace {

class WorldRoutines : public ::testing::Environment {
public:
    void SetUp() override { InstallWorldRoutines(); }
};

const ::testing::Environment* const gWorldRoutines = ::testing::AddGlobalTestEnvironment(new WorldRoutines);

}  // namespace
