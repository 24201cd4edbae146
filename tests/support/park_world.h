// The player test world on the park: its level number, models and sounds,
// the effects, the quest counters cleared and the whole map active.
#pragma once
#include "support/player_fixture.h"

class ParkWorld : public PlayerWorld {
protected:
    void SetUp() override;
    void TearDown() override;
};
