/*
 * Loads the art of the current level. LoadLevelArt serves the levels that have files in
 * kLevelFiles: global models, level models, sprites, the skeletons those levels share, the
 * terrain, and last a per-level step picked by a switch. LoadTunnelLevelArt serves the two tunnel
 * levels, with a tunnel in place of the terrain and no import of the global models. Small helpers
 * add environment maps to materials that are already loaded, so each mapping call has to follow
 * the import or load it works on.
 */
#include "world/level_art.h"

#include "engine/render/qv3d.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/objects/skeleton.h"
#include "framework/core/level_state.h"
#include "framework/core/data_file.h"
#include "world/terrain_file.h"
#include "engine/render/tunnel_file.h"
#include "engine/render/tunnel_spline.h"
#include "toolbox/files.h"

namespace {

// SkeletonSphere adds these type numbers to MODELGROUP_SKELETONS, so the snail, 3, has its model
// in group MODELGROUP_SKELETONS + 3. A changed value would point at another type's group.
enum { SKELETON_SKIP_EXPLORE = 0, SKELETON_SKIP_TUNNEL = 1, SKELETON_SNAIL = 3, SKELETON_GNOME = 4,
       SKELETON_HOUSEFLY = 5, SKELETON_EVILPLANT = 6, SKELETON_CHIPMUNK = 7, SKELETON_SNAKEHEAD = 8,
       SKELETON_BUDDYBUG = 9, SKELETON_CHECKPOINT = 10, SKELETON_FLEA = 11, SKELETON_TICK = 12,
       SKELETON_MOUSETRAP = 13, SKELETON_MOUSE = 14, SKELETON_SOLDIER = 15, SKELETON_TOBBLETOY = 16,
       SKELETON_BUMBLEBEE = 17, SKELETON_HOBOBAG = 18, SKELETON_DRAGONFLY = 19, SKELETON_FROG = 20,
       SKELETON_MOTH = 21, SKELETON_COMPUTERBUG = 22, SKELETON_ROACH = 23, SKELETON_ANT = 24, SKELETON_FISH = 25 };

// The default mode of the helpers below; the RGBA mode is used with map 8.
constexpr uint16_t kModeAddRGB = 2;
constexpr uint16_t kModeAddRGBA = 3;

// A null model marks a level that LoadLevelArt must refuse. spriteCount is how many sprites to
// load from the folder's series.
struct LevelFiles {
    const char* model;
    const char* spriteFolder;
    int spriteCount;
    const char* terrain;
};

// Indexed by level; the tunnel levels 3 and 6 load through LoadTunnelLevelArt.
const LevelFiles kLevelFiles[10] = {
    {":Models:Level1_Garden.qv3d", "Level1_Garden", 5, ":Terrain:Level1_Garden.ter"},
    {":Models:Level2_Sidewalk.qv3d", "Level2_Sidewalk", 2, ":Terrain:Level2_SideWalk.ter"},
    {":Models:Level1_Garden.qv3d", "Level3_DogHair", 5, ":Terrain:Level3_DogHair.ter"},
    {nullptr, nullptr, 0, nullptr},
    {":Models:Level5_Playroom.qv3d", "Level5_Playroom", 4, ":Terrain:Level5_Playroom.ter"},
    {":Models:Level6_Closet.qv3d", "Level6_Closet", 8, ":Terrain:Level6_Closet.ter"},
    {nullptr, nullptr, 0, nullptr},
    {":Models:Level8_Garbage.qv3d", "Level8_Garbage", 5, ":Terrain:Level8_Garbage.ter"},
    {":Models:Level9_Balsa.qv3d", "Level9_Balsa", 3, ":Terrain:Level9_Balsa.ter"},
    {":Models:Level10_Park.qv3d", "Level10_Park", 10, ":Terrain:Level10_Park.ter"},
};

// Resolves the path against the data folder; the leading colon makes it a relative path in Mac
// notation.
FSSpec DataSpec(const char* colonPath) {
    FSSpec spec;
    FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, colonPath, &spec);
    return spec;
}

void Import(const char* colonPath, int group) {
    const FSSpec spec = DataSpec(colonPath);
    ImportQV3D(&spec, group);
}

