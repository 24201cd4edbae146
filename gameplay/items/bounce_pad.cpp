// The bounce pad: a falling lander is thrown high and may glide; its top
// wobbles after each bounce.
#include <algorithm>
#include <cmath>

#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "gameplay/items/devices.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

namespace {

// The pad is two chained objects: a base that carries the mover and a top that carries the
// collision box and the touch callback. DoBouncePadTrigger throws the lander and starts the wobble
// by filling the top's scratch fields; MoveBouncePad then plays it out by swapping the top between
// two models and scaling its height.
constexpr int kBaseModel = 7;
constexpr int kUpModel = 8;
constexpr int kDownModel = 9;

// The top's wobble, in its scratch fields.
float& Amplitude(ObjNode* top) { return top->SpecialF[0]; }
float& Phase(ObjNode* top) { return top->SpecialF[1]; }
float& WobbleSpeed(ObjNode* top) { return top->SpecialF[2]; }

}  // namespace

bool AddBouncePad(TerrainItem* item, float x, float z) {
    // The down model has the highest index of the three, so this one test covers them all.
    if (gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL] <= kDownModel) return true;
    const float y = GetHighestSurfaceAtXZ(x, z, CTYPE_PLATFORM | CTYPE_TERRAIN | CTYPE_MISC);
    ObjNode* base = MakeItemModel(MODELGROUP_LEVEL, kBaseModel, x, y, z, 0.8f, 0, 2998, gDistanceFadeStatusBits,
                                  MoveBouncePad);
    if (!base) return true;
    ObjNode* top = MakeItemModel(MODELGROUP_LEVEL, kUpModel, x, y + 100, z, 0.8f, 0, 2999,
                                 gDistanceFadeStatusBits | STATUS_BIT_TWO_SIDED, nullptr);
    if (!top) {
        DeleteObject(base);
        return true;
    }
    top->TerrainItemLink = item;
    top->ColorFilter.r = top->ColorFilter.g = top->ColorFilter.b = 1.3f;
    top->CType = 0x800D0;
    top->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBox(top, 1, 1);
    top->TouchCallback = DoBouncePadTrigger;
    Amplitude(top) = 0;
    Phase(top) = 0;
    WobbleSpeed(top) = 0;
    base->ChainChild = top;
    top->ChainParent = base;
    return true;
}

bool DoBouncePadTrigger(ObjNode* top, ObjNode* mover, uint16_t sides) {
    // Only a mover going down that touches with its bottom is thrown; a side touch or a rising one
    // leaves its motion as it was.
    if (gMoveDelta.y >= 0 || !(sides & SIDE_BITS_BOTTOM)) return true;
    gMoveDelta.y = 2500;
    // Lifts the mover until its box rests on the pad: a top at 150 and a bottom offset of -40 give
    // 190.
    gMoveCoord.y = top->CollisionBoxes[0].top - mover->BoxOffsets[BOX_BOTTOM];
    Amplitude(top) = 1.5f;
    Phase(top) = 0;
    WobbleSpeed(top) = 8;
    MakePlayerJump(mover, true);
    gPlayerStatus.canGlide = 1;
    gPlayerStatus.glideRequested = 0;
    return false;
}

void MoveBouncePad(ObjNode* base) {
    if (IsObjectOutOfActiveArea(base)) {
        DeleteObject(base);
        return;
    }
    ObjNode* top = base->ChainChild;
    if (!top) return;
    const float dt = gSecondsPerFrame;
    // From 1.5 the wobble lasts about 4.3 s.
    Amplitude(top) = std::max(0.0f, Amplitude(top) - 0.35f * dt);
    if (Amplitude(top) > 0) {
        // The wobble quickens as it fades, from 8 to about 29 radians a second.
        WobbleSpeed(top) += 5 * dt;
        Phase(top) += WobbleSpeed(top) * dt;
    }
    // The sign picks the model and the size its height: 1.2 shows the up model at 1.2, -1.2 the
    // down model at 1.2. At rest it is 0, which leaves the up model almost flat but not at a scale
    // of zero.
    const float c = std::sin(Phase(top)) * Amplitude(top);
    int model = kUpModel;
    float scaleY = 0.0001f;
    if (c > 0) {
        scaleY = c;
    } else if (c < 0) {
        model = kDownModel;
        scaleY = -c;
    }
    if (top->Type != model) {
        top->Type = model;
        ResetDisplayGroupObject(top);
    }
    top->Scale.y = scaleY;
    RebuildObjectMatrix(top);
}
