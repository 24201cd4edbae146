/*
 * Plays the game as a separate process, sending it keys and reading its state back from the counts
 * lines on its stderr. The free functions turn that text into GameCounts, with ok false when no
 * whole line was found. The fixture's methods first start the game and press through its opening
 * screens. The steering methods then loop: read the newest counts, choose the keys, let two frames
 * pass and look again. Their time limits add up the seconds that Frames reports, not the test's
 * own clock.
 */
#include "support/level_play.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "support/process.h"

// A tile of the terrain levels: a sidestep must win one every few seconds.
constexpr float kWalkTile = 150;

// The leading fields are read by position and the later ones by name, so a line without an
// optional field leaves that member at its default.
GameCounts ParseCountsLine(const std::string& line) {
    GameCounts c;
    const int n = std::sscanf(line.c_str(),
                              "counts ms=%*u song=%d level=%d paused=%d objects=%*d sprites=%*d sounds=%*d "
                              "playing=%*d pointers=%*d lives=%d health=%f x=%f y=%f z=%f heading=%f",
                              &c.song, &c.level, &c.paused, &c.lives, &c.health, &c.x, &c.y, &c.z, &c.heading);
    // Fields read with %* are not counted by sscanf, so the nine stored values from song to
    // heading make a good line; one that breaks off before heading gives fewer and stays not ok.
    c.ok = n == 9;
    // The space in the search text keeps a longer name with the same ending from matching, and the
    // 8 added is the length of " riding=".
    if (const size_t at = line.find(" riding="); at != std::string::npos)
        c.riding = std::atoi(line.c_str() + at + 8);
    if (const size_t at = line.find(" ride="); at != std::string::npos) c.ride = float(std::atof(line.c_str() + at + 6));
    if (const size_t at = line.find(" held="); at != std::string::npos) c.held = std::atoi(line.c_str() + at + 6);
    if (const size_t at = line.find(" camera="); at != std::string::npos)
        c.camera = float(std::atof(line.c_str() + at + 8));
    // sscanf stops at the first mismatch, so the foe's values are kept even when the kill counts
    // do not follow them.
    if (const size_t at = line.find(" foe="); at != std::string::npos)
        std::sscanf(line.c_str() + at, " foe=%d:%f:%f kills=%d/%d mice=%d", &c.foeKind, &c.foeX, &c.foeZ,
                    &c.fleasKilled, &c.ticksKilled, &c.mice);
    return c;
}

// A last line with no newline yet is still being written and ends the scan; a finished line that
// does not parse is skipped.
std::vector<GameCounts> AllCounts(const std::string& err) {
    std::vector<GameCounts> out;
    for (size_t at = err.find("counts ms="); at != std::string::npos; at = err.find("counts ms=", at + 1)) {
        const size_t end = err.find('\n', at);
        if (end == std::string::npos) break;
        const GameCounts c = ParseCountsLine(err.substr(at, end - at));
        if (c.ok) out.push_back(c);
    }
    return out;
}

// Searches backwards from the last newline, so a half-written line after it is ignored and the one
// before it is used.
GameCounts LastCounts(const std::string& err) {
    const size_t end = err.rfind('\n');
    if (end == std::string::npos) return {};
    const size_t at = err.rfind("counts ms=", end);
    if (at == std::string::npos) return {};
    return ParseCountsLine(err.substr(at, end - at));
}

// When the level has not been seen, the default result comes back, with ok false and level -1.
GameCounts FirstCountsIn(const std::string& err, int level) {
    for (const GameCounts& c : AllCounts(err))
        if (c.level == level) return c;
    return {};
}

// Takes off or adds one full turn at a time: 4 becomes 4 - 6.283 = -2.283. Steering needs this so
// that a small turn across the half-turn mark does not read as a nearly full one.
float WrapAngle(float a) {
    while (a > 3.14159265f) a -= 6.2831853f;
    while (a < -3.14159265f) a += 6.2831853f;
    return a;
}

