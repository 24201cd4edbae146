// The two rides, the plumbing pipe and the gutter, played to their ends by
// the arrow keys: the rider is steered round the tube away from the
// obstacles the counts line says are ahead (what the screen shows him), and
// the level ends in the bonus tally with no life lost. Along the gutter the
// view is looked at too: sky over an open channel, obstacles shown ahead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/level_play.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kBins = 32;

// The ride's part of the counts line.
struct RideCounts {
    bool ok = false;
    float ride = -1, angle = 0, spin = 0;
    int points = 0;
    struct Ahead {
        float distance;
        uint32_t blocked;
    };
    std::vector<Ahead> ahead;
};

RideCounts LastRideCounts(const std::string& err) {
    RideCounts r;
    const size_t end = err.rfind('\n');
    if (end == std::string::npos) return r;
    const size_t line = err.rfind("counts ms=", end);
    if (line == std::string::npos) return r;
    const size_t at = err.find(" ride=", line);
    if (at == std::string::npos || at > end) return r;
    const std::string text = err.substr(at, end - at);
    char list[512] = {};
    if (std::sscanf(text.c_str(), " ride=%f points=%d angle=%f spin=%f ahead=%511s", &r.ride, &r.points, &r.angle,
                    &r.spin, list) != 5)
        return r;
    r.ok = true;
    for (const char* p = list; *p && *p != '-';) {
        RideCounts::Ahead a = {};
        int used = 0;
        if (std::sscanf(p, "%f:%x%n", &a.distance, &a.blocked, &used) != 2) break;
        r.ahead.push_back(a);
        p += used;
        if (*p == ',') p++;
    }
    return r;
}

float BinAngle(int k) { return -kPi + (float(k) + 0.5f) * 2 * kPi / kBins; }

class TunnelRoutes : public LevelPlayTest {
protected:
    TunnelRoutes() : LevelPlayTest("tunnel-routes") {}

    // The angle to ride at. With the nearest obstacle close, the clear bin
    // nearest him that he can reach without crossing it (his own gap, when
    // he is in one); farther off, clear of all within the next `horizon`
    // points if there is such a bin. Nearer him and the bottom is better;
    // the target before is kept while it stays good, so he does not dither.
    static float PickTarget(const RideCounts& r, float limit, float horizon, float previous) {
        const auto grown = [](uint32_t b) { return b | (b << 1) | (b >> 1) | (b >> 31) | (b << 31); };
        const auto binOf = [](float angle) { return int(std::floor((angle + kPi) / (2 * kPi) * kBins)) % kBins; };
        std::vector<uint32_t> masks;
        float nearest = 1e30f;
        for (const RideCounts::Ahead& a : r.ahead) {
            if (a.distance < -3 || a.distance > horizon) continue;
            masks.push_back(grown(a.blocked));
            nearest = std::fmin(nearest, a.distance);
        }
        if (masks.empty()) return std::fabs(previous) <= limit ? previous * 0.9f : 0;
        const bool close = nearest < 90;
        // The bins he may aim at: within the limit and clear of the nearest.
        uint32_t allowed = 0;
        for (int k = 0; k < kBins; k++)
            if (std::fabs(BinAngle(k)) <= limit && !(masks[0] & (1u << k))) allowed |= 1u << k;
        const int here = binOf(r.angle);
        if (close && (allowed & (1u << here))) {
            // Stay in his gap: the bins reached from his without a blocked one.
            uint32_t gap = 1u << here;
            for (int step : {1, -1})
                for (int k = (here + step + kBins) % kBins; allowed & (1u << k) && !(gap & (1u << k));
                     k = (k + step + kBins) % kBins)
                    gap |= 1u << k;
            allowed = gap;
        }
        uint32_t best = allowed;
        for (size_t i = 1; i < masks.size(); i++)
            if (best & ~masks[i]) best &= ~masks[i];
        if (best & (1u << binOf(previous))) return previous;
        // Caught in the nearest one's way: out by the shortest way, the way
        // he already turns.
        const bool caught = close && !(allowed & (1u << here));
        float target = previous, bestCost = 1e30f;
        for (int k = 0; k < kBins; k++) {
            if (!(best & (1u << k))) continue;
            const float turn = WrapAngle(BinAngle(k) - r.angle);
            const float cost = caught ? std::fabs(turn) - (turn * r.spin > 0 ? 0.3f : 0)
                                      : std::fabs(turn) + 0.3f * std::fabs(BinAngle(k));
            if (cost < bestCost) {
                bestCost = cost;
                target = BinAngle(k);
            }
        }
        return target;
    }

