/*
 * Builds and recycles the terrain meshes around a given point. UpdateActiveSuperTiles marks the
 * grid cells near it as active, takes a mesh from gSuperTileList for a textured cell that has none
 * yet, and asks for the items of cells coming into range. ReleaseUndrawnSuperTiles hands back the
 * meshes of cells without the draw flag, and has to run as the area moves or the list runs dry.
 * CreateSuperTileMemoryList comes before all of this, because the meshes point into blocks it
 * allocates. gSuperTileStatusGrid ties cells to meshes: a built cell stores the index of its mesh.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/core/alerts.h"
#include "framework/core/alloc_2d_array.h"
#include "framework/core/guarded_alloc.h"
#include "engine/render/ogl.h"
#include "world/terrain.h"
#include "world/terrain_internal.h"
#include "world/terrain_items.h"

SuperTile gSuperTileList[MAX_SUPERTILES];
// Kept in step with isUsed: down in BuildSuperTileMesh, up in ReleaseUndrawnSuperTiles.
int32_t gNumFreeSuperTiles = 0;
SuperTileStatus** gSuperTileStatusGrid = nullptr;
float** gVertexShadingGrid = nullptr;
bool gSuperTilesDrawAtOnce = false;
MOMaterialObject* gSuperTileTextureObjects[MAX_SUPERTILE_TEXTURES];

namespace {

constexpr int kMaxActiveRange = 9;
// Far from any normal origin, so the first update after a reset counts as a jump.
constexpr int32_t kNoOrigin = -100000;

// The six blocks every supertile mesh is a slice of.
Point3D* gSuperTileCoords = nullptr;
Vector3D* gSuperTileNormals = nullptr;
TexCoord* gSuperTileUVs = nullptr;
ColorRGBA8* gSuperTileColors = nullptr;
MOTriangleIndices* gSuperTileTriangles = nullptr;

int32_t gPreviousOriginRow = kNoOrigin, gPreviousOriginCol = kNoOrigin;
uint8_t gDrawDelayToggle = 0;

Vector3D Cross(const Vector3D& a, const Vector3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Active-area mask: 0 outside, 1 inside, 2 on the rim. Up to range 4 the area
// is the full square; from 5 on its four corner cells are cut.
uint8_t ActiveMask(int r, int i, int j) {
    // A cell is on the rim when one of its eight neighbours is outside, cut corners included. With
    // range 5 the area is 10 by 10: (0, 0) gives 0, (1, 1) gives 2 because it touches that corner,
    // and (2, 2) gives 1.
    const int n = 2 * r;
    auto inside = [&](int a, int b) {
        if (a < 0 || b < 0 || a >= n || b >= n) return false;
        if (r >= 5 && (a == 0 || a == n - 1) && (b == 0 || b == n - 1)) return false;
        return true;
    };
    if (!inside(i, j)) return 0;
    for (int di = -1; di <= 1; di++)
        for (int dj = -1; dj <= 1; dj++)
            if (!inside(i + di, j + dj)) return 2;
    return 1;
}

// Float-to-cell conversion that stays defined for any camera position.
int32_t OriginCell(float v, float range, float edge) {
    // Adding 0.5 before truncating rounds to the nearest cell edge: with edge 100 and range 4, v =
    // 1000 gives 6.5 and so 6, and the 8 cells from 600 to 1400 are centred on v.
    float cell = (v - range * edge) / edge + 0.5f;
    // Written as a negated test so that NaN lands here too; converting NaN or an out-of-range
    // float to int is undefined.
    if (!(cell > -1.0e7f)) cell = -1.0e7f;
    if (cell > 1.0e7f) cell = 1.0e7f;
    return int32_t(cell);
}

}  // namespace

void CreateSuperTileMemoryList() {
    gSuperTileCoords = static_cast<Point3D*>(AllocPtr(int32_t(sizeof(Point3D)) * SUPERTILE_POINTS * MAX_SUPERTILES));
    GAME_ASSERT_MESSAGE(gSuperTileCoords, "gSuperTileCoords");
    gSuperTileNormals = static_cast<Vector3D*>(AllocPtr(int32_t(sizeof(Vector3D)) * SUPERTILE_POINTS * MAX_SUPERTILES));
    GAME_ASSERT_MESSAGE(gSuperTileNormals, "gSuperTileNormals");
    gSuperTileUVs = static_cast<TexCoord*>(AllocPtr(int32_t(sizeof(TexCoord)) * SUPERTILE_POINTS * MAX_SUPERTILES));
    GAME_ASSERT_MESSAGE(gSuperTileUVs, "gSuperTileUVs");
    gSuperTileColors = static_cast<ColorRGBA8*>(AllocPtr(int32_t(sizeof(ColorRGBA8)) * SUPERTILE_POINTS * MAX_SUPERTILES));
    GAME_ASSERT_MESSAGE(gSuperTileColors, "gSuperTileColors");
    gSuperTileTriangles = static_cast<MOTriangleIndices*>(AllocPtr(int32_t(sizeof(MOTriangleIndices)) * SUPERTILE_TRIANGLES * MAX_SUPERTILES));
    GAME_ASSERT_MESSAGE(gSuperTileTriangles, "gSuperTileTriangles");

    // With a bordered texture the 128 inner texels cover the supertile exactly.
    const float scale = gExtraDetail ? 128.0f / 130.0f : 1.0f;
    // With extra detail u and v run from 1/130 to 129/130, leaving out the border texel on each
    // side; otherwise they run from 0 to 1.
    const float inset = gExtraDetail ? 1.0f / 130.0f : 0.0f;
    for (int s = 0; s < MAX_SUPERTILES; s++) {
        SuperTile& tile = gSuperTileList[s];
        tile.isUsed = 0;
        tile.drawDelay = 0;
        MOVertexArrayData& mesh = tile.meshData;
        mesh = MOVertexArrayData{};
        mesh.numMaterials = 0;  // the cell's texture is given when it is drawn
        mesh.numPoints = SUPERTILE_POINTS;
        mesh.numTriangles = SUPERTILE_TRIANGLES;
        mesh.points = gSuperTileCoords + s * SUPERTILE_POINTS;
        mesh.normals = gSuperTileNormals + s * SUPERTILE_POINTS;
        mesh.uvs[0] = gSuperTileUVs + s * SUPERTILE_POINTS;
        mesh.colorsByte = gSuperTileColors + s * SUPERTILE_POINTS;
        mesh.triangles = gSuperTileTriangles + s * SUPERTILE_TRIANGLES;
        for (int j = 0; j <= SUPERTILE_SIZE; j++) {
            for (int c = 0; c <= SUPERTILE_SIZE; c++) {
                // Filled once here, since the layout is the same for all supertiles;
                // BuildSuperTileMesh leaves the UVs alone.
                mesh.uvs[0][j * (SUPERTILE_SIZE + 1) + c] = {float(c) / SUPERTILE_SIZE * scale + inset,
                                                          float(j) / SUPERTILE_SIZE * scale + inset};
            }
        }
    }
    gNumFreeSuperTiles = MAX_SUPERTILES;
}

void FreeSuperTileMemoryList() {
    for (void* block : {static_cast<void*>(gSuperTileCoords), static_cast<void*>(gSuperTileNormals),
                        static_cast<void*>(gSuperTileUVs), static_cast<void*>(gSuperTileColors),
                        static_cast<void*>(gSuperTileTriangles)}) {
        if (block) SafeDisposePtr(block);
    }
    gSuperTileCoords = nullptr;
    gSuperTileNormals = nullptr;
    gSuperTileUVs = nullptr;
    gSuperTileColors = nullptr;
    gSuperTileTriangles = nullptr;
    // Resets the meshes as well, as their pointers lead into the freed blocks.
    for (SuperTile& tile : gSuperTileList) tile = SuperTile{};
    gNumFreeSuperTiles = MAX_SUPERTILES;
}

void AllocSuperTileGrid() {
    gSuperTileStatusGrid = Alloc_2d_array<SuperTileStatus>(gNumSuperTilesDeep, gNumSuperTilesWide);
}

// Makes the next update treat the area as new, so items are requested for all its cells and not
// just the rim.
void ResetSuperTileActiveArea() {
    gPreviousOriginRow = kNoOrigin;
    gPreviousOriginCol = kNoOrigin;
}

void UpdateActiveSuperTiles(float x, float z) {
    if (gNumUniqueSuperTiles <= 0 || !gSuperTileStatusGrid) return;
    const int r = gSuperTileActiveRange;
    GAME_ASSERT(r >= 1 && r <= kMaxActiveRange);

    for (int32_t row = 0; row < gNumSuperTilesDeep; row++)
        for (int32_t col = 0; col < gNumSuperTilesWide; col++) gSuperTileStatusGrid[row][col].active = 0;
    gDrawDelayToggle = 0;

    const float edge = gTerrainSuperTileUnitSize;
    const int32_t row0 = OriginCell(z, float(r), edge);
    const int32_t col0 = OriginCell(x, float(r), edge);
    const bool moved = row0 != gPreviousOriginRow || col0 != gPreviousOriginCol;
    // A step of one cell brings in new cells on the rim alone; a longer one can put them deeper
    // inside, so then all active cells ask for their items.
    const bool jump = std::abs(int64_t(row0) - gPreviousOriginRow) > 1 || std::abs(int64_t(col0) - gPreviousOriginCol) > 1;

    for (int i = 0; i < 2 * r; i++) {
        const int32_t row = row0 + i;
        if (row < 0 || row >= gNumSuperTilesDeep) continue;
        for (int j = 0; j < 2 * r; j++) {
            const int32_t col = col0 + j;
            if (col < 0 || col >= gNumSuperTilesWide) continue;
            const uint8_t m = ActiveMask(r, i, j);
            if (m == 0) continue;
            SuperTileStatus& status = gSuperTileStatusGrid[row][col];
            status.active = 1;
            // Setting the draw flag again is what keeps a built mesh through
            // ReleaseUndrawnSuperTiles. A cell with texture entry -1 gets no mesh but is still
            // active and can still have its items added.
            if (status.flags & SUPERTILE_BUILT) {
                status.flags |= SUPERTILE_DRAW;
            } else if (gSuperTileTextureGrid[row][col] != -1) {
                status.superTileIndex = int16_t(BuildSuperTileMesh(col * SUPERTILE_SIZE, row * SUPERTILE_SIZE));
                status.flags = SUPERTILE_BUILT | SUPERTILE_DRAW;
            }
            if (moved && (jump || m == 2)) AddItemsInSuperTile(row, col);
        }
    }
    gPreviousOriginRow = row0;
    gPreviousOriginCol = col0;
}

int32_t BuildSuperTileMesh(int32_t tileCol, int32_t tileRow) {
    int32_t index = 0;
    while (index < MAX_SUPERTILES && gSuperTileList[index].isUsed) index++;
    if (index == MAX_SUPERTILES) ShowFatalAlert("No Free Supertiles!");
    SuperTile& tile = gSuperTileList[index];
    tile.isUsed = 1;
    gNumFreeSuperTiles--;

    MOVertexArrayData& mesh = tile.meshData;
    const float edge = gTerrainPolygonSize;
    float minY = 1.0e30f, maxY = -1.0e30f;
    for (int j = 0; j <= SUPERTILE_SIZE; j++) {
        for (int c = 0; c <= SUPERTILE_SIZE; c++) {
            const int32_t row = tileRow + j, col = tileCol + c;
            const float y = (row >= gTerrainTileDepth || col >= gTerrainTileWidth) ? 0.0f : gMapYCoords[row][col];
            mesh.points[j * (SUPERTILE_SIZE + 1) + c] = {col * edge, y, row * edge};
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }

    MOTriangleIndices* tri = mesh.triangles;
    for (int i = 0; i < SUPERTILE_SIZE; i++) {
        for (int j = 0; j < SUPERTILE_SIZE; j++) {
            const int32_t row = tileRow + i, col = tileCol + j;
            const int split = (row < gTerrainTileDepth && col < gTerrainTileWidth) ? gTileSplitGrid[row][col] : 0;
            // Two triangles per tile in row order, an order CalcSuperTileNormals relies on when it
            // pairs triangles with tiles.
            std::memcpy(tri, gSuperTileTriangleTable[split][i][j], sizeof(MOTriangleIndices) * 2);
            tri += 2;
        }
    }

    // Has to follow the points and triangles it reads and precede the lighting below, which uses
    // the normals.
    CalcSuperTileNormals(&mesh, tileRow, tileCol);

    const GameView& view = gGameView;
    for (int j = 0; j <= SUPERTILE_SIZE; j++) {
        for (int c = 0; c <= SUPERTILE_SIZE; c++) {
            const int p = j * (SUPERTILE_SIZE + 1) + c;
            const Vector3D& n = mesh.normals[p];
            float value[3] = {view.ambient.r, view.ambient.g, view.ambient.b};
            for (int l = 0; l < std::min<int32_t>(view.numLights, 2); l++) {
                const Vector3D& d = view.lightDirection[l];
                // The direction is negated, so a normal facing against the light's direction is
                // lit; one turned away is held at 0 by the max.
                const float dot = std::clamp(-(n.x * d.x + n.y * d.y + n.z * d.z), -1.0f, 1.0f);
                const float lit = std::max(0.0f, dot);
                value[0] += lit * view.lightColor[l].r;
                value[1] += lit * view.lightColor[l].g;
                value[2] += lit * view.lightColor[l].b;
            }
            const int32_t row = tileRow + j, col = tileCol + c;
            const float shade = gVertexShadingGrid ? gVertexShadingGrid[row][col] : 1.0f;
            // The sum is capped before shading: 1.5 with a shade of 0.5 gives 127, not 191. The
            // result is baked in, so later light changes show once the mesh is rebuilt.
            auto channel = [&](float v) { return uint8_t(std::min(1.0f, v) * shade * 255.0f); };
            mesh.colorsByte[p] = {channel(value[0]), channel(value[1]), channel(value[2]), 255};
        }
    }

    const float x0 = tileCol * edge, z0 = tileRow * edge;
    tile.bBox = {{x0, minY, z0}, {x0 + gTerrainSuperTileUnitSize, maxY, z0 + gTerrainSuperTileUnitSize}, 0};
    mesh.bBox = tile.bBox;
    if (gSuperTilesDrawAtOnce) {
        tile.drawDelay = 0;
    } else {
        // The first mesh built in an update gets 0, the second 1, the third 0, so neighbours in
        // build order differ.
        tile.drawDelay = gDrawDelayToggle;
        gDrawDelayToggle ^= 1;
    }
    return index;
}

void CalcSuperTileNormals(MOVertexArrayData* mesh, int32_t tileRow, int32_t tileCol) {
    Vector3D faceNormals[SUPERTILE_SIZE][SUPERTILE_SIZE][2];
    const MOTriangleIndices* tri = mesh->triangles;
    for (int i = 0; i < SUPERTILE_SIZE; i++) {
        for (int j = 0; j < SUPERTILE_SIZE; j++) {
            for (int t = 0; t < 2; t++, tri++) {
                const Point3D& p = mesh->points[tri->vertexIndices[0]];
                const Point3D& q = mesh->points[tri->vertexIndices[1]];
                const Point3D& r = mesh->points[tri->vertexIndices[2]];
                // Not normalised: the length is twice the triangle's area, so larger triangles
                // weigh more in the sum.
                faceNormals[i][j][t] = Cross({p.x - r.x, p.y - r.y, p.z - r.z}, {q.x - r.x, q.y - r.y, q.z - r.z});
            }
        }
    }
    for (int j = 0; j <= SUPERTILE_SIZE; j++) {
        for (int c = 0; c <= SUPERTILE_SIZE; c++) {
            Vector3D sum = {0, 0, 0};
            // Four tiles meet at a vertex, with two triangles each. For vertex j = 0, c = 2 the
            // tiles in row -1 lie outside this supertile and are worked out separately, while
            // those in row 0 come from faceNormals. Leaving the outside ones out would give a
            // shared edge different normals on its two sides and a visible seam.
            for (int tj = j - 1; tj <= j; tj++) {
                for (int tc = c - 1; tc <= c; tc++) {
                    Vector3D n1, n2;
                    if (tj >= 0 && tc >= 0 && tj < SUPERTILE_SIZE && tc < SUPERTILE_SIZE) {
                        n1 = faceNormals[tj][tc][0];
                        n2 = faceNormals[tj][tc][1];
                    } else {
                        CalcTileTriangleNormals(tileRow + tj, tileCol + tc, &n1, &n2);
                    }
                    sum = {sum.x + n1.x + n2.x, sum.y + n1.y + n2.y, sum.z + n1.z + n2.z};
                }
            }
            Vector3D& out = mesh->normals[j * (SUPERTILE_SIZE + 1) + c];
            if (std::fabs(sum.x) <= 0.0001f && std::fabs(sum.y) <= 0.0001f && std::fabs(sum.z) <= 0.0001f) {
                // Avoids a division by zero; such a vertex gets ambient light alone in
                // BuildSuperTileMesh.
                out = {0, 0, 0};
            } else {
                const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
                out = {sum.x / length, sum.y / length, sum.z / length};
            }
        }
    }
}

// Frees built cells whose draw flag is missing, then clears the flag on the rest, so a cell has to
// be marked again by UpdateActiveSuperTiles before the next call to stay. With keepDrawFlags true
// the marks stand, and the marked cells also survive the next call.
void ReleaseUndrawnSuperTiles(bool keepDrawFlags) {
    if (!gSuperTileStatusGrid) return;
    for (int32_t row = 0; row < gNumSuperTilesDeep; row++) {
        for (int32_t col = 0; col < gNumSuperTilesWide; col++) {
            SuperTileStatus& status = gSuperTileStatusGrid[row][col];
            if ((status.flags & SUPERTILE_BUILT) && !(status.flags & SUPERTILE_DRAW)) {
                gSuperTileList[status.superTileIndex].isUsed = 0;
                gNumFreeSuperTiles++;
                // Drops the built mark along with the slot, or the cell would go on using a mesh
                // that another cell may take.
                status.flags = 0;
            }
            if (!keepDrawFlags) status.flags &= uint8_t(~SUPERTILE_DRAW);
        }
    }
}
