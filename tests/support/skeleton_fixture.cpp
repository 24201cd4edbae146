/*
 * Makes a tiny skeleton with known numbers, writes it to disk in the game's formats and runs its
 * anims tick by tick. TwoJointSkeleton gives the data, WriteSnail puts it below the temporary
 * folder, and MakeSnail loads it from there, so the files must be written before MakeSnail is
 * called. Step then moves the anim on. SetUp and TearDown bracket each test and compare the count
 * of allocated pointers.
 */
#include "support/skeleton_fixture.h"

#include <cmath>

#include "engine/render/metaobjects.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects.h"
#include "framework/core/data_file.h"
#include "toolbox/files.h"
#include "writers/qv3d.h"
#include "writers/resource_fork.h"

namespace {

// `x` and `y` are the joint's position at that tick; rotation stays zero and scale one unless the
// caller changes them afterwards.
fw::SkeletonKeyframe Key(int tick, float x, float y = 0, int mode = 0) {
    return {tick, mode, {x, y, 0}, {0, 0, 0}, {1, 1, 1}};
}

// Joint 0 moves along x with the anim time (x = tick up to 40); joint 1 rests.
fw::SkeletonAnim Timed(std::vector<fw::SkeletonEvent> events) {
    // With x equal to the tick, a test can read the anim time straight from joint 0: at tick 15 it
    // stands at x = 15.
    return {"Timed", std::move(events), {{Key(0, 0), Key(40, 40)}, {Key(0, 0, 10)}}};
}

}  // namespace

fw::SkeletonFile TwoJointSkeleton() {
    fw::SkeletonFile f;
    f.bones = {{-1, "Root", {0, 0, 0}, {0, 1}, {}}, {0, "Arm", {0, 10, 0}, {2}, {0}}};
    // Points are relative to their joint: point 2 at (0, -5, -7) on the arm at height 10 lies at
    // (0, 5, -7), the third corner of the triangle in WriteSnailFiles.
    f.relPoints = {{0, 0, 0}, {10, 0, 0}, {0, -5, -7}};

    fw::SkeletonKeyframe armStart = Key(0, 0, 10), armEnd = Key(10, 0, 10);
    // The arm makes a half turn about z over 10 ticks, so it is a quarter turn round at tick 5
    // when the blend is linear.
    armEnd.rotation[2] = float(M_PI);
    fw::SkeletonKeyframe scaled = Key(0, 0);
    scaled.scale = {2, 2, 2};
    using E = fw::SkeletonEvent;
    // The position in this list is the number MakeSnail takes as `anim`, so new entries belong at
    // the end.
    f.anims = {
        {"Linear", {}, {{Key(0, 0), Key(10, 10)}, {armStart, armEnd}}},             // 0
        {"Eased", {}, {{Key(0, 0, 0, 1), Key(10, 10, 0, 1)}, {Key(0, 0, 10)}}},     // 1
        Timed({{40, 1, 0}}),                                                        // 2 loop
        Timed({{10, 4, 0}, {20, 6, 1}, {40, 1, 0}}),                                // 3 marker and loop
        Timed({{10, 4, 0}, {20, 6, 2}, {30, 2, 0}}),                                // 4 zigzag
        Timed({{5, 8, 15}, {10, 6, 3}, {20, 7, 3}, {25, 0, 0}}),                    // 5 pause, flag, stop
        Timed({{1, 1, 0}}),                                                         // 6 loop at 1
        Timed({{1, 6, 5}}),                                                         // 7 flag 5
        {"Scaled", {}, {{scaled}, {Key(0, 0, 10)}}},                                // 8
        {"Target", {}, {{Key(0, 20)}, {Key(0, 0, 10)}}},                            // 9
        Timed({{0, 1, 0}}),                                                         // 10 loop at 0
        Timed({E{1, 6, 0}, E{1, 6, 1}, E{1, 6, 2}, E{1, 6, 3}, E{1, 6, 4}, E{3, 7, 0}, E{3, 7, 1}, E{3, 7, 2},
               E{3, 7, 3}, E{3, 7, 4}}),                                            // 11 five flags
    };
    return f;
}

void SkeletonTest::SetUp() {
    Kestrix::Files::Init();
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(folder / "System");
    MO_InitMetaObjectList();
    InitQV3DManager();
    // Counted before the skeleton and object managers start, so whatever they and the test
    // allocate must be gone again by the end of TearDown.
    pointersBefore = gNumPointers;
    InitSkeletonManager();
    InitObjectManager();
    gGamePaused = false;
    savedSecondsPerFrame = gSecondsPerFrame;
    // Time stands still between calls of Step, so nothing but Step gives the anim a frame length.
    gSecondsPerFrame = 0;
}

void SkeletonTest::TearDown() {
    gSecondsPerFrame = savedSecondsPerFrame;
    DisposeObjectManager();
    DisposeSkeletonManager();
    DisposeAllQV3DContainers();
    EXPECT_EQ(gNumPointers, pointersBefore);
}

void WriteSnailFiles(const std::filesystem::path& dataFolder, const fw::SkeletonFile& file,
                     const ResourceEdit& edit) {
    std::vector<fw::SkeletonResource> resources = fw::SkeletonResources(file);
    // The edit sees the finished resources before they are packed, so a test can damage, drop or
    // add one.
    if (edit) edit(resources);
    fw::ResourceForkWriter fork;
    for (const fw::SkeletonResource& r : resources) fork.add(r.type, r.id, r.data);
    ASSERT_TRUE(fw::WriteResourceFile((dataFolder / "Skeletons" / "Snail.skeleton").string(), fork.build()));

    const float a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {0, 5, -7};
    fw::Qv3dModel model;
    model.materials.resize(1);
    model.models.push_back(fw::Qv3dGroupNode({fw::Qv3dGeometryNode(fw::Qv3dTriangle(a, b, c, 0))}));
    ASSERT_TRUE(fw::WriteQv3d((dataFolder / "Skeletons" / "Snail.qv3d").string(), model));
}

void SkeletonTest::WriteSnail(const fw::SkeletonFile& file, const ResourceEdit& edit) {
    WriteSnailFiles(folder.path(), file, edit);
}

ObjNode* SkeletonTest::MakeSnail(int anim) {
    LoadASkeleton(SKELETON_TYPE_SNAIL);
    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_SNAIL;
    def.animNum = uint8_t(anim);
    def.coord = {100, 0, 0};
    def.slot = 100;
    def.scale = 1;
    return MakeNewSkeletonBaseData(&def);
}

void SkeletonTest::Step(ObjNode* obj, float ticks) {
    // A tick is a thirtieth of a second: 15 ticks make a frame of 0.5 s.
    gSecondsPerFrame = ticks / 30.0f;
    UpdateSkeletonAnimation(obj);
    gSecondsPerFrame = 0;
}
