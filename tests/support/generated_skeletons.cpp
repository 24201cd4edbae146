/*
 * Brings up the window, toolbox and object managers around each test, so that skeletons load from
 * the generated data and can be made into objects. LoadTypes has to run before MakeSkeleton for
 * the types a test uses.
 */
#include "support/generated_skeletons.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/qv3d.h"
#include "framework/core/data_file.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/skeleton.h"
#include "support/generated_data.h"
#include "toolbox/core.h"
#include "toolbox/files.h"

void GeneratedSkeletonTest::SetUp() {
    GLTest::SetUp();
    Kestrix::Init();
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "Skeletons");
    InitQV3DManager();
    InitSkeletonManager();
    InitObjectManager();
}

void GeneratedSkeletonTest::TearDown() {
    // Undoes SetUp in reverse, with the GL context going last.
    DisposeObjectManager();
    DisposeSkeletonManager();
    DisposeAllQV3DContainers();
    Kestrix::Shutdown();
    GLTest::TearDown();
}

void GeneratedSkeletonTest::LoadTypes(std::initializer_list<int> types, float secondsPerFrame) {
    for (int type : types) LoadASkeleton(type);
    // A fixed frame time keeps animation independent of the real clock.
    gSecondsPerFrame = secondsPerFrame;
}

ObjNode* GeneratedSkeletonTest::MakeSkeleton(int type, int anim) {
    NewObjectDefinition def = {};
    def.type = type;
    def.animNum = uint8_t(anim);
    def.scale = 1;
    def.slot = 100;
    ObjNode* node = MakeNewSkeletonBaseData(&def);
    // A null fails the test but is still returned.
    EXPECT_NE(node, nullptr);
    return node;
}
