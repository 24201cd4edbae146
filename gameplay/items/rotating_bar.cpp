// The rotating bar: a huge bar turning on two posts that knocks the player
// or his mount away.
#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/devices.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

namespace {

constexpr int kBaseModel = 28;
constexpr int kBarModel = 29;
constexpr float kHalfPi = 1.5707963f;
constexpr float kTwoPi = 6.2831853f;

// One line to test for hits, given by its two end points. The four used here lie about 2000 from
// the hub: above, right, below and left of it.
struct Edge {
    float x1, y1, x2, y2;
};
// In the bar's plane, before its turn.
constexpr Edge kEdges[4] = {
    {-360, 1920, 340, 2080},
    {1920, 360, 2080, -340},
    {-360, -2080, 360, -1920},
    {-2080, 360, -1940, -360},
};

// Turned by z, then by the heading, then moved to the bar.
Point3D PlaceEdgePoint(const ObjNode* bar, float px, float py) {
    // A quarter turn carries the point (0, 2000) to (-2000, 0), so the top edge moves left. The
    // heading then swings that flat result round the vertical axis.
    const float cz = std::cos(bar->Rot.z), sz = std::sin(bar->Rot.z);
    const float x = px * cz - py * sz;
    const float y = px * sz + py * cz;
    const float h = bar->Rot.y;
    return {bar->Coord.x + x * std::cos(h), bar->Coord.y + y, bar->Coord.z - x * std::sin(h)};
}

}  // namespace

bool AddRotatingBar(TerrainItem* item, float x, float z) {
    // Model numbers start at 0, so the group must hold more than 29 models for the bar to exist;
    // otherwise nothing is placed.
    if (gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL] <= kBarModel) return true;
    const float h = float(item->parm[0]) * kHalfPi;
    const float y = GetMinTerrainHeightUnderModel(x, z, MODELGROUP_LEVEL, kBaseModel, 2);
    ObjNode* base = MakeItemModel(MODELGROUP_LEVEL, kBaseModel, x, y, z, 2, h, 199, 0, MoveRotatingBar);
    if (!base) return true;
    base->TerrainItemLink = item;
    base->CType = CTYPE_MISC;
    base->CBits = CBITS_ALLSOLID;
    base->NumCollisionBoxes = 0;
    // The boxes stay aligned to the world's axes and can't turn with the model. An odd number of
    // quarter turns therefore puts the posts apart along z, an even number apart along x.
    if (item->parm[0] & 1) {
        AddCollisionBox(base, 2000, 0, -920, 920, 1060, 460);
        AddCollisionBox(base, 2000, 0, -920, 920, -460, -1060);
    } else {
        AddCollisionBox(base, 2000, 0, -1060, -460, 920, -920);
        AddCollisionBox(base, 2000, 0, 460, 1060, 920, -920);
    }

    // The hub lies 1120 from the base along its heading; with heading 0 that is straight toward
    // negative z.
    const float hubX = x - 1120 * std::sin(h), hubZ = z - 1120 * std::cos(h);
    ObjNode* bar = MakeItemModel(MODELGROUP_LEVEL, kBarModel, hubX, y + 2100, hubZ, 2, h, 199, STATUS_BIT_ROT_ZXY,
                                 nullptr);
    if (!bar) return true;
    // The bar has no mover of its own. MoveRotatingBar runs on the base and turns the bar through
    // this link.
    base->ChainChild = bar;
    bar->ChainParent = base;
    bar->Damage = 0.4f;
    MakeStaticObjectShadow(bar, 0, 25, 2);
    return true;
}

void MoveRotatingBar(ObjNode* base) {
    if (IsObjectOutOfActiveArea(base)) {
        DeleteObject(base);
        return;
    }
    ObjNode* bar = base->ChainChild;
    if (!bar) return;
    // Wrapped, so the angle keeps its precision over a long level.
    bar->Rot.z = std::fmod(bar->Rot.z + 1.5f * gSecondsPerFrame, kTwoPi);
    RebuildObjectMatrix(bar);
    // The shadow shows fully when the arms stand upright and level, four times a turn, and fades
    // between: full at angle 0, half at 15 degrees, gone from 22.5 to 67.5 degrees.
    if (ObjNode* shadow = bar->ShadowNode) shadow->ColorFilter.a = std::clamp(std::cos(4 * bar->Rot.z), 0.0f, 1.0f);

    ObjNode* player = gPlayerStatus.objNode;
    // The first hit ends the search, so a frame deals one blow at most. For each edge the player
    // is tested before the mounts.
    for (const Edge& e : kEdges) {
        const Point3D a = PlaceEdgePoint(bar, e.x1, e.y1);
        const Point3D b = PlaceEdgePoint(bar, e.x2, e.y2);
        if (player && LineSegmentHitsObject(&a, &b, player)) {
            RotatingBarHitObject(bar, player, gPlayerStatus.ridingObj);
            return;
        }
        if (ObjNode* ride = FindObjectHitByLineSegment(&a, &b, CATEGORY_RIDE_ITEM)) {
            // Hitting the mount he is riding hurts the player too; a mount without him is knocked
            // away alone.
            RotatingBarHitObject(bar, ride == gPlayerStatus.ridingObj ? player : nullptr, ride);
            return;
        }
    }
}

void RotatingBarHitObject(ObjNode* bar, ObjNode* player, ObjNode* creature) {
    const float h = bar->Rot.y;
    // The push depends on the bar's heading, not on which edge hit. At heading 0 it is (1000, 800,
    // -200), sideways in the direction the lowest edge sweeps.
    const Vector3D v = {1000 * std::cos(h) - 200 * std::sin(h), 800, -1000 * std::sin(h) - 200 * std::cos(h)};
    if (player) {
        player->Delta = v;
        PlayerGotHurt(bar, bar->Damage, PLAYER_ANIM_KNOCKED_DOWN);
        PlayEffect3D(EFFECT_SMACK, &player->Coord);
        gPlayerStatus.maxSpeed = 1000;
    }
    if (creature) {
        creature->SpeedXZ = 700;
        // The creature's own move derives its velocity from heading and SpeedXZ, so it is turned
        // to face the push instead of being given a Delta.
        creature->Rot.y = std::atan2(-v.x, -v.z);
    }
}
