// The skeleton file reader over written files: what it reads, and a table of
// malformed files that must each end in a clear fatal alert with everything
// it had built freed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "framework/core/guarded_alloc.h"
#include "engine/render/skeleton_file.h"
#include "support/fatal_condition.h"
#include "support/skeleton_fixture.h"

namespace {

// Gives the first resource matching both type and id, or null if there is none. The pointer goes
// into the vector, so it is good only until the list is changed.
fw::SkeletonResource* Find(std::vector<fw::SkeletonResource>& rs, const char* type, int id) {
    for (auto& r : rs)
        if (std::strcmp(r.type, type) == 0 && r.id == id) return &r;
    return nullptr;
}

// Returns straight after the erase, since the erase invalidates the iterator. With no match the
// list stays as it was.
void Remove(std::vector<fw::SkeletonResource>& rs, const char* type, int id) {
    for (auto it = rs.begin(); it != rs.end(); ++it)
        if (std::strcmp(it->type, type) == 0 && it->id == id) {
            rs.erase(it);
            return;
        }
}

// Writes the high byte first: 0x0100 at offset 0 becomes the bytes 1, 0. The resource has to
// exist, because the result of Find is used unchecked; an offset past the data throws through
// at().
void Poke16(std::vector<fw::SkeletonResource>& rs, const char* type, int id, size_t at, uint16_t v) {
    auto& d = Find(rs, type, id)->data;
    d.at(at) = uint8_t(v >> 8);
    d.at(at + 1) = uint8_t(v);
}

// High half first, so a value of 2 is stored as the bytes 0, 0, 0, 2.
void Poke32(std::vector<fw::SkeletonResource>& rs, const char* type, int id, size_t at, uint32_t v) {
    Poke16(rs, type, id, at, uint16_t(v >> 16));
    Poke16(rs, type, id, at + 2, uint16_t(v));
}

// Cuts from the end of the data. The count must not exceed the current size, or the unsigned
// subtraction wraps around.
void Truncate(std::vector<fw::SkeletonResource>& rs, const char* type, int id, size_t bytes) {
    auto& d = Find(rs, type, id)->data;
    d.resize(d.size() - bytes);
}

}  // namespace

TEST_F(SkeletonTest, ReaderFillsTheDefinitionAndBuildsTheBoneTree) {
    WriteSnail(TwoJointSkeleton());
    LoadASkeleton(SKELETON_TYPE_SNAIL);
    const SkeletonDefinition* s = gSkeletonTypeDefs[SKELETON_TYPE_SNAIL];
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->numBones, 2);
    EXPECT_EQ(s->numAnims, 12);
    // The child lists come from the parent links: joint 1 names joint 0 as its parent, so it
    // appears as the root's only child.
    EXPECT_EQ(s->childCount[0], 1);
    EXPECT_EQ(s->children[0][0], 1);
    EXPECT_EQ(s->childCount[1], 0);
    EXPECT_EQ(s->Bones[1].parentBone, 0);
    EXPECT_EQ(s->Bones[1].coord.y, 10);
    ASSERT_EQ(s->Bones[0].numPointsAttachedToBone, 2);
    EXPECT_EQ(s->Bones[0].pointList[1], 1);
    EXPECT_EQ(s->Bones[1].numNormalsAttachedToBone, 1);
    EXPECT_EQ(s->decomposedPointList[2].realPoint.z, -7);
    EXPECT_EQ(s->NumAnimEvents[5], 4);
    EXPECT_EQ(s->animEvents[5][0].type, ANIMEVENT_TYPE_PAUSE);
    EXPECT_EQ(s->animEvents[5][0].value, 15);
    EXPECT_EQ(s->JointKeyframes[1].numKeyFrames[0], 2);
    // Indexed by joint, then anim, then key. This half turn at the second key is what puts the arm
    // at 90 degrees halfway through anim 0.
    EXPECT_FLOAT_EQ(s->JointKeyframes[1].keyFrames[0][1].rotationZ, float(M_PI));
    EXPECT_EQ(s->JointKeyframes[0].keyFrames[1][0].accelerationMode, 1);
    EXPECT_EQ(gNumLocalTriMeshesOfSkelType[SKELETON_TYPE_SNAIL], 1);
    // The reference model stays in the type's model group.
    EXPECT_NE(gQV3DContainerList[MODELGROUP_SKELETONS + int(SKELETON_TYPE_SNAIL)], nullptr);
}

