// Hostile tunnel files taken as far as a tunnel level takes them: loaded,
// checked against the model count of each tunnel level's art, and on a pass
// ridden along the whole centre line with every item placed on it. Each must
// be refused or ridden without an out-of-bounds access or a leak.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/render/tunnel_file.h"
#include "engine/render/tunnel_spline.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/window.h"
#include "support/fatal_capture.h"
#include "support/fuzz_refusal.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "writers/bytes.h"

namespace {

// The level model counts of the two tunnel levels, as their art loads them.
std::vector<int32_t> gModelCounts;

void BootOnce() {
    setenv("LP_NUM_THREADS", "1", 0);
    Kestrix::Files::Init();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
    gSDLWindow = SDL_CreateWindow("fuzz", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!gSDLWindow) std::abort();
    OGL_Boot();
    InitQV3DManager();
    for (const char* art : {"Level7_Gutter.qv3d", "Level4_Plumbing.qv3d"}) {
        const FSSpec spec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GAME_BUILD_DIR) / "Data" / "Models" / art);
        ImportQV3D(&spec, MODELGROUP_LEVEL);
        gModelCounts.push_back(gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL]);
        DisposeQV3DContainer(MODELGROUP_LEVEL);
    }
}

void Ride() {
    for (float index = 0; index <= float(gNumTunnelSplinePoints) + 1; index += 0.5f) {
        Point3D p;
        Vector3D d;
        GetTunnelSplineCoord(index, &p);
        GetTunnelSplineDirection(index, &d);
    }
    for (int32_t i = 0; i < gNumTunnelItems; i++) {
        Point3D p;
        GetTunnelSplineCoord(float(gTunnelItemList[i].splineIndex), &p);
    }
    MakeGutterBackWalls();
    DisposeGutterBackWalls();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string path = [] {
        BootOnce();
        return (ScratchFolder() / "Tunnels" / "Fuzz.tun").string();
    }();
    if (!fw::WriteFile(path, std::vector<uint8_t>(data, data + size))) return 0;
    FSSpec spec = Kestrix::Files::HostPathToFSSpec(path);

    FatalAlertCapture capture;
    const int32_t pointers = gNumPointers, objects = gNumMetaObjects;
    if (RunUnlessRefused([&] { LoadTunnel(&spec); })) {
        for (int32_t models : gModelCounts) {
            if (!RunUnlessRefused([models] { CheckTunnelForLevel(":Tunnels:Fuzz.tun", models); })) continue;
            for (int32_t i = 0; i < gNumTunnelItems; i++) {
                if (gTunnelItemList[i].type < 0 || gTunnelItemList[i].type >= models) std::abort();
            }
            Ride();
        }
    }
    DisposeTunnel();
    while (glGetError() != GL_NO_ERROR) {
    }
    if (gNumPointers != pointers || gNumMetaObjects != objects) std::abort();
    return 0;
}
