// The real game played by keys: the counts line it prints (where it is, the
// hero's lives, health, place and heading), a level reached from the main
// menu by its keypad key with its intro skipped, and keys that change only
// when asked to, for the tests that steer the hero by what the counts say.
#pragma once
#include <string>
#include <vector>

#include "support/game_process_fixture.h"

struct GameCounts {
    bool ok = false;
    int song = -1, level = -1, paused = 0, lives = 0;
    float health = 0, x = 0, y = 0, z = 0, heading = 0;
    int riding = 0;  // on a creature he rides
    float ride = 0;  // on a tunnel ride, his place on the centre line
    int held = -1;   // the carry kind in his hand, -1 for none
    float camera = 0;  // the camera's heading: the arrow keys push as it looks
    // The nearest live kickable enemy (-1 for none) and the level's two kill
    // counts (the dog hair's fleas and ticks).
    int foeKind = -1;
    float foeX = 0, foeZ = 0;
    int fleasKilled = 0, ticksKilled = 0;
    int mice = 0;  // mice he freed from their traps
};

GameCounts ParseCountsLine(const std::string& line);
// Every whole counts line of the game's stderr so far, in order.
std::vector<GameCounts> AllCounts(const std::string& err);
// The last whole counts line; not ok when there is none yet.
GameCounts LastCounts(const std::string& err);
// The first counts line of a level: where its hero started.
GameCounts FirstCountsIn(const std::string& err, int level);
// An angle brought into (-pi, pi].
float WrapAngle(float a);

class LevelPlayTest : public GameProcessTest {
protected:
    static constexpr int kBonusSong = 11;
    static constexpr int kMainMenuSong = 1;
    using GameProcessTest::GameProcessTest;

    GameCounts Now() { return LastCounts(ReadWholeFile(stderrPath)); }

    // A fresh start of the game into the intro of the level picked by its
    // keypad key; returns once the intro has faded in and takes the skip.
    void EnterLevelIntro(const std::string& keypad);

    // A fresh start of the game, printing counts every `countsEvery` seconds,
    // into the level picked by its keypad key, its intro skipped; returns
    // once the level's first counts line is out and the level has faded in.
    void EnterLevel(const std::string& keypad, int level, const std::string& countsEvery = "0.1");

    // A fresh start of the game (by `argv`, else the built executable),
    // printing counts, past the splash and the title until the main menu's
    // song plays.
    void StartAtMainMenu(const std::vector<std::string>& argv = {});

    // A key put down or let go only when it changes, so each state lasts at
    // least as long as the waits between the calls.
    void SetKey(const std::string& key, bool down, bool* held);
    // The arrow keys that push the hero nearest the world direction
    // (dx, dz): they push him as the camera looks, turned by its heading.
    void Push(float dx, float dz, float camera);
    // Every arrow key let go.
    void LetGoArrows();
    // Brings the hero to stand within `within` of (x, z): near it he coasts
    // and is pushed again only once he stands, since on a busy machine one
    // frame may carry him well past it. True when he stands there before
    // `gameSeconds` pass.
    bool StandBy(float x, float z, float within, double gameSeconds);

    // Walks by the arrow keys toward (goalX, goalZ) until the bonus tally
    // shows or `gameSeconds` pass; true when it showed. `last` is the
    // hero's last place seen in the level.
    bool WalkUntilBonus(float goalX, float goalZ, double gameSeconds, GameCounts* last);

    bool up_ = false, left_ = false, right_ = false, down_ = false;
};