// After the level's models: every item's type is a model number.
void Tunnel(const char* colonPath) {
    const FSSpec spec = DataSpec(colonPath);
    LoadTunnel(&spec);
    // The check needs the number of level models, which is right only once Import has filled
    // MODELGROUP_LEVEL.
    CheckTunnelForLevel(colonPath, gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL]);
}

// group.model (every geometry) or group.model/geometry, with its environment map.
void Sphere(int group, int model, int map, uint16_t mode = kModeAddRGB) {
    QV3D_SphereMapGeomteryMaterial(group, model, -1, mode, uint16_t(map));
}
void SphereGeometry(int group, int model, int geometry, int map, uint16_t mode = kModeAddRGB) {
    QV3D_SphereMapGeomteryMaterial(group, model, geometry, mode, uint16_t(map));
}
void SphereRange(int group, int first, int last, int map, uint16_t mode = kModeAddRGB) {
    // Both ends are included: 3 to 6 maps models 3, 4, 5 and 6.
    for (int m = first; m <= last; m++) Sphere(group, m, map, mode);
}

void Skeleton(int type) { LoadASkeleton(type); }

// A skeleton type's model, once its skeleton has loaded it.
void SkeletonSphere(int type, int geometry, int map) {
    const int group = MODELGROUP_SKELETONS + type;
    // A type whose group has no model is skipped quietly, while Sphere passes its numbers straight
    // on. The skeleton's model is number 0 in its own group, and a geometry of -1 covers all of
    // it.
    if (gNumObjectsInQV3DGroupList[group] == 0) return;
    QV3D_SphereMapGeomteryMaterial(group, 0, geometry, kModeAddRGB, uint16_t(map));
}

// The materials of global sprites 9 and 10 reflect the given map.
void SphereMapGlobalSprites(int map) {
    for (int s : {9, 10}) {
        // The count is tested before the list is indexed. Nothing here loads the global sprite
        // group, so it has to be in place beforehand, or the sprites are passed over without an
        // alert.
        if (s < gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL] && gSpriteGroupList[SPRITE_GROUP_GLOBAL][s].materialObject) {
            SetSphereMapInfoOnMaterialObject(gSpriteGroupList[SPRITE_GROUP_GLOBAL][s].materialObject, kModeAddRGB,
                                             uint16_t(map));
        }
    }
}

}  // namespace

// Kept out of the shared part of LoadLevelArt, as just the garden, sidewalk, balsa and park steps
// call for it.
void LoadFoliage() {
    Import(":Models:Foliage.qv3d", MODELGROUP_FOLIAGE);
    SphereRange(MODELGROUP_FOLIAGE, 3, 6, 0);
}

