// The floating pad: a platform on the water that bobs, bobs hard when landed
// on from a height, and may carry the level's first key.
#include <algorithm>
#include <cmath>

#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "gameplay/items/pows.h"
#include "gameplay/items/terrain_items.h"
#include "world/ripples.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"
#include "world/water.h"

namespace {

constexpr float kPi = 3.1415927f;

float& Phase(ObjNode* pad) { return pad->SpecialF[0]; }
// Amplitude and bob speed rest at 4 and 1. A hard landing raises them, and MoveFloatingPad lets
// them sink back.
float& Amplitude(ObjNode* pad) { return pad->SpecialF[1]; }
float& BobSpeed(ObjNode* pad) { return pad->SpecialF[2]; }
float& RippleTimer(ObjNode* pad) { return pad->SpecialF[3]; }

}  // namespace

bool AddFloatingPad(TerrainItem* item, float x, float z) {
    float y;
    if (!GetWaterHeightAt(x, z, &y)) y = GetTerrainHeightAt(x, z);
    // The two low bits of the random number pick one of the four models 16 to 19.
    ObjNode* pad = MakeItemModel(MODELGROUP_LEVEL, 16 + int(RandomLong() & 3), x, y + 4, z,
                                 2 + 0.4f * RandomFloat01(), RandomFloat01() * 2 * kPi, 86,
                                 STATUS_BIT_TWO_SIDED | STATUS_BIT_CLAMP_UV, MoveFloatingPad);
    if (!pad) return true;
    pad->TerrainItemLink = item;
    pad->CType = CTYPE_PLATFORM | CTYPE_BLOCKSHADOW | CTYPE_MISC | CTYPE_TRIGGER;
    pad->CBits = CBITS_ALLSOLID;
    pad->TouchCallback = DoFloatingPadTrigger;
    MakeCollisionBoxFromBBoxRotated(pad, 1, 1);
    // Carries the box 200 below the pad's coord. The box in the world has to be updated after this
    // change, and only then saved as the old one, so that the first frame compares like with like.
    pad->BoxOffsets[BOX_BOTTOM] = -200;
    UpdateCollisionBoxFromCoord(pad);
    SaveOldCollisionBoxes(pad);
    // The middle of the bob, with the 4 units above the surface already in it.
    pad->HomeCoord = pad->Coord;
    Amplitude(pad) = 4;
    BobSpeed(pad) = 1;
    Phase(pad) = RandomFloat01() * 2 * kPi;
    RippleTimer(pad) = 0;

    // Bit 0 of parm[3] asks for the key.
    if (item->parm[3] & 1) {
        // Pad and key stay whatever the range, so the key is never lost.
        pad->StatusBits |= STATUS_BIT_ALWAYS_ACTIVE;
        const Point3D where = {pad->Coord.x, pad->Coord.y + 30, pad->Coord.z};
        if (ObjNode* key = MakePOW(POW_KIND_KEY1, &where)) {
            key->CType |= CTYPE_TRIGGER;
            // Without a move call the key runs no step of its own; the links tie it to the pad.
            key->MoveCall = nullptr;
            key->StatusBits |= STATUS_BIT_ALWAYS_ACTIVE;
            pad->ChainChild = key;
            key->ChainParent = pad;
        }
    }
    return true;
}

void MoveFloatingPad(ObjNode* pad) {
    if (IsObjectOutOfActiveArea(pad)) {
        DeleteObject(pad);
        return;
    }
    const float dt = gSecondsPerFrame;
    Phase(pad) += BobSpeed(pad) * dt;
    // StoreObjectCoordAndDelta writes the shared move values back to the pad, so both are loaded
    // from it first and only the height is changed.
    gMoveCoord = pad->Coord;
    gMoveDelta = pad->Delta;
    gMoveCoord.y = pad->HomeCoord.y + Amplitude(pad) * std::sin(Phase(pad));
    // Both fall by 2 per second down to their floors: after a hard landing the amplitude needs 3
    // seconds from 10 to 4, the speed 4 seconds from 9 to 1.
    Amplitude(pad) = std::max(4.0f, Amplitude(pad) - 2 * dt);
    BobSpeed(pad) = std::max(1.0f, BobSpeed(pad) - 2 * dt);
    StoreObjectCoordAndDelta(pad);

    if (!(pad->StatusBits & STATUS_BIT_CULLED)) {
        RippleTimer(pad) -= dt;
        if (RippleTimer(pad) <= 0) {
            RippleTimer(pad) = 0.2f + 0.3f * RandomFloat01();
            // A random direction and a distance below 100 spread the ripples round the pad's
            // middle.
            const float a = RandomFloat01() * 2 * kPi, r = RandomFloat01() * 100;
            SpawnRipple(pad->Coord.x + r * std::sin(a), pad->Coord.z + r * std::cos(a), 50 * RandomFloat01(), 100,
                        0.3f);
        }
    }
}

// gMoveDelta is the lander's velocity while its collisions are handled.
bool DoFloatingPadTrigger(ObjNode* pad, ObjNode*, uint16_t sides) {
    // Only a lander coming down on top faster than 150 counts; a gentle step leaves the bob as it
    // is.
    if ((sides & SIDE_BITS_BOTTOM) && gMoveDelta.y < -150) {
        Amplitude(pad) = 10;
        BobSpeed(pad) = 9;
        // The sine is 0 at PI and falls from there, so the pad goes down first under the weight.
        // With a frame of 0.1 seconds the phase grows by 0.9 and the pad is about 7.8 below its
        // middle.
        Phase(pad) = kPi;
    }
    return true;
}
