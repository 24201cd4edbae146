// Hostile skeleton files: a valid skeleton's resources are edited by the
// input, written as the Snail type's resource file, loaded, and an object of
// it animated and skinned through every anim. Each run must end in a fatal
// check or a working skeleton, never touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/metaobjects.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/core/data_file.h"
#include "support/fatal_capture.h"
#include "support/fuzz_refusal.h"
#include "support/skeleton_fixture.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "writers/qv3d.h"
#include "writers/resource_fork.h"

namespace {

TempFolder& Folder() {
    static TempFolder folder;
    return folder;
}

void WriteModel() {
    const float a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {0, 5, -7}, d[3] = {3, 3, 3};
    fw::Qv3dModel model;
    model.materials.resize(1);
    model.models.push_back(fw::Qv3dGroupNode({fw::Qv3dGeometryNode(fw::Qv3dTriangle(a, b, c, 0)),
                                              fw::Qv3dGeometryNode(fw::Qv3dTriangle(c, b, d, 0))}));
    fw::WriteQv3d((Folder() / "Skeletons" / "Snail.qv3d").string(), model);
}

// The input is a run of 5-byte edits: resource index, operation, 16-bit
// offset, value. Operations: set a byte, cut the resource at the offset,
// drop it, append the value.
std::vector<fw::SkeletonResource> Edited(const uint8_t* data, size_t size) {
    std::vector<fw::SkeletonResource> rs = fw::SkeletonResources(TwoJointSkeleton());
    for (size_t pos = 0; pos + 5 <= size && !rs.empty(); pos += 5) {
        fw::SkeletonResource& r = rs[data[pos] % rs.size()];
        const size_t offset = size_t(data[pos + 2]) << 8 | data[pos + 3];
        const uint8_t value = data[pos + 4];
        switch (data[pos + 1] % 4) {
            case 0:
                if (!r.data.empty()) r.data[offset % r.data.size()] = value;
                break;
            case 1:
                if (offset < r.data.size()) r.data.resize(offset);
                break;
            case 2:
                rs.erase(rs.begin() + (data[pos] % rs.size()));
                break;
            default:
                r.data.push_back(value);
                break;
        }
    }
    return rs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        Kestrix::Files::Init();
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(Folder() / "System");
        WriteModel();
        MO_InitMetaObjectList();
        InitQV3DManager();
        InitSkeletonManager();
        InitObjectManager();
        return true;
    }();
    (void)once;

    fw::ResourceForkWriter fork;
    for (const fw::SkeletonResource& r : Edited(data, size)) fork.add(r.type, r.id, r.data);
    fw::WriteResourceFile((Folder() / "Skeletons" / "Snail.skeleton").string(), fork.build());

    FatalAlertCapture capture;
    RunUnlessRefused([] {
        LoadASkeleton(SKELETON_TYPE_SNAIL);
        const SkeletonDefinition* skeleton = gSkeletonTypeDefs[SKELETON_TYPE_SNAIL];
        NewObjectDefinition def = {};
        def.type = SKELETON_TYPE_SNAIL;
        def.slot = 100;
        def.scale = 1;
        gSecondsPerFrame = 0.1f;
        ObjNode* obj = MakeNewSkeletonBaseData(&def);
        for (int anim = 0; anim < skeleton->numAnims; anim++) {
            if (anim % 2) MorphToSkeletonAnim(obj->Skeleton, anim, 5);
            else SetSkeletonAnim(obj->Skeleton, anim);
            for (int frame = 0; frame < 8; frame++) UpdateSkeletonAnimation(obj);
            UpdateSkinnedGeometry(obj);
            Point3D p;
            FindCoordOfJoint(obj, skeleton->numBones - 1, &p);
        }
    });
    DeleteAllObjects();
    FreeAllSkeletonFiles(-1);
    DisposeQV3DContainer(MODELGROUP_SKELETONS + int(SKELETON_TYPE_SNAIL));
    return 0;
}