void LoadLevelArt() {
    const int level = gCurrentLevel;
    // The range test comes first, so the table is not read out of bounds; levels 3 and 6 fail on
    // their null model. The code below relies on the alert not returning, as it uses the row at
    // once.
    if (level < 0 || level > 9 || !kLevelFiles[level].model) ShowFatalAlert("Sorry, Bud!  That level doesn't exist yet.");
    const LevelFiles& files = kLevelFiles[level];

    Import(":Models:Global.qv3d", MODELGROUP_GLOBAL);
    SphereGeometry(MODELGROUP_GLOBAL, 25, 0, 4);
    SphereGeometry(MODELGROUP_GLOBAL, 13, 0, 0);
    SphereGeometry(MODELGROUP_GLOBAL, 14, 0, 4);

    // Fills the group that the per-level model numbers refer to. Level 2 names the same model file
    // as level 0, but has its own sprites and terrain.
    Import(files.model, MODELGROUP_LEVEL);

    LoadSpriteGroupFromSeries(SPRITE_GROUP_SCENE, files.spriteCount, files.spriteFolder);
    LoadSpriteGroupFromSeries(SPRITE_GROUP_INFOBAR, 21, "Infobar");

    Skeleton(SKELETON_SKIP_EXPLORE);
    SkeletonSphere(SKELETON_SKIP_EXPLORE, 1, 4);
    SphereMapGlobalSprites(4);

    Skeleton(SKELETON_SNAIL);
    SkeletonSphere(SKELETON_SNAIL, -1, 2);
    Sphere(MODELGROUP_GLOBAL, 26, 4);

    // These types are loaded for each level that comes this way; the switch below adds the level's
    // own.
    for (int type : {SKELETON_CHIPMUNK, SKELETON_BUDDYBUG, SKELETON_HOUSEFLY, SKELETON_FLEA, SKELETON_BUMBLEBEE,
                     SKELETON_HOBOBAG, SKELETON_CHECKPOINT}) {
        Skeleton(type);
    }
    SkeletonSphere(SKELETON_CHECKPOINT, -1, 0);
    Skeleton(SKELETON_MOUSETRAP);
    Skeleton(SKELETON_MOUSE);

    const FSSpec terrain = DataSpec(files.terrain);
    LoadPlayfield(&terrain);

    Sphere(MODELGROUP_GLOBAL, 27, 4);
    Sphere(MODELGROUP_GLOBAL, 29, 2);

    switch (level) {
        case LEVEL_NUM_GARDEN:
            Skeleton(SKELETON_GNOME);
            SkeletonSphere(SKELETON_GNOME, -1, 0);
            Skeleton(SKELETON_EVILPLANT);
            SkeletonSphere(SKELETON_EVILPLANT, -1, 0);
            LoadFoliage();
            SphereGeometry(MODELGROUP_LEVEL, 10, 0, 4);
            SphereRange(MODELGROUP_LEVEL, 15, 17, 4);
            SphereGeometry(MODELGROUP_LEVEL, 1, 0, 4);
            SphereGeometry(MODELGROUP_LEVEL, 2, 0, 4);
            break;
        case LEVEL_NUM_SIDEWALK:
            LoadLevelArt_Sidewalk();
            break;
        case LEVEL_NUM_DOGHAIR:
            Skeleton(SKELETON_TICK);
            SkeletonSphere(SKELETON_TICK, -1, 4);
            break;
        case LEVEL_NUM_PLAYROOM:
            LoadLevelArt_Playroom();
            break;
        case LEVEL_NUM_CLOSET:
            LoadLevelArt_Closet();
            break;
        case LEVEL_NUM_GARBAGE:
            LoadLevelArt_Garbage();
            break;
        case LEVEL_NUM_BALSA:
            Skeleton(SKELETON_DRAGONFLY);
            Skeleton(SKELETON_FROG);
            SkeletonSphere(SKELETON_FROG, -1, 4);
            LoadFoliage();
            break;
        case LEVEL_NUM_PARK:
            LoadLevelArt_Park();
            break;
        default:
            // Reached by a level that has files in the table but no case in this switch.
            ShowFatalAlert("Sorry, Bud!  That level doesn't exist yet.");
    }
}

// Expects LoadLevelArt to have imported the level's models. The numbers index that file, so the
// same number means another model in a level with a different file.
void LoadLevelArt_Sidewalk() {
    Skeleton(SKELETON_GNOME);
    SkeletonSphere(SKELETON_GNOME, -1, 0);
    Skeleton(SKELETON_SNAKEHEAD);
    SkeletonSphere(SKELETON_SNAKEHEAD, 0, 4);
    LoadFoliage();
    Sphere(MODELGROUP_LEVEL, 15, 0);
    for (int m : {25, 22, 23, 24}) Sphere(MODELGROUP_LEVEL, m, 4);
    // Five models, 33 to 37. The playroom and the park also pair map 8 with the RGBA mode.
    SphereRange(MODELGROUP_LEVEL, 33, 37, 8, kModeAddRGBA);
    for (int m : {9, 10, 11, 32}) Sphere(MODELGROUP_LEVEL, m, 4);
}

void LoadLevelArt_Playroom() {
    Skeleton(SKELETON_TOBBLETOY);
    SkeletonSphere(SKELETON_TOBBLETOY, -1, 2);
    Skeleton(SKELETON_SOLDIER);
    SkeletonSphere(SKELETON_SOLDIER, -1, 4);
    // Global model 31 gets its map here and in the closet, the two steps that load the soldier,
    // rather than in the shared part.
    Sphere(MODELGROUP_GLOBAL, 31, 4);
    Sphere(MODELGROUP_LEVEL, 11, 4);
    Sphere(MODELGROUP_LEVEL, 12, 4);
    Sphere(MODELGROUP_LEVEL, 6, 8, kModeAddRGBA);
    for (int m : {8, 9, 17}) Sphere(MODELGROUP_LEVEL, m, 4);
    SphereRange(MODELGROUP_LEVEL, 1, 4, 4);
    SphereRange(MODELGROUP_LEVEL, 24, 29, 4);
    // Maps geometry 1 of model 19 alone.
    SphereGeometry(MODELGROUP_LEVEL, 19, 1, 0);
}

