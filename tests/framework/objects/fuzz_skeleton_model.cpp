// Hostile reference models paired with a good skeleton: the Snail type's
// generated skeleton file is loaded with the input as its model, and an
// object of it animated and skinned through every anim. Each run must be
// refused or give a working skeleton, never touch memory it does not own or
// leave a block or display object behind.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "framework/core/data_file.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/window.h"
#include "framework/objects.h"
#include "framework/objects/skeleton.h"
#include "support/fatal_capture.h"
#include "support/fuzz_refusal.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "toolbox/resources.h"
#include "writers/bytes.h"

namespace {

TempFolder& Folder() {
    static TempFolder folder;
    return folder;
}

void BootOnce() {
    setenv("LP_NUM_THREADS", "1", 0);
    Kestrix::Files::Init();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
    gSDLWindow = SDL_CreateWindow("fuzz", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!gSDLWindow) std::abort();
    OGL_Boot();
    const std::filesystem::path skeletons = Folder() / "Skeletons";
    std::filesystem::create_directories(skeletons);
    std::filesystem::copy_file(std::filesystem::path(GAME_BUILD_DIR) / "Data" / "Skeletons" / "Snail.skeleton.rsrc",
                               skeletons / "Snail.skeleton.rsrc");
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(Folder() / "System");
    MO_InitMetaObjectList();
    InitQV3DManager();
    InitSkeletonManager();
    InitObjectManager();
}

void AnimateEveryAnim() {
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
        for (int frame = 0; frame < 4; frame++) UpdateSkeletonAnimation(obj);
        UpdateSkinnedGeometry(obj);
        Point3D p;
        FindCoordOfJoint(obj, skeleton->numBones - 1, &p);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        BootOnce();
        return true;
    }();
    (void)once;
    if (!fw::WriteFile((Folder() / "Skeletons" / "Snail.qv3d").string(), std::vector<uint8_t>(data, data + size))) return 0;

    FatalAlertCapture capture;
    const int32_t pointers = gNumPointers, objects = gNumMetaObjects;
    const int16_t resFile = CurResFile();
    RunUnlessRefused(AnimateEveryAnim);
    DeleteAllObjects();
    FreeAllSkeletonFiles(-1);
    DisposeQV3DContainer(MODELGROUP_SKELETONS + int(SKELETON_TYPE_SNAIL));
    while (glGetError() != GL_NO_ERROR) {
    }
    if (gNumPointers != pointers || gNumMetaObjects != objects || CurResFile() != resFile) std::abort();
    return 0;
}
