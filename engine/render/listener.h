// Where the sound effects hear from. It follows every camera placement, so it
// lives beside the camera; the 3D sound effects read it.
#pragma once
#include "engine/engine.h"

extern Point3D gListenerCoord;
extern Vector3D gListenerLook;

// The ear sits 300 units ahead of the camera, looking where it looks.
void SetListener(const Point3D& cameraFrom, const Point3D& cameraTo);
// From the game view's camera, whenever the camera is set or moved.
void SetListenerFromCamera();
