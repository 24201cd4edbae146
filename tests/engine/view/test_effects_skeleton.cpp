// Shattering a skeleton object: its skinned pose at the moment of the call
// and its per-mesh texture overrides.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/metaobjects.h"
#include "engine/view/particles.h"
#include "engine/render/qv3d.h"
#include "engine/view/shards.h"
#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "framework/core/pool.h"
#include "framework/core/data_file.h"
#include "framework/objects/player_status.h"
#include "support/generated_data.h"
#include "toolbox/files.h"

// Explodes a snail placed far from the origin and checks that there is one shard for each triangle
// of its meshes, that the shards lie near the object in world space, and that those of mesh 0
// carry the override material.
TEST(EffectsSkeleton, ExplodedSkeletonUsesItsSkinnedPoseAndTextureOverrides) {
    Kestrix::Files::Init();
    // Data paths start at the parent of the folder named here, so a path such as
    // ":System:strings.csv" resolves inside the generated data folder.
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
    MO_InitMetaObjectList();
    InitQV3DManager();
    InitSkeletonManager();
    InitObjectManager();
    gPlayerStatus = {};
    // The frame time is a global that outlives this test, so it is put back at the end.
    const float savedDt = gSecondsPerFrame;
    gSecondsPerFrame = 0;
    InitEffects();

    const int type = SKELETON_TYPE_SNAIL;
    LoadASkeleton(type);
    NewObjectDefinition def = {};
    def.type = uint8_t(type);
    def.slot = 100;
    def.scale = 1;
    // Far enough out that shards left in the model's own space, around the origin, would miss the
    // 500 unit tolerance below.
    def.coord = {5000, 0, -3000};
    ObjNode* obj = MakeNewSkeletonBaseData(&def);
    ASSERT_NE(obj, nullptr);
    RebuildObjectMatrix(obj);

    MOMaterialData m = {};
    m.diffuseColor = {1, 1, 1, 1};
    MOMaterialObject* skin = static_cast<MOMaterialObject*>(MO_CreateNewObjectOfType(MO_TYPE_MATERIAL, &m));
    obj->Skeleton->textureOverride[0] = skin;

    int triangles = 0;
    for (int i = 0; i < gNumLocalTriMeshesOfSkelType[type]; i++)
        triangles += gLocalTriMeshesOfSkelType[type][i].numTriangles;
    ASSERT_GT(triangles, 0);
    // The count must fit the pool, or a full pool rather than the mesh size would decide how many
    // shards there are.
    ASSERT_LT(triangles, MAX_SHARDS);

    ExplodeGeometry(obj, 0, 0, 1, 1);
    EXPECT_EQ(gShardPool->allocated, triangles);
    const int meshZeroTriangles = gLocalTriMeshesOfSkelType[type][0].numTriangles;
    int n = 0;
    // The pool is walked in the order the shards were made, mesh by mesh, so the first
    // meshZeroTriangles entries belong to mesh 0.
    for (int32_t i = Pool_First(gShardPool); i >= 0; i = Pool_Next(gShardPool, i), n++) {
        // Skinned into the world where the object stands.
        EXPECT_NEAR(gShards[i].coord.x, 5000, 500);
        EXPECT_NEAR(gShards[i].coord.z, -3000, 500);
        if (n < meshZeroTriangles) {
            EXPECT_EQ(gShards[i].material, skin);
        }
    }

    // The slot is emptied before the test gives up its reference, so the object is not deleted
    // while pointing at a material the test no longer holds.
    obj->Skeleton->textureOverride[0] = nullptr;
    MO_DisposeObjectReference(skin);
    DeleteAllObjects();
    DisposeEffects();
    DisposeObjectManager();
    DisposeSkeletonManager();
    DisposeAllQV3DContainers();
    gSecondsPerFrame = savedDt;
}
