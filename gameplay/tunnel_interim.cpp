/*
 * Answers a centre-line query with the index itself as z.
 */
#include "gameplay/tunnel_interim.h"

void Interim_GetTunnelSplineCoord(float index, Point3D* out) { *out = {0, 0, index}; }
