// Places on the tunnel's centre line by fractional point index, and the
// checks a loaded tunnel must pass before a level rides it.
#pragma once
#include <cstdint>

#include "engine/engine.h"

// The point the ride starts and restarts from after a lost life.
constexpr int32_t TUNNEL_RESTART_POINT = 200;

// Linear between point floor(index) and the next (the last point when there
// is none). The index is held within the line; an empty line gives the origin.
void GetTunnelSplineCoord(float index, Point3D* out);
// The unit direction from point floor(index) to the next; at the last point
// the direction of the segment before it.
void GetTunnelSplineDirection(float index, Vector3D* out);

// Fatal, naming the file, unless the loaded tunnel runs on past its restart
// point and every item's type is a model of the `numModels` the level's model
// group holds.
void CheckTunnelForLevel(const char* colonPath, int32_t numModels);
