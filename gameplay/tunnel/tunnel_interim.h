// Stand-ins for the tunnel levels until the tunnel code exists. Each is named
// for the routine that replaces it.
#pragma once

#include "engine/engine.h"

// GetTunnelSplineCoord: no tunnel is read yet, so the centre line is a
// straight run along +z from the origin, one unit per point.
void Interim_GetTunnelSplineCoord(float index, Point3D* out);

// InitTunnelLevel: an empty black view and the effect pools, no tunnel.
void Interim_InitTunnelLevel();
// PlayTunnelLevel: there is nothing to ride yet, so the level counts as
// finished at once.
void Interim_PlayTunnelLevel();
// DrawTunnel: only the objects (the fade pane among them).
void Interim_DrawTunnel();
// How often the level loop took the tunnel path, for the tests.
extern int gInterimTunnelLevelsInitialised;
extern int gInterimTunnelLevelsPlayed;
