// The skeleton resources and the tunnel data fork, checked field by field
// against their byte layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "writers/skeleton.h"
#include "writers/tunnel.h"

namespace {

// at() throws past the end, so data that came out too short fails the test instead of being read
// beyond its bounds. The bytes are widened to unsigned before they are shifted, because a top byte
// of 0x80 or more would not fit a signed int.
uint32_t BE32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b.at(at)) << 24 | uint32_t(b.at(at + 1)) << 16 | uint32_t(b.at(at + 2)) << 8 | b.at(at + 3);
}
uint16_t BE16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b.at(at) << 8 | b.at(at + 1)); }
float BEFloat(const std::vector<uint8_t>& b, size_t at) {
    // Copies the bits instead of converting the number: 0x3F800000 becomes 1.0f, not 1065353216.
    uint32_t v = BE32(b, at);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// The reference points into `rs`, so the caller has to keep that vector alive. Throwing on a miss
// lets a test tell an absent resource from an empty one.
const fw::SkeletonResource& Find(const std::vector<fw::SkeletonResource>& rs, const char* type, int id) {
    for (const auto& r : rs)
        if (std::strcmp(r.type, type) == 0 && r.id == id) return r;
    throw std::runtime_error(std::string("missing resource ") + type + " " + std::to_string(id));
}

fw::SkeletonFile TwoJointsTwoAnims() {
    fw::SkeletonFile f;
    f.bones = {{-1, "Root", {0, 10, 0}, {0, 1}, {0}}, {0, "Arm", {1, 2, 3}, {2}, {1, 2}}};
    f.relPoints = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    fw::SkeletonKeyframe k{5, 1, {1, 2, 3}, {0.1f, 0.2f, 0.3f}, {1, 1, 2}};
    // The unequal list lengths make mixed-up joints or animations show: Idle has one keyframe for
    // Root and two for Arm, Kick has none and one.
    f.anims = {{"Idle", {{30, 1, 0}}, {{k}, {k, k}}}, {"Kick", {{15, 6, 0}, {30, 0, 0}}, {{}, {k}}}};
    return f;
}

}  // namespace

