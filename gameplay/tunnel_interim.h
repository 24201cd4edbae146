// Stand-in for the tunnel levels' centre-line query until the tunnel code
// exists: no tunnel is read yet, so the centre line is a straight run along
// +z from the origin, one unit per point. GetTunnelSplineCoord replaces it.
#pragma once

#include "engine/engine.h"

void Interim_GetTunnelSplineCoord(float index, Point3D* out);
