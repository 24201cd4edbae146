/*
 * Turns a camera placement into the position and direction of hearing, kept in two globals that
 * each call overwrites.
 */
#include "engine/render/listener.h"

#include <cmath>

#include "engine/render/ogl.h"

Point3D gListenerCoord = {0, 0, 0};
Vector3D gListenerLook = {0, 0, 1};

void SetListener(const Point3D& cameraFrom, const Point3D& cameraTo) {
    Vector3D look = {cameraTo.x - cameraFrom.x, cameraTo.y - cameraFrom.y, cameraTo.z - cameraFrom.z};
    float length = std::sqrt(look.x * look.x + look.y * look.y + look.z * look.z);
    // A camera on its own target has no direction: look becomes zero instead of being divided by a
    // zero length, and the ear stays at the camera.
    if (std::fabs(look.x) < 0.0001f && std::fabs(look.y) < 0.0001f && std::fabs(look.z) < 0.0001f) {
        look = {0, 0, 0};
    } else {
        look = {look.x / length, look.y / length, look.z / length};
    }
    gListenerLook = look;
    gListenerCoord = {cameraFrom.x + 300 * look.x, cameraFrom.y + 300 * look.y, cameraFrom.z + 300 * look.z};
}

void SetListenerFromCamera() {
    SetListener(gGameView.cameraFrom, gGameView.cameraTo);
}