TEST(SkeletonWriter, ResourcesFollowTheLayout) {
    const auto rs = fw::SkeletonResources(TwoJointsTwoAnims());

    const auto& hedr = Find(rs, "Hedr", 1000).data;
    ASSERT_EQ(hedr.size(), 6u);
    EXPECT_EQ(BE16(hedr, 0), 0x0110);
    EXPECT_EQ(BE16(hedr, 2), 2);
    EXPECT_EQ(BE16(hedr, 4), 2);

    const auto& bone = Find(rs, "Bone", 1001).data;
    // 52 is a 4-byte parent index, 32 bytes up to offset 36, three floats, and the 16-bit counts
    // of points and normals.
    ASSERT_EQ(bone.size(), 52u);
    EXPECT_EQ(BE32(bone, 0), 0u);
    EXPECT_EQ(BEFloat(bone, 36), 1.0f);
    EXPECT_EQ(BEFloat(bone, 44), 3.0f);
    EXPECT_EQ(BE16(bone, 48), 1);
    EXPECT_EQ(BE16(bone, 50), 2);
    // Root's parent of -1 is stored in 32 bits with all of them set.
    EXPECT_EQ(BE32(Find(rs, "Bone", 1000).data, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Find(rs, "BonP", 1001).data, (std::vector<uint8_t>{0, 2}));
    EXPECT_EQ(Find(rs, "BonN", 1001).data, (std::vector<uint8_t>{0, 1, 0, 2}));

    const auto& rel = Find(rs, "RelP", 1000).data;
    ASSERT_EQ(rel.size(), 36u);
    EXPECT_EQ(BEFloat(rel, 32), 9.0f);

    EXPECT_EQ(BE16(Find(rs, "AnHd", 1001).data, 34), 2);
    // An event takes four bytes, a 16-bit first value and two single bytes, so {15, 6, 0} becomes
    // 0, 15, 6, 0.
    EXPECT_EQ(Find(rs, "Evnt", 1001).data, (std::vector<uint8_t>{0, 15, 6, 0, 0, 30, 0, 0}));
    EXPECT_EQ(Find(rs, "NumK", 1000).data, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(Find(rs, "NumK", 1001).data, (std::vector<uint8_t>{0, 1}));

    // Keyframes of animation k, joint j are resource 1000 + 100 k + j.
    const auto& kf = Find(rs, "KeyF", 1101).data;
    // 44 is two 32-bit integers and nine floats; the second triple starts at 8 + 12 = 20 and the
    // last float at 40.
    ASSERT_EQ(kf.size(), 44u);
    EXPECT_EQ(BE32(kf, 0), 5u);
    EXPECT_EQ(BE32(kf, 4), 1u);
    EXPECT_EQ(BEFloat(kf, 20), 0.1f);
    EXPECT_EQ(BEFloat(kf, 40), 2.0f);
    EXPECT_EQ(Find(rs, "KeyF", 1001).data.size(), 88u);
    // Root has no keyframes in Kick, yet its resource has to exist without bytes: Find would throw
    // if it were left out.
    EXPECT_TRUE(Find(rs, "KeyF", 1100).data.empty());
}

TEST(SkeletonWriter, RejectsKeyframeListsThatDoNotMatchTheJoints) {
    fw::SkeletonFile f = TwoJointsTwoAnims();
    f.anims[0].keyframes.pop_back();
    EXPECT_THROW(fw::SkeletonResources(f), std::invalid_argument);
    // The dropped list is not put back, so the animations still hold one and two lists when no
    // joint is left.
    f.bones.clear();
    EXPECT_THROW(fw::SkeletonResources(f), std::invalid_argument);
}

TEST(TunnelWriter, SectionsFollowTheLayout) {
    fw::TunnelFile t;
    t.skippedBlock = {1, 2, 3};
    t.skippedTable.resize(2);
    t.texture = {1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
    t.secondTexture = {1, 1, {9, 9, 9, 9}};
    t.items = {{3, 7, 0, 0.5f, {0, 1, 0}, {2, 3, 4}, {0, 0, 0, 0}}};
    t.splinePoints = {{{1, 2, 3}, {0, 1, 0}}, {{4, 5, 6}, {0, 1, 0}}};
    fw::TunnelMesh wall{{{0, 0, 0}, {1, 0, 0}, {0, 2, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {{0, 0}, {1, 0}, {0, 1}},
                        {{0, 1, 2}}};
    fw::TunnelMesh water{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {}, {{0, 0}, {1, 0}, {0, 1}}, {{0, 2, 1}}};
    t.sections = {{wall, water}};
    const auto b = fw::TunnelFileBytes(t);

    EXPECT_EQ(BE32(b, 8), 2u);   // skipped table rows
    EXPECT_EQ(BE32(b, 12), 2u);  // spline points
    EXPECT_EQ(BE32(b, 16), 1u);  // sections
    EXPECT_EQ(BE32(b, 20), 1u);  // items
    // The header ends at 88. From there `at` steps over the parts in file order, and they follow
    // each other without padding: the 55 bytes of the skipped parts already lead to the odd offset
    // 143.
    size_t at = 88;
    EXPECT_EQ(BE32(b, at), 3u);
    at += 4 + 3 + 2 * 24;
    EXPECT_EQ(BE32(b, at), 1u);
    EXPECT_EQ(BE32(b, at + 4), 2u);
    EXPECT_EQ(b.at(at + 8), 1);
    // Two 32-bit sizes, then 1 x 2 pixels of four bytes.
    at += 8 + 8;
    at += 8 + 4;  // second texture
    EXPECT_EQ(BE32(b, at), 3u);
    EXPECT_EQ(BE32(b, at + 4), 7u);
    EXPECT_EQ(BEFloat(b, at + 12), 0.5f);
    EXPECT_EQ(BEFloat(b, at + 28), 2.0f);
    // The items come before the spline points, although the header counts them the other way
    // round.
    at += 56;
    EXPECT_EQ(BEFloat(b, at + 24), 4.0f);
    at += 48;
    // Wall: box, counts, points, normals, UVs, triangles.
    EXPECT_EQ(BEFloat(b, at + 12), 1.0f);  // max x
    EXPECT_EQ(BEFloat(b, at + 16), 2.0f);  // max y
    EXPECT_EQ(b.at(at + 24), 0);
    EXPECT_EQ(BE32(b, at + 28), 3u);
    EXPECT_EQ(BE32(b, at + 32), 1u);
    // Past the 36 bytes of box and counts, three points and three normals take 36 bytes each and
    // three UVs 24.
    at += 36 + 36 + 36 + 24;
    EXPECT_EQ(BE32(b, at + 8), 2u);
    at += 12;
    // Water: no normals.
    EXPECT_EQ(BE32(b, at + 28), 3u);
    at += 36 + 36 + 24;
    EXPECT_EQ(BE32(b, at + 4), 2u);
    // The water's single triangle ends the file, at 515 + 12 = 527 bytes; a larger size would mean
    // something stray was written.
    EXPECT_EQ(b.size(), at + 12);
}

TEST(TunnelWriter, RejectsMismatchedArrays) {
    fw::TunnelFile t;
    // Four pixels need 16 bytes and only four are given.
    t.texture = {2, 2, {0, 0, 0, 0}};
    EXPECT_THROW(fw::TunnelFileBytes(t), std::invalid_argument);
    // Cleared so that the texture cannot be what the next calls refuse.
    t.texture = {};
    fw::TunnelMesh m{{{0, 0, 0}}, {}, {{0, 0}}, {}};
    t.sections = {{m, m}};
    EXPECT_THROW(fw::TunnelFileBytes(t), std::invalid_argument);  // the wall needs its normals
    m.normals = {{0, 1, 0}};
    // Index 1 names no point in a mesh that has only point 0.
    m.triangles = {{0, 0, 1}};
    t.sections = {{m, m}};
    EXPECT_THROW(fw::TunnelFileBytes(t), std::invalid_argument);
}