// The ASSERT macros only return from this method, so a caller has to wrap it in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void LevelPlayTest::EnterLevelIntro(const std::string& keypad) {
    ASSERT_NO_FATAL_FAILURE(StartGame(640, 480));
    ASSERT_TRUE(Seconds(2));
    ASSERT_TRUE(Key("Return"));  // the splash
    ASSERT_TRUE(Seconds(2));
    ASSERT_TRUE(Key("Return"));  // the title
    ASSERT_TRUE(Seconds(3));
    // The keypad key stays down across Return, because it is the two together that pick the level.
    ASSERT_TRUE(Down("keydown " + keypad));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Down("keyup " + keypad));
    step = "the level's intro";
    ASSERT_TRUE(UntilLit(60));
    ASSERT_TRUE(Seconds(1.5));  // faded in: it takes a key now
}

void LevelPlayTest::EnterLevel(const std::string& keypad, int level, const std::string& countsEvery) {
    // Must be set before EnterLevelIntro, which starts the process: a running game would not see a
    // change to its environment.
    env["BRAMBLET2_COUNTS_EVERY"] = countsEvery;
    ASSERT_NO_FATAL_FAILURE(EnterLevelIntro(keypad));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(UntilDark(10));
    step = "the level's start";
    // Until a counts line is out, Now().level is -1, so a silent game just uses up the 600 tries
    // and then fails the check below.
    for (int i = 0; i < 600 && Now().level != level; i++) ASSERT_TRUE(Frames(1));
    ASSERT_EQ(Now().level, level) << "the level did not start";
    ASSERT_TRUE(Seconds(1.5));  // faded in
}

void LevelPlayTest::StartAtMainMenu(const std::vector<std::string>& argv) {
    // An interval the test has already chosen is kept.
    if (!env.count("BRAMBLET2_COUNTS_EVERY")) env["BRAMBLET2_COUNTS_EVERY"] = "0.1";
    ASSERT_NO_FATAL_FAILURE(StartGame(640, 480, argv));
    ASSERT_TRUE(Seconds(2));
    ASSERT_TRUE(Key("Return"));  // the splash
    ASSERT_TRUE(Seconds(2));
    ASSERT_TRUE(Key("Return"));  // the title
    step = "the main menu";
    for (int i = 0; i < 600 && Now().song != kMainMenuSong; i++) ASSERT_TRUE(Frames(1));
    ASSERT_EQ(Now().song, kMainMenuSong) << ReadWholeFile(stderrPath);
}

// held is the caller's record of the key and must match its real state: a stale flag would swallow
// a press or a release.
void LevelPlayTest::SetKey(const std::string& key, bool down, bool* held) {
    if (down == *held) return;
    Run("xdotool " + std::string(down ? "keydown " : "keyup ") + key);
    *held = down;
}

// Turns the world direction into the camera's frame and scales it to length 1. With camera 0, (1,
// 0) gives sx 1 and holds Right; with the camera at a quarter turn it gives sz -1 and holds Up. A
// direction of no length leaves both at 0, which lets go of all four keys.
void LevelPlayTest::Push(float dx, float dz, float camera) {
    const float len = std::hypot(dx, dz);
    float sx = 0, sz = 0;
    if (len > 0.001f) {
        const float c = std::cos(camera), s = std::sin(camera);
        sx = (dx * c + dz * s) / len;
        sz = (-dx * s + dz * c) / len;
    }
    // Eight ways: a key counts from 22.5 degrees off its own.
    constexpr float kOff = 0.3827f;
    SetKey("Left", sx < -kOff, &left_);
    SetKey("Right", sx > kOff, &right_);
    SetKey("Up", sz < -kOff, &up_);
    SetKey("Down", sz > kOff, &down_);
}

void LevelPlayTest::LetGoArrows() {
    SetKey("Up", false, &up_);
    SetKey("Left", false, &left_);
    SetKey("Right", false, &right_);
    SetKey("Down", false, &down_);
}