TEST_F(SkeletonTest, JointWithoutKeyframesNeedsNoKeyframeResource) {
    fw::SkeletonFile f = TwoJointSkeleton();
    f.anims[0].keyframes[1].clear();
    // The KeyF id is 1000 plus 100 per anim plus the joint, so 1001 is anim 0, joint 1. With its
    // key count at zero the load must succeed without that resource; the "missing keyframes" case
    // below removes one whose count isn't zero and is fatal.
    WriteSnail(f, [](auto& rs) { Remove(rs, "KeyF", 1001); });
    LoadASkeleton(SKELETON_TYPE_SNAIL);
    EXPECT_EQ(gSkeletonTypeDefs[SKELETON_TYPE_SNAIL]->JointKeyframes[1].numKeyFrames[0], 0);
}

TEST_F(SkeletonTest, MalformedFilesAreFatalAndFreeWhatWasBuilt) {
    struct Case {
        const char* name;
        // Changes the skeleton description before it is turned into resources, for faults that
        // need a consistent file around them; edit works on the finished resources instead. Either
        // may be null.
        std::function<void(fw::SkeletonFile&)> file;
        ResourceEdit edit;
        const char* condition;
    };
    using RS = std::vector<fw::SkeletonResource>;
    // The offsets poked in Hedr are 0 for the version, 2 for the anim count and 4 for the joint
    // count. 256 joints is tried besides 31 because its low byte is zero, so a count narrowed to a
    // byte before the check would look like 0. In the signed fields 0xFFFF and 0xFF both read as
    // -1.
    const Case cases[] = {
        {"wrong version", nullptr, [](RS& rs) { Poke16(rs, "Hedr", 1000, 0, 0x0100); },
         "version == SKELETON_FILE_VERS_NUM"},
        {"short header", nullptr, [](RS& rs) { Truncate(rs, "Hedr", 1000, 1); }, "res.holds(1, 6)"},
        {"no header", nullptr, [](RS& rs) { Remove(rs, "Hedr", 1000); }, "hand"},
        {"31 joints", nullptr, [](RS& rs) { Poke16(rs, "Hedr", 1000, 4, 31); }, "numJoints <= MAX_JOINTS"},
        {"256 joints", nullptr, [](RS& rs) { Poke16(rs, "Hedr", 1000, 4, 256); }, "numJoints <= MAX_JOINTS"},
        {"no joints", nullptr, [](RS& rs) { Poke16(rs, "Hedr", 1000, 4, 0); }, "numJoints > 0"},
        {"no anims", nullptr, [](RS& rs) { Poke16(rs, "Hedr", 1000, 2, 0); }, "numAnims > 0"},
        {"41 anims", nullptr, [](RS& rs) { Poke16(rs, "Hedr", 1000, 2, 41); }, "numAnims <= MAX_ANIMS"},
        {"missing bone", nullptr, [](RS& rs) { Remove(rs, "Bone", 1001); }, "hand"},
        {"short bone", nullptr, [](RS& rs) { Truncate(rs, "Bone", 1001, 1); }, "res.holds(1, kBoneBytes)"},
        {"parent out of range", nullptr, [](RS& rs) { Poke32(rs, "Bone", 1001, 0, 2); },
         "parentBone is -1 or another joint"},
        {"own parent", nullptr, [](RS& rs) { Poke32(rs, "Bone", 1001, 0, 1); }, "parentBone is -1 or another joint"},
        {"root with a parent", nullptr, [](RS& rs) { Poke32(rs, "Bone", 1000, 0, 1); }, "joint 0 is the root"},
        {"parent loop",
         [](fw::SkeletonFile& f) {
             // Joints 2 and 3 name each other as parent. Both links are in range and neither joint
             // is its own parent, so the single-link check passes and only the loop check can stop
             // the load.
             f.bones.push_back({3, "A", {0, 0, 0}, {}, {}});
             f.bones.push_back({2, "B", {0, 0, 0}, {}, {}});
             // Gives each anim a keyframe list for all four joints; the two new lists are empty.
             for (auto& a : f.anims) a.keyframes.resize(4);
         },
         nullptr, "joint parents form no loop"},
        {"point index past the points", nullptr, [](RS& rs) { Poke16(rs, "BonP", 1001, 0, 3); },
         "point index < numDecomposedPoints"},
        {"short point list", nullptr, [](RS& rs) { Truncate(rs, "BonP", 1000, 1); },
         "point index < numDecomposedPoints"},
        {"missing point list", nullptr, [](RS& rs) { Remove(rs, "BonP", 1000); }, "hand"},
        {"normal index past the normals", nullptr, [](RS& rs) { Poke16(rs, "BonN", 1001, 0, 1); },
         "normal index < numDecomposedNormals"},
        {"too few relative points", nullptr, [](RS& rs) { Truncate(rs, "RelP", 1000, 12); },
         "# of points in Reference Model has changed!"},
        {"ragged relative points", nullptr, [](RS& rs) { Find(rs, "RelP", 1000)->data.push_back(0); },
         "# of points in Reference Model has changed!"},
        {"missing anim header", nullptr, [](RS& rs) { Remove(rs, "AnHd", 1003); }, "hand"},
        {"short anim header", nullptr, [](RS& rs) { Truncate(rs, "AnHd", 1000, 1); },
         "res.holds(1, kAnimHeaderBytes)"},
        {"31 events", nullptr, [](RS& rs) { Poke16(rs, "AnHd", 1002, 34, 31); }, "numEvents <= MAX_ANIMEVENTS"},
        {"negative events", nullptr, [](RS& rs) { Poke16(rs, "AnHd", 1002, 34, 0xFFFF); }, "numEvents >= 0"},
        {"short events", nullptr, [](RS& rs) { Truncate(rs, "Evnt", 1005, 1); }, "res.holds(numEvents, kEventBytes)"},
        {"short keyframe counts", nullptr, [](RS& rs) { Truncate(rs, "NumK", 1000, 1); },
         "numK.holds(skeleton->numBones, 1)"},
        {"61 keyframes", nullptr, [](RS& rs) { Find(rs, "NumK", 1000)->data[0] = 61; },
         "numKeyframes <= MAX_KEYFRAMES"},
        {"negative keyframes", nullptr, [](RS& rs) { Find(rs, "NumK", 1000)->data[0] = 0xFF; },
         "numKeyframes >= 0"},
        {"short keyframes", nullptr, [](RS& rs) { Truncate(rs, "KeyF", 1101, 1); },
         "res.holds(numKeyframes, kKeyframeBytes)"},
        {"missing keyframes", nullptr, [](RS& rs) { Remove(rs, "KeyF", 1200); }, "hand"},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one case's damage can't carry over into the next.
        fw::SkeletonFile f = TwoJointSkeleton();
        if (c.file) c.file(f);
        WriteSnail(f, c.edit);
        // Counted after the files are written and just before the load, so the comparison below
        // covers what the load itself allocated.
        const int32_t pointers = gNumPointers;
        // Matching the condition text proves that the intended check fired, and not an earlier one
        // that happens to reject the same file.
        EXPECT_FATAL_CONDITION(LoadASkeleton(SKELETON_TYPE_SNAIL), c.condition);
        // A failed load must not leave a half-built definition in the type table.
        EXPECT_EQ(gSkeletonTypeDefs[SKELETON_TYPE_SNAIL], nullptr);
        // The reference model belongs to the type's model group and not to the definition, so it
        // is released here before the pointer counts are compared.
        DisposeQV3DContainer(MODELGROUP_SKELETONS + int(SKELETON_TYPE_SNAIL));
        EXPECT_EQ(gNumPointers, pointers);
    }
}

TEST_F(SkeletonTest, MissingFilesAndBadTypesAreFatal) {
    // GNOME is a valid type, so it passes the range checks and fails only on opening its file, as
    // this test writes none. The two calls after it use the first value past each end of the
    // range.
    EXPECT_FATAL_CONDITION(LoadSkeletonFile(SKELETON_TYPE_GNOME), "fRefNum >= 0");
    EXPECT_FATAL_CONDITION(LoadSkeletonFile(MAX_SKELETON_TYPES), "skeletonType < MAX_SKELETON_TYPES");
    EXPECT_FATAL_CONDITION(LoadSkeletonFile(-1), "skeletonType >= 0");
    // The hero types share one model file.
    EXPECT_STREQ(SkeletonModelName(SKELETON_TYPE_SKIP_TITLE), "Grasshopper");
    EXPECT_STREQ(SkeletonModelName(SKELETON_TYPE_FISH), "Fish");
}