    // Rides until the bonus tally shows or `gameSeconds` pass, steering to
    // the target angle (held within `limit` of the bottom) by sigma-delta
    // presses of Left (the angle grows) and Right. `shots` are ride places
    // at which the view is kept.
    bool RideUntilBonus(float limit, double gameSeconds, GameCounts* last, int* hits,
                        const std::vector<float>& shots = {}) {
        bool left = false, right = false;
        double waited = 0;
        float target = 0, health = -1, accu = 0;
        size_t nextShot = 0;
        bool bonus = false;
        while (waited < gameSeconds) {
            const std::string err = ReadWholeFile(stderrPath);
            const GameCounts c = LastCounts(err);
            if (c.ok && c.song == kBonusSong) {
                bonus = true;
                break;
            }
            const RideCounts r = LastRideCounts(err);
            if (c.ok && c.level >= 0 && r.ok && r.ride >= 0) {
                *last = c;
                if (health >= 0 && c.health < health - 0.1f) (*hits)++;
                health = c.health;
                target = PickTarget(r, limit, 200, target);
                // A little ahead of what the line said: keys and frames lag it.
                const float a = r.angle + r.spin * 0.1f;
                const float gravity = std::sin(std::fmin(1.0f, std::fabs(a) / (kPi / 2))) * 10 * (a < 0 ? -1 : 1);
                const float want = (14 * WrapAngle(target - a) - 6 * r.spin + gravity) / 12;
                accu += std::fmax(-1.0f, std::fmin(1.0f, want));
                bool l = false, rr = false;
                if (accu > 0.5f) {
                    l = true;
                    accu -= 1;
                } else if (accu < -0.5f) {
                    rr = true;
                    accu += 1;
                }
                SetKey("Left", l, &left);
                SetKey("Right", rr, &right);
                if (nextShot < shots.size() && r.ride >= shots[nextShot]) {
                    int width = 0;
                    const std::vector<uint32_t> pixels = watch->Pixels(&width);
                    SavePicture("ride " + std::to_string(int(r.ride)), pixels, width);
                    pictures.push_back(pixels);
                    pictureWidth = width;
                    nextShot++;
                }
            }
            double frameSeconds = 0;
            if (!Frames(2, &frameSeconds)) break;
            waited += frameSeconds;
        }
        SetKey("Left", false, &left);
        SetKey("Right", false, &right);
        return bonus;
    }

    std::vector<std::vector<uint32_t>> pictures;
    int pictureWidth = 0;
};

TEST_F(TunnelRoutes, ThePlumbingPipeIsRiddenToItsEndRoundTheNailsAndSludge) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel("KP_4", 3, "0.05"));
    const GameCounts start = Now();
    ASSERT_GT(start.lives, 0);
    step = "the pipe";
    GameCounts last;
    int hits = 0;
    const bool bonus = RideUntilBonus(kPi, 120, &last, &hits);
    EXPECT_TRUE(bonus) << "the ride did not end; last seen at " << LastRideCounts(ReadWholeFile(stderrPath)).ride;
    EXPECT_EQ(last.lives, start.lives) << "a life lost on the way";
    EXPECT_LE(hits, 3) << "steered into the obstacles";
    std::fprintf(stderr, "pipe: %d hits, health %.2f at the end\n", hits, double(last.health));
    EXPECT_TRUE(Healthy());
}

TEST_F(TunnelRoutes, TheGutterIsRiddenToItsEndInsideItsRimAndShowsWhatComes) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel("KP_7", 6, "0.05"));
    const GameCounts start = Now();
    ASSERT_GT(start.lives, 0);
    step = "the gutter";
    GameCounts last;
    int hits = 0;
    // Thrown out past 1.65 up a side: ride well within it.
    const bool bonus = RideUntilBonus(1.2f, 120, &last, &hits, {400, 1000, 1600, 2300});
    EXPECT_TRUE(bonus) << "the ride did not end; last seen at " << LastRideCounts(ReadWholeFile(stderrPath)).ride;
    EXPECT_EQ(last.lives, start.lives) << "a life lost on the way";
    EXPECT_LE(hits, 3) << "steered into the obstacles";
    std::fprintf(stderr, "gutter: %d hits, health %.2f at the end\n", hits, double(last.health));

    // Open to the sky: high on either side of the view the pale sky, and
    // lower down the channel's side, whose rim is the edge between them.
    ASSERT_EQ(pictures.size(), 4u);
    for (const std::vector<uint32_t>& shot : pictures) {
        const int height = int(shot.size()) / pictureWidth;
        const auto sky = [&](int x, int y) {
            const uint32_t p = shot[size_t(y * pictureWidth + x)];
            return (p & 255) > 200 && (p & 255) > ((p >> 16) & 255) + 30;  // the sky's blue
        };
        for (int x : {pictureWidth / 12, pictureWidth * 11 / 12}) {
            int skyRows = 0, rim = -1;
            for (int y = height / 6; y < height * 2 / 3; y++) {
                if (sky(x, y)) {
                    skyRows++;
                } else if (rim < 0 && skyRows > 0) {
                    rim = y;
                }
            }
            EXPECT_GT(skyRows, height / 20) << "no sky over the gutter at x " << x;
            EXPECT_GT(rim, 0) << "no rim below the sky at x " << x;
        }
    }
    EXPECT_TRUE(Healthy());
}

}  // namespace
