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

    // The angle to ride at: the clear bin nearest him (and the bottom) past
    // the obstacles within the next `horizon` points; the one before kept
    // while it stays clear, so he does not dither between two gaps.
    static float PickTarget(const RideCounts& r, float limit, float horizon, float previous) {
        uint32_t blocked = 0;
        int counted = 0;
        for (const RideCounts::Ahead& a : r.ahead) {
            if (a.distance < -3 || a.distance > horizon) continue;
            // A bin either side of each as well: his box is not a point.
            const uint32_t grown = a.blocked | (a.blocked << 1) | (a.blocked >> 1) | (a.blocked >> 31) |
                                   (a.blocked << 31);
            if (counted > 0 && (blocked | grown) == 0xffffffffu) break;  // the nearer ones first
            blocked |= grown;
            counted++;
        }
        const auto clear = [&](float angle) {
            if (std::fabs(angle) > limit) return false;
            const int k = int(std::floor((angle + kPi) / (2 * kPi) * kBins)) % kBins;
            return !(blocked & (1u << k));
        };
        if (counted == 0) return std::fabs(previous) <= limit ? previous * 0.9f : 0;
        if (clear(previous)) return previous;
        float best = previous, bestCost = 1e30f;
        for (int k = 0; k < kBins; k++) {
            const float angle = BinAngle(k);
            if (!clear(angle)) continue;
            const float cost = std::fabs(WrapAngle(angle - r.angle)) + 0.3f * std::fabs(angle);
            if (cost < bestCost) {
                bestCost = cost;
                best = angle;
            }
        }
        return best;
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
                target = PickTarget(r, limit, 130, target);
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

    // Open to the sky: the top of the view is the pale sky above the rim,
    // the middle the channel, darker than the sky.
    ASSERT_EQ(pictures.size(), 4u);
    for (const std::vector<uint32_t>& shot : pictures) {
        const int height = int(shot.size()) / pictureWidth;
        const auto brightness = [&](int fromRow, int toRow) {
            double sum = 0;
            for (int y = fromRow; y < toRow; y++)
                for (int x = 0; x < pictureWidth; x++) {
                    const uint32_t p = shot[size_t(y * pictureWidth + x)];
                    sum += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
                }
            return sum / (3.0 * pictureWidth * (toRow - fromRow));
        };
        const double sky = brightness(0, height / 10), channel = brightness(height * 6 / 10, height * 8 / 10);
        EXPECT_GT(sky, 200) << "no sky over the gutter";
        EXPECT_LT(channel, sky - 20) << "the channel does not stand out from the sky";
    }
    EXPECT_TRUE(Healthy());
}

}  // namespace
