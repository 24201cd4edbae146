// Setting up a terrain level: its look (clear colour, fog, view distance,
// lights, sun), then its contents in their fixed order.
#include "framework/game/level_loop.h"

#include "engine/view/camera.h"
#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/view/particles.h"
#include "framework/core/alerts.h"
#include "world/level_art.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "gameplay/enemies/dog_hair_goal.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/snake.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/slot_car.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "frontend/overlay/help_messages.h"
#include "frontend/screens/infobar.h"
#include "world/fences.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/water.h"

namespace {

// One row per level, indexed by level number. Fog distances are fractions, so they follow the far
// clip when the active range shrinks.
struct LevelLook {
    int32_t activeRange;  // with gExtraDetail; 4 without
    ColorRGB clearColor;  // also the fog colour
    float farClipFactor;  // x active range x supertile size; 0 keeps the view's own far clip
    bool fog;
    float fogStart, fogEnd;  // fractions of the far clip
    bool lensFlare;
};

// The tunnel levels (3, 6) are set up elsewhere; their rows are unused.
const LevelLook kLevelLooks[NUM_LEVELS] = {
    {4, {0, 0.4f, 0}, 0.95f, true, 0.7f, 1.0f, true},           // garden
    {5, {0.9f, 0.9f, 0.9f}, 0.95f, true, 0.5f, 1.2f, true},     // sidewalk
    {4, {0.12f, 0.08f, 0.08f}, 0.7f, true, 0.1f, 0.95f, false},  // dog hair
    {4, {0, 0, 0}, 0.7f, false, 0, 0, false},                    // plumbing
    {5, {0, 0, 0}, 0.7f, false, 0, 0, false},                    // playroom
    {4, {0, 0, 0.1f}, 0.7f, true, 0.2f, 0.95f, false},           // closet
    {4, {0, 0, 0}, 0.7f, false, 0, 0, false},                    // gutter
    {5, {0.1f, 0.2f, 0.1f}, 0.7f, true, 0.7f, 1.1f, true},       // garbage
    {3, {0, 0, 0}, 0, false, 0, 0, false},                       // balsa: fixed far clip
    {5, {1, 1, 1}, 0, true, 0, PARK_FOG_SPAN, true},             // park: fog follows the player
};

// One row per level, in the same order as kLevelLooks. Directions need not have unit length, since
// SetLevelLights normalizes them.
struct LevelLights {
    ColorRGB ambient;
    int32_t numLights;
    Vector3D direction[2];  // of the light's travel
    ColorRGB color[2];
    bool sunIsLight0;  // else the sun stays or takes sunOnly
    bool setSunOnly;
    Vector3D sunOnly;
};

const LevelLights kLevelLights[NUM_LEVELS] = {
    {{0.5f, 0.5f, 0.4f}, 1, {{0.4f, -0.5f, -0.8f}}, {{0.6f, 0.6f, 0.6f}}, true, false, {}},
    {{0.4f, 0.4f, 0.3f}, 1, {{0.8f, -0.5f, -0.8f}}, {{0.6f, 0.6f, 0.6f}}, true, false, {}},
    {{0.2f, 0.1f, 0.1f},
     2,
     {{-0.5f, -0.2f, 0.5f}, {0.4f, -0.1f, -0.5f}},
     {{1, 1, 0.8f}, {0.5f, 0.5f, 0.4f}},
     false,
     false,
     {}},
    {{0.3f, 0.3f, 0.3f}, 1, {{1, 0, -1}}, {{1, 1, 1}}, false, false, {}},
    {{0.35f, 0.35f, 0.3f},
     2,
     {{1, -0.4f, 1}, {-1, -0.2f, -0.5f}},
     {{1, 0.7f, 0.7f}, {0.7f, 0.7f, 1}},
     false,
     true,
     {0.5f, -0.8f, -0.3f}},
    {{0.2f, 0.2f, 0.3f}, 1, {{0.3f, -0.6f, -0.5f}}, {{0.25f, 0.25f, 0.4f}}, true, false, {}},
    {{0.3f, 0.3f, 0.3f}, 1, {{1, 0, -1}}, {{1, 1, 1}}, false, false, {}},
    {{0.3f, 0.3f, 0.3f}, 1, {{-0.5f, -0.5f, -0.8f}}, {{0.8f, 0.9f, 0.8f}}, true, false, {}},
    {{0.3f, 0.3f, 0.3f}, 1, {{0.8f, -0.6f, -0.9f}}, {{1, 1, 0.9f}}, true, false, {}},
    {{0.4f, 0.4f, 0.3f}, 1, {{0.8f, -0.35f, -0.2f}}, {{0.9f, 0.9f, 0.8f}}, true, false, {}},
};

// Fills the level-dependent part of viewDef. InitLevel must have set its general clip distances
// and field of view first, because some levels override them and others keep them.
void SetLevelLook(ViewDefinition* viewDef, int32_t level) {
    const LevelLook& look = kLevelLooks[level];
    // Only a range of 5 is lowered without extra detail; 4 stays 4 and the balsa level's 3 stays
    // 3.
    gSuperTileActiveRange = (look.activeRange == 5 && !gExtraDetail) ? 4 : look.activeRange;
    viewDef->clearColor = {look.clearColor.r, look.clearColor.g, look.clearColor.b, 1};

    // Replaces the near clip, field of view and anaglyph values that InitLevel has just set for
    // all terrain levels.
    if (level == LEVEL_NUM_BALSA) {
        viewDef->farClip = 9000;
        viewDef->nearClip = 200;
        viewDef->fov = 0.9f;
        if (gPrefs.anaglyph) {
            gAnaglyphEyeSeparation = 55;
            gAnaglyphFocalLength = 1300;
        }
    } else if (look.farClipFactor > 0) {
        // For the garden this is 4 supertiles x 0.95, so the view ends at 3.8 supertile sizes,
        // inside the active range.
        viewDef->farClip = float(gSuperTileActiveRange) * gTerrainSuperTileUnitSize * look.farClipFactor;
    }
    viewDef->fogEnabled = look.fog;
    if (look.fog) {
        // Needs the final far clip, so it comes after the branches above. With a far clip of 1000,
        // the sidewalk's fog runs from 500 to 1200 and is still not full where drawing stops. The
        // park starts at 0 to 0.8, which is what CalcParkFog gives for ground at or below its base
        // height.
        viewDef->fogStart = look.fogStart * viewDef->farClip;
        viewDef->fogEnd = look.fogEnd * viewDef->farClip;
    }
    gDrawLensFlare = look.lensFlare;
}

// Copies the level's ambient light and its numLights lights into viewDef, and points the sun where
// the row asks.
void SetLevelLights(ViewDefinition* viewDef, int32_t level) {
    const LevelLights& lights = kLevelLights[level];
    viewDef->ambient = {lights.ambient.r, lights.ambient.g, lights.ambient.b, 1};
    viewDef->numLights = lights.numLights;
    for (int i = 0; i < lights.numLights; i++) {
        NormalizeVector(&lights.direction[i], &viewDef->lightDirection[i]);
        viewDef->lightColor[i] = {lights.color[i].r, lights.color[i].g, lights.color[i].b, 1};
    }
    // Uses the direction already normalized in the loop. A row with neither flag, such as the dog
    // hair level's, leaves gSunLightDirection as the level before set it.
    if (lights.sunIsLight0) {
        gSunLightDirection = viewDef->lightDirection[0];
    } else if (lights.setSunOnly) {
        NormalizeVector(&lights.sunOnly, &gSunLightDirection);
    }
}

// Chooses where objects begin and finish fading with distance. It reads gGameView, not viewDef, so
// it has to follow OGL_SetupWindow. A far clip of 10000 gives 8000 and 9500, or 6800 and 8075
// without extra detail.
void SetDistanceFade(int32_t level) {
    if (level == LEVEL_NUM_DOGHAIR || level == LEVEL_NUM_CLOSET || level == LEVEL_NUM_BALSA) {
        // A start of 0 means no fade: the scaling below leaves it 0, and the status bits then come
        // out as 0 too.
        gAutoFadeStartDist = 0;
    } else {
        gAutoFadeStartDist = gGameView.farClip * 0.8f;
        gAutoFadeEndDist = gGameView.farClip * 0.95f;
    }
    if (!gExtraDetail) {
        gAutoFadeStartDist *= 0.85f;
        gAutoFadeEndDist *= 0.85f;
    }
    gDistanceFadeStatusBits = gAutoFadeStartDist != 0 ? uint32_t(STATUS_BIT_DISTANCE_FADE) : 0u;
}

// The extras of single levels. InitLevel runs this after the managers' Init calls, so that the
// counts and help messages made here are not wiped by them.
void RunLevelSetUpSteps(int32_t level) {
    switch (level) {
        case LEVEL_NUM_SIDEWALK:
            InitSnakes();
            CountBerryItems();
            break;
        case LEVEL_NUM_DOGHAIR:
            CountTickItems();
            CountFleaItems();
            DisplayHelpMessage(22, 1, 11, nullptr);
            break;
        case LEVEL_NUM_PLAYROOM:
            ResetSlotCarRace();
            break;
        case LEVEL_NUM_GARBAGE:
            // gQuestCounters is global and outlives a level, so counts from an earlier run in the
            // same session are cleared here.
            gQuestCounters.floodMiceFreed = 0;
            break;
        case LEVEL_NUM_BALSA:
            DisplayHelpMessage(32, 0, 10, nullptr);
            DisplayHelpMessage(33, 1, 6, nullptr);
            break;
        case LEVEL_NUM_PARK:
            // Both the hive's kindling and its lit flag start over together; ReportPlayCounts also
            // reads these two.
            gQuestCounters.numReceptacleLoads = 0;
            gQuestCounters.fishFed = 0;
            gQuestCounters.numKindlingAtHive = 0;
            gQuestCounters.hiveLit = 0;
            gQuestCounters.bottleKeyFound = 0;
            break;
        default:
            break;
    }
}

}  // namespace

