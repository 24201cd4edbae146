#include <cstring>

#include "datagen/datagen.h"

namespace datagen {

namespace {

struct SurfaceSpec {
    const char* path;
    int index;  // -1: every model of the file not named on its own
    Surface surface;
};

// What the textured models are made of; anything not named is moulded plastic.
constexpr SurfaceSpec kSurfaces[] = {
    {":Models:Global.qv3d", 25, Surface::Wood},    // acorn
    {":Models:Global.qv3d", 26, Surface::Stone},   // snail shell
    {":Models:Global.qv3d", 31, Surface::Metal},   // grenade
    {":Models:Level1_Garden.qv3d", 1, Surface::Metal},   // sprinkler
    {":Models:Level1_Garden.qv3d", 2, Surface::Metal},
    {":Models:Level1_Garden.qv3d", 10, Surface::Cloth},  // scarecrow's hat
    {":Models:Level2_Sidewalk.qv3d", 9, Surface::Metal},   // coins
    {":Models:Level2_Sidewalk.qv3d", 10, Surface::Metal},
    {":Models:Level2_Sidewalk.qv3d", 23, Surface::Wood},   // twig
    {":Models:Level4_Plumbing.qv3d", -1, Surface::Metal},
    {":Models:Level5_Playroom.qv3d", 1, Surface::Wood},    // toy blocks
    {":Models:Level5_Playroom.qv3d", 2, Surface::Wood},
    {":Models:Level5_Playroom.qv3d", 3, Surface::Wood},
    {":Models:Level5_Playroom.qv3d", 4, Surface::Wood},
    {":Models:Level5_Playroom.qv3d", 8, Surface::Wood},    // bowling pin
    {":Models:Level5_Playroom.qv3d", 24, Surface::Wood},   // toy chest
    {":Models:Level5_Playroom.qv3d", 25, Surface::Wood},   // ring stacker
    {":Models:Level5_Playroom.qv3d", 26, Surface::Card},   // jack-in-the-box
    {":Models:Level6_Closet.qv3d", 11, Surface::Metal},    // vacuum
    {":Models:Level6_Closet.qv3d", 21, Surface::Metal},    // silicon door
    {":Models:Level6_Closet.qv3d", 25, Surface::Wood},     // clover hanger
    {":Models:Level8_Garbage.qv3d", -1, Surface::Metal},   // cans, tab, lid, cap, tin
    {":Models:Level8_Garbage.qv3d", 5, Surface::Card},     // crumpled paper
    {":Models:Level8_Garbage.qv3d", 7, Surface::Card},     // milk carton
    {":Models:Level8_Garbage.qv3d", 8, Surface::Card},     // cereal box
    {":Models:Level10_Park.qv3d", 1, Surface::Wood},       // seed
    {":Models:Level10_Park.qv3d", 2, Surface::Card},       // bread crumb
    {":Models:Level10_Park.qv3d", 3, Surface::Stone},      // sugar cube: grainy
    {":Models:Level10_Park.qv3d", 9, Surface::Wood},       // sinking platform
    {":Models:Level10_Park.qv3d", 10, Surface::Wood},      // bench
    {":Models:LevelIntro.qv3d", 17, Surface::Wood},        // the closet intro's room
};

}  // namespace

Surface ModelSurface(const char* path, int index) {
    Surface found = Surface::Plastic;
    for (const SurfaceSpec& s : kSurfaces) {
        if (std::strcmp(s.path, path) != 0) continue;
        if (s.index == index) return s.surface;
        if (s.index < 0) found = s.surface;
    }
    return found;
}

}  // namespace datagen
