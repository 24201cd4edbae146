// The generator's way on a straight way of the test's own: fences near it are
// shifted just far enough off to keep the way's fence clearance, scattered
// items in it are pushed out to the item clearance, and power-ups lying on it
// stay where they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "datagen/terrain_ways.h"

namespace {

constexpr int kUnit = 16;  // map units to a tile
constexpr float kSize = 100;
constexpr int kPOW = 35, kBush = 1;

datagen::Way StraightWay() {
    datagen::Way way;
    way.points = {{20, 10}, {20, 90}};
    return way;
}

fw::TerFence Fence(const std::vector<datagen::WayPoint>& nubs) {
    fw::TerFence fence{0, {}};
    for (const datagen::WayPoint& p : nubs) {
        fence.nubs.push_back(int32_t(p.x * kUnit));
        fence.nubs.push_back(int32_t(p.z * kUnit));
    }
    return fence;
}

// The nearest the fence comes to the way, sampled finely along each stretch.
float NearestFenceDistance(const datagen::Way& way, const fw::TerFence& fence) {
    float nearest = 1e9f;
    for (size_t i = 0; i + 3 < fence.nubs.size(); i += 2)
        for (int k = 0; k <= 64; k++) {
            const float t = float(k) / 64;
            const float x = (float(fence.nubs[i]) * (1 - t) + float(fence.nubs[i + 2]) * t) / kUnit;
            const float z = (float(fence.nubs[i + 1]) * (1 - t) + float(fence.nubs[i + 3]) * t) / kUnit;
            nearest = std::min(nearest, datagen::DistanceToWay(way, x, z));
        }
    return nearest;
}

}  // namespace

TEST(WayClearance, FencesAreKeptAtTheWaysFenceClearanceAndNoFurther) {
    const datagen::Way way = StraightWay();
    const struct {
        const char* what;
        std::vector<datagen::WayPoint> nubs;
        bool moves;
    } cases[] = {
        {"alongside, three tiles off", {{23, 20}, {23, 22}, {23, 24}, {23, 26}}, true},
        {"alongside on the other side", {{18, 40}, {18, 42}, {18, 44}}, true},
        {"across the way", {{14, 50}, {16, 50}, {18, 50}, {20, 50}, {22, 50}, {24, 50}}, true},
        {"a corner towards it", {{27, 60}, {25, 62}, {27, 64}}, true},
        {"already clear", {{30, 20}, {30, 22}, {30, 24}}, false},
    };
    for (const auto& c : cases) {
        const fw::TerFence before = Fence(c.nubs);
        fw::TerFence fence = before;
        datagen::KeepFenceOffWay(way, kSize, kUnit, &fence);
        const float nearest = NearestFenceDistance(way, fence);
        EXPECT_GE(nearest, datagen::kWayFenceClearance - 0.01f) << c.what;
        EXPECT_EQ(fence.nubs != before.nubs, c.moves) << c.what;
        if (c.moves) {
            EXPECT_LT(nearest, datagen::kWayFenceClearance + 1) << c.what << ": shifted further than needed";
        }
        // Shifted sideways as a whole: its shape and its z stay.
        for (size_t i = 0; i + 2 < fence.nubs.size(); i += 2) {
            EXPECT_EQ(fence.nubs[i + 2] - fence.nubs[i], before.nubs[i + 2] - before.nubs[i]) << c.what;
            EXPECT_EQ(fence.nubs[i + 1], before.nubs[i + 1]) << c.what;
        }
    }
}

TEST(WayClearance, ItemsInTheWayArePushedOutAndPowerUpsOnItStay) {
    const datagen::Way way = StraightWay();
    const auto item = [](float x, float z, uint16_t type) {
        return fw::TerItem{uint32_t(x * kUnit), uint32_t(z * kUnit), type, {2, 0, 0, 0}, 0};
    };
    const std::vector<fw::TerItem> before = {
        item(20, 15, kBush),  // before `first`: the start's own, not the way's to move
        item(20, 50, kPOW),   item(22, 55, kPOW), item(21, 40, kBush), item(15, 70, kBush), item(40, 50, kBush),
    };
    std::vector<fw::TerItem> items = before;
    datagen::ClearWayOfItems(way, kSize, kSize, kUnit, &items, 1);
    const auto at = [](const fw::TerItem& i) { return std::make_pair(i.x, i.z); };
    EXPECT_EQ(at(items[0]), at(before[0])) << "before the first item cleared";
    EXPECT_EQ(at(items[1]), at(before[1])) << "a power-up on the way";
    EXPECT_EQ(at(items[2]), at(before[2])) << "a power-up beside it";
    EXPECT_EQ(at(items[5]), at(before[5])) << "far from the way";
    for (size_t i : {size_t(3), size_t(4)}) {
        const float x = float(items[i].x) / kUnit, z = float(items[i].z) / kUnit;
        EXPECT_GE(datagen::DistanceToWay(way, x, z), datagen::kWayItemClearance - 1.0f / kUnit) << "item " << i;
        EXPECT_LT(datagen::DistanceToWay(way, x, z), datagen::kWayItemClearance + 1) << "item " << i;
        EXPECT_EQ(items[i].type, before[i].type);
    }
}