void LoadLevelArt_Closet() {
    Skeleton(SKELETON_ROACH);
    Skeleton(SKELETON_MOTH);
    Skeleton(SKELETON_COMPUTERBUG);
    SkeletonSphere(SKELETON_COMPUTERBUG, -1, 0);
    for (int m : {21, 22, 23}) Sphere(MODELGROUP_LEVEL, m, 0);
    Sphere(MODELGROUP_LEVEL, 24, 4);
    Sphere(MODELGROUP_LEVEL, 25, 0);
    Sphere(MODELGROUP_LEVEL, 11, 0);
    Skeleton(SKELETON_SOLDIER);
    SkeletonSphere(SKELETON_SOLDIER, -1, 4);
    Sphere(MODELGROUP_GLOBAL, 31, 4);
    Sphere(MODELGROUP_LEVEL, 0, 0);
}

void LoadLevelArt_Garbage() {
    SphereRange(MODELGROUP_LEVEL, 1, 3, 4);
    SphereRange(MODELGROUP_LEVEL, 4, 7, 0);
    // Model 8 needs a call per geometry, as its geometries 0 and 1 reflect different maps, 4 and
    // 0.
    SphereGeometry(MODELGROUP_LEVEL, 8, 0, 4);
    SphereGeometry(MODELGROUP_LEVEL, 8, 1, 0);
    Skeleton(SKELETON_ROACH);
    Skeleton(SKELETON_FLEA);
    Skeleton(SKELETON_DRAGONFLY);
}

void LoadLevelArt_Park() {
    LoadFoliage();
    Skeleton(SKELETON_ANT);
    SkeletonSphere(SKELETON_ANT, -1, 0);
    Skeleton(SKELETON_FISH);
    SkeletonSphere(SKELETON_FISH, -1, 4);
    Skeleton(SKELETON_FROG);
    SkeletonSphere(SKELETON_FROG, -1, 4);
    Sphere(MODELGROUP_LEVEL, 10, 2);
    Sphere(MODELGROUP_LEVEL, 1, 0);
    for (int m : {2, 3, 9}) Sphere(MODELGROUP_LEVEL, m, 4);
    SphereRange(MODELGROUP_LEVEL, 18, 22, 8, kModeAddRGBA);
}

void LoadTunnelLevelArt() {
    const int level = gCurrentLevel;
    // Past this test the level is either the plumbing or the gutter, so each else below means the
    // gutter.
    if (level != LEVEL_NUM_PLUMBING && level != LEVEL_NUM_GUTTER) ShowFatalAlert("Sorry, Bud!  That level doesn't exist yet.");
    if (level == LEVEL_NUM_PLUMBING) {
        LoadSpriteGroupFromSeries(SPRITE_GROUP_SCENE, 6, "Level4_Plumbing");
    } else {
        LoadSpriteGroupFromSeries(SPRITE_GROUP_SCENE, 1, "Level7_Gutter");
    }
    LoadSpriteGroupFromSeries(SPRITE_GROUP_INFOBAR, 21, "Infobar");

    Skeleton(SKELETON_SKIP_TUNNEL);
    // The tunnel levels use map 5 for this skeleton and the global sprites, where LoadLevelArt
    // uses map 4.
    SkeletonSphere(SKELETON_SKIP_TUNNEL, 1, 5);
    SphereMapGlobalSprites(5);

    if (level == LEVEL_NUM_PLUMBING) {
        Import(":Models:Level4_Plumbing.qv3d", MODELGROUP_LEVEL);
        Tunnel(":Tunnels:Plumbing.tun");
        Sphere(MODELGROUP_LEVEL, 0, 0);
    } else {
        Import(":Models:Level7_Gutter.qv3d", MODELGROUP_LEVEL);
        Tunnel(":Tunnels:Gutter.tun");
    }
}
