// Tests of the game unit run with every unit wired together, as the game
// does when it starts.
#include <gtest/gtest.h>

#include "framework/game/startup.h"

namespace {

class GameRoutines : public ::testing::Environment {
public:
    void SetUp() override { InstallGameRoutines(); }
};

const ::testing::Environment* const gGameRoutines = ::testing::AddGlobalTestEnvironment(new GameRoutines);

}  // namespace