// Checks the hero at least 0.25 game seconds apart, and the first check can never count as
// standing because there is no earlier place to compare. With within 50, a moving hero 80 away is
// left to coast, a standing one 80 away is pushed again, and a standing one 40 away ends the wait.
bool LevelPlayTest::StandBy(float x, float z, float within, double gameSeconds) {
    double waited = 0, lastAt = 0;
    bool there = false;
    GameCounts last;
    while (waited < gameSeconds && !there) {
        const GameCounts c = Now();
        // Standing: the same place over a quarter second of frames, which
        // spans more than one counts line.
        if (c.ok && waited - lastAt >= 0.25) {
            const float gap = std::hypot(x - c.x, z - c.z);
            const bool standing = last.ok && std::hypot(c.x - last.x, c.z - last.z) < 1;
            there = gap < within && standing;
            if (gap < 2 * within && !standing)
                LetGoArrows();
            else if (!there)
                Push(x - c.x, z - c.z, c.camera);
            last = c;
            lastAt = waited;
        }
        double frameSeconds = 0;
        if (!Frames(2, &frameSeconds)) break;
        waited += frameSeconds;
    }
    // Reached on success, timeout and a failed Frames alike, so no arrow key stays down after the
    // call.
    LetGoArrows();
    return there;
}

// Steers by the hero's heading rather than the camera: Up stays down while Left and Right turn
// him. The three held flags are local and start false, so these keys must be up when it is called.
bool LevelPlayTest::WalkUntilBonus(float goalX, float goalZ, double gameSeconds, GameCounts* last) {
    bool up = false, left = false, right = false;
    double waited = 0, lastCheck = 0;
    // The huge start value makes the first check look like good progress, so a sidestep can come
    // at the second check at the earliest.
    float lastGap = 1e30f;
    double dodgeUntil = -1;
    int dodgeSide = 1;
    bool bonus = false;
    while (waited < gameSeconds) {
        const GameCounts c = Now();
        if (c.ok && c.song == kBonusSong) {
            bonus = true;
            break;
        }
        // Counts from outside a level are passed over, which leaves *last at the last place seen
        // in one.
        if (c.ok && c.level >= 0) {
            *last = c;
            const float dx = goalX - c.x, dz = goalZ - c.z, gap = std::hypot(dx, dz);
            // Every three seconds without a tile's progress, a sidestep
            // round what stands in the way, to alternate sides.
            if (waited - lastCheck > 3) {
                // If the gap went from 900 to 800, the gain of 100 is under 150 and a sidestep of
                // 1.2 seconds begins. The side is flipped before use, so the first one goes right.
                if (lastGap - gap < kWalkTile && waited > dodgeUntil) {
                    dodgeSide = -dodgeSide;
                    dodgeUntil = waited + 1.2;
                }
                lastGap = gap;
                lastCheck = waited;
            }
            // Heading 0 faces -z; the hero turns toward the side he is steered to.
            const float error = WrapAngle(std::atan2(-dx, -dz) - c.heading);
            // A positive error means turn left: a goal straight toward -x seen from heading 0
            // gives +1.57. Within 0.12 radians, about 7 degrees, neither key is held, so he does
            // not swing from side to side.
            bool l = error > 0.12f, r = error < -0.12f;
            // A sidestep overrides the aim, but Up stays down, so he walks in a curve round the
            // obstacle.
            if (waited < dodgeUntil) {
                l = dodgeSide > 0;
                r = !l;
            }
            SetKey("Left", l, &left);
            SetKey("Right", r, &right);
            SetKey("Up", true, &up);
        }
        double frameSeconds = 0;
        if (!Frames(2, &frameSeconds)) break;
        waited += frameSeconds;
    }
    SetKey("Up", false, &up);
    SetKey("Left", false, &left);
    SetKey("Right", false, &right);
    return bonus;
}
