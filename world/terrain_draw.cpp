#include <SDL_opengl.h>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "framework/core/prefs.h"
#include "world/terrain.h"

int32_t gNumSuperTilesDrawn = 0;

void DrawTerrainSuperTiles(ObjNode*) {
    gNumSuperTilesDrawn = 0;
    if (!gSuperTileStatusGrid) return;

    OGL_PushState();
    OGL_Disable(GL_NORMALIZE);
    OGL_Disable(GL_BLEND);
    // Opaque supertiles (vertex alpha is always 255) need no alpha test; it
    // stays on for the ones with clear borders at the map's edge.
    const bool alphaTest = OGL_IsEnabled(GL_ALPHA_TEST);
    for (int32_t row = 0; row < gNumSuperTilesDeep; row++) {
        for (int32_t col = 0; col < gNumSuperTilesWide; col++) {
            const SuperTileStatus& status = gSuperTileStatusGrid[row][col];
            const int16_t t = gSuperTileTextureGrid[row][col];
            if (!(status.flags & SUPERTILE_DRAW) || t < 0) continue;
            SuperTile& tile = gSuperTileList[status.superTileIndex];
            if (tile.drawDelay > 0) {
                tile.drawDelay--;
                continue;
            }
            if (!IsBBoxVisible(&tile.bBox, nullptr)) continue;
            // The mesh takes the cell's texture as its one layer.
            tile.meshData.materials[0] = gSuperTileTextureObjects[t];
            tile.meshData.numMaterials = gSuperTileTextureObjects[t] ? 1 : 0;
            if (alphaTest) OGL_SetEnabled(GL_ALPHA_TEST, !MO_MaterialDrawsOpaque(gSuperTileTextureObjects[t]));
            MO_DrawGeometry_VertexArray(&tile.meshData);
            gNumSuperTilesDrawn++;
        }
    }
    if (alphaTest) OGL_Enable(GL_ALPHA_TEST);
    OGL_PopState();

    // Both eye passes of an anaglyph frame draw the same supertiles.
    ReleaseUndrawnSuperTiles(gPrefs.anaglyph != 0 && gAnaglyphPass == 0);
}
