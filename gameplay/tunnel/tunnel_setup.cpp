// Setting a tunnel level up: its view, its art and tunnel, the items along
// the line, the player at the start and the ride camera.
#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/render/tunnel_file.h"
#include "engine/render/tunnel_spline.h"
#include "engine/view/camera.h"
#include "engine/view/particles.h"
#include "framework/core/level_state.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/live_counts.h"
#include "framework/objects/object_transforms.h"
#include "frontend/overlay/help_messages.h"
#include "frontend/screens/infobar.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/tunnel/tunnel.h"
#include "gameplay/tunnel/tunnel_internal.h"
#include "world/level_art.h"

namespace {

// The pipe's fog ends at 665, just before its far clip of 700, so things fade before they are cut
// off. The gutter's fog runs from 840 to 2660, well past its far clip of 1400.
void SetTunnelView() {
    const bool pipe = gCurrentLevel == LEVEL_NUM_PLUMBING;
    ViewDefinition def;
    OGL_NewViewDef(&def);
    def.clearColor = pipe ? ColorRGBA{0.6f, 0.7f, 0.2f, 1} : ColorRGBA{1, 1, 1, 1};
    def.fogEnabled = 1;
    def.fogStart = pipe ? 140 : 0.6f * 1400;
    def.fogEnd = pipe ? 665 : 1.9f * 1400;
    def.nearClip = 8;
    def.farClip = pipe ? 700 : 1400;
    def.fov = 1.3f;
    NormalizeVectorXYZ(pipe ? 0 : 0.3f, pipe ? -1 : -0.6f, pipe ? 0.2f : -0.2f, &def.lightDirection[0]);
    def.ambient = pipe ? ColorRGBA{0.4f, 0.4f, 0.4f, 1} : ColorRGBA{0.5f, 0.5f, 0.4f, 1};
    OGL_SetupWindow(&def, &gGameView);
}

void MakeTunnelItems() {
    for (int32_t i = 0; i < gNumTunnelItems; i++) {
        const TunnelItem& item = gTunnelItemList[i];
        NewObjectDefinition def = {};
        def.group = MODELGROUP_LEVEL;
        def.type = uint8_t(item.type);
        GetTunnelSplineCoord(float(item.splineIndex), &def.coord);
        // The offsets are added along the world's axes, not across the line, so they do not turn
        // with the tunnel.
        def.coord.x += item.offsetX;
        def.coord.y += item.offsetY;
        def.coord.z += item.offsetZ;
        // Obstacle types 0 to 3 get slots 200 to 203, inside the range that DoTunnelObstacles
        // scans.
        def.slot = int16_t(200 + item.type);
        def.flags = gDistanceFadeStatusBits;
        def.scale = item.scale;
        ObjNode* obj = MakeNewDisplayGroupObject(&def);
        if (!obj) continue;
        obj->Rot = {item.rotX, item.rotY, item.rotZ};
        // The obstacle tests read this matrix, so the turn set above must be in it before the ride
        // starts.
        RebuildObjectMatrix(obj);
    }
}

}  // namespace

void InitTunnelLevel() {
    if (gPrefs.anaglyph) {
        gAnaglyphFocalLength = 35;
        gAnaglyphEyeSeparation = 2.5f;
    }
    gTunnelWaterFrame = 0;
    gDrawLensFlare = 0;
    // Must be set before MakeTunnelItems, which copies it into each item's flags.
    gDistanceFadeStatusBits = STATUS_BIT_DISTANCE_FADE;
    SetTunnelView();

    // The art and the line have to be in place before the items and the player are made from them.
    LoadTunnelLevelArt();
    InitInfobar();
    InitEnemyManager();
    InitEffects();
    InitHelpMessages();
    MakeSkyDome();
    MakeTunnelItems();

    InitPlayerAtStartOfTunnel();
    InitTunnelCamera();
    // Hooked up after the player is made, since the counts are filled from his place and collision
    // box.
    gRideCountsRoutine = FillRideCounts;
    if (gCurrentLevel == LEVEL_NUM_PLUMBING) {
        DisplayHelpMessage(23, 1, 6, nullptr);
    } else {
        MakeGutterBackWalls();
    }
}
