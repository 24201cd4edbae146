// The follow camera of the terrain levels, the tunnel ride camera, the Balsa
// overhead view, the sun's lens flare and the sideways eye offset of the
// anaglyph passes. It places gGameView's camera through OGL_UpdateCameraFromTo.
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "engine/render/ogl.h"

struct ObjNode;

struct CameraSettings {
    float distance;         // horizontal distance of the ideal position from the player
    float lookHeight;       // look-at point above the player's feet
    float heightCap;        // most the camera rises above the feet for distance
    float heightFactor;     // rise per unit of distance beyond 75
    float minAboveTerrain;  // least height above the terrain under the camera
    float xzEaseRate;       // per second
    float heightEaseRate;   // per second
    float lookEaseRate;     // per second
    uint8_t mode;           // view chosen by the player, 0-3
    float climbHeight;      // height of the Balsa overhead view
};

extern CameraSettings gCameraSettings;
extern uint8_t gCameraFreezeXZ;
extern uint8_t gCameraFreezeY;
extern float gCameraAngle;
extern Point3D gCameraLastFrom;
extern Point3D gCameraLastTo;
extern uint8_t gDrawLensFlare;
extern Vector3D gSunLightDirection;

// Slot of the lens-flare object: after the scene's objects.
constexpr int16_t LENS_FLARE_SLOT = 3660;

void InitCamera();
void InitTunnelCamera();
void ResetCameraSettings();
void UpdateCamera();
void MoveCamera();


void DrawLensFlare(ObjNode* theNode);
// The flare's fade (0..1) and the last depth-read result, for the tests.
float GetLensFlareBrightness();
bool IsLensFlareOccluded();
// Full brightness, not occluded: the state a level starts in.
void ResetLensFlare();