// Builds the view first, then loads and fills the level. RunLevel calls it with the sound bank
// loaded and the player's objNode null, and starts the frame clock only after it returns.
void InitLevel() {
    const int32_t level = gCurrentLevel;
    // The level indexes both tables unchecked further down, and tunnel levels go through
    // InitTunnelLevel instead.
    GAME_ASSERT(level >= 0 && level < NUM_LEVELS && !IsTunnelLevel(level));

    // Comes before SetLevelLook, whose far clip is a multiple of the supertile size.
    SetTerrainTileSize(level == LEVEL_NUM_BALSA ? 240.0f : 150.0f);
    ViewDefinition viewDef;
    OGL_NewViewDef(&viewDef);
    // General values for terrain levels; SetLevelLook replaces them for the balsa level, so they
    // must not move below it.
    viewDef.nearClip = 10;
    viewDef.fov = 1.2f;
    if (gPrefs.anaglyph) {
        gAnaglyphEyeSeparation = 20;
        gAnaglyphFocalLength = 130;
    }
    SetLevelLook(&viewDef, level);
    SetLevelLights(&viewDef, level);
    // viewDef is a local, so every look and light setting has to be in it before this call.
    OGL_SetupWindow(&viewDef, &gGameView);
    SetDistanceFade(level);

    // Art and managers come before the level's own steps and before the terrain, player, splines
    // and fences are primed.
    LoadLevelArt();
    InitInfobar();
    InitEnemyManager();
    InitEffects();
    InitItemsManager();
    InitHelpMessages();
    gGravity = 4500;
    RunLevelSetUpSteps(level);

    PrimeTerrainWater();
    InitPlayerAtStartOfLevel();
    PrimeSplines();
    PrimeFences();
    InitCamera();
}
