/*
 * Opens a default view with the effects set up, counts init and play calls, and draws just the
 * objects; point 12.5 of the centre line is (0, 0, 12.5).
 */
#include "gameplay/tunnel/tunnel_interim.h"

#include "engine/render/ogl.h"
#include "engine/view/particles.h"
#include "framework/objects.h"

int gInterimTunnelLevelsInitialised = 0;
int gInterimTunnelLevelsPlayed = 0;

void Interim_GetTunnelSplineCoord(float index, Point3D* out) { *out = {0, 0, index}; }

void Interim_InitTunnelLevel() {
    gInterimTunnelLevelsInitialised++;
    ViewDefinition viewDef;
    OGL_NewViewDef(&viewDef);
    OGL_SetupWindow(&viewDef, &gGameView);
    InitEffects();
}

void Interim_PlayTunnelLevel() { gInterimTunnelLevelsPlayed++; }

void Interim_DrawTunnel() { DrawAllObjects(); }
