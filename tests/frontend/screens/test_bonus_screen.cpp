// The bonus tally: clover pieces into whole clovers, and the points of every
// item, as a table.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/screens/bonus_screen_internal.h"
#include "gameplay/player/player.h"

TEST(BonusTally, PiecesBecomeWholesAndEachItemAddsItsPoints) {
    struct Case {
        int16_t clovers, piecesA, piecesB;
        uint32_t points;
        int16_t piecesBLeft;
        std::vector<int> items;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, {}},
        {2, 0, 0, 2 * 175, 0, {BONUS_ITEM_CLOVER, BONUS_ITEM_CLOVER}},
        {0, 7, 0, 20000, 0, {BONUS_ITEM_WHOLE_A}},  // three pieces A are lost
        {0, 3, 0, 0, 0, {}},
        {0, 8, 0, 40000, 0, {BONUS_ITEM_WHOLE_A, BONUS_ITEM_WHOLE_A}},
        {0, 0, 7, 250000, 0, {BONUS_ITEM_WHOLE_B}},  // pieces B used up once a whole came of them
        {0, 0, 3, 0, 3, {}},                         // kept for later levels
        {1, 4, 4, 175 + 20000 + 250000, 0, {BONUS_ITEM_CLOVER, BONUS_ITEM_WHOLE_A, BONUS_ITEM_WHOLE_B}},
    };
    for (const Case& c : cases) {
        gPlayerStatus = {};
        gPlayerStatus.clovers = c.clovers;
        gPlayerStatus.cloverPiecesA = c.piecesA;
        gPlayerStatus.cloverPiecesB = c.piecesB;
        gScore = 1000;
        ConvertCloverPieces();
        std::vector<int> items;
        for (int item; (item = TakeBonusItem()) != BONUS_ITEM_NONE;) items.push_back(item);
        EXPECT_EQ(items, c.items) << c.clovers << " " << c.piecesA << " " << c.piecesB;
        EXPECT_EQ(gScore, 1000 + c.points) << c.clovers << " " << c.piecesA << " " << c.piecesB;
        EXPECT_EQ(gPlayerStatus.cloverPiecesB, c.piecesBLeft);
        EXPECT_EQ(gPlayerStatus.clovers, 0);
    }
    gPlayerStatus = {};
    gScore = 0;
}
