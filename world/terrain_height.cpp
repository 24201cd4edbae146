/*
 * Turns a world position into a terrain height by picking the tile under it, then the triangle,
 * then solving that triangle's plane. CalcTileSplitDiagonals decides from gMapYCoords which way
 * each tile is cut, and the height and normal functions read that choice so they agree on the
 * triangles. It must run once the heights are loaded and before CalcTileTriangleNormals, which
 * needs the split grid. Height queries also leave a normal behind in gRecentTerrainNormal.
 */
#include <cmath>

#include "framework/core/alloc_2d_array.h"
#include "world/terrain.h"
#include "world/terrain_internal.h"

// Overwritten by each height query that reaches a triangle, while a query that returns early
// leaves the old value. Copy it before asking for another height.
Vector3D gRecentTerrainNormal = {0, 1, 0};
uint8_t** gTileSplitGrid = nullptr;

namespace {

Vector3D Cross(const Vector3D& a, const Vector3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3D Sub(const Point3D& a, const Point3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The plane through a triangle: its unit normal and the height at (x, z).
float HeightOnTrianglePlane(const Point3D& a, const Point3D& b, const Point3D& c, float x, float z) {
    Vector3D n = Cross(Sub(c, b), Sub(c, a));
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    n = length > 0.0001f ? Vector3D{n.x / length, n.y / length, n.z / length} : Vector3D{0, 0, 0};
    const float d = n.x * c.x + n.y * c.y + n.z * c.z;
    gRecentTerrainNormal = n;
    // The plane equation n.p = d solved for y.
    return (d - n.x * x - n.z * z) / n.y;
}

}  // namespace

bool SuperTileCellAt(float x, float z, int32_t* row, int32_t* col) {
    const float fc = x * gOneOver_TerrainSuperTileUnitSize;
    const float fr = z * gOneOver_TerrainSuperTileUnitSize;
    // Truncation toward zero: anything above -1 lands in cell 0.
    if (!(fc > -1.0f && fc < float(gNumSuperTilesWide) && fr > -1.0f && fr < float(gNumSuperTilesDeep))) return false;
    *col = int32_t(fc);
    *row = int32_t(fr);
    return true;
}

void CalcTileSplitDiagonals() {
    gTileSplitGrid = Alloc_2d_array<uint8_t>(gTerrainTileDepth, gTerrainTileWidth);
    for (int32_t row = 0; row < gTerrainTileDepth; row++) {
        for (int32_t col = 0; col < gTerrainTileWidth; col++) {
            const float a = gMapYCoords[row][col];
            const float b = gMapYCoords[row][col + 1];
            const float c = gMapYCoords[row + 1][col + 1];
            const float d = gMapYCoords[row + 1][col];
            if (a == b && a == c && a == d) {
                gTileSplitGrid[row][col] = 0;
            } else {
                // 1 cuts the tile from b to d, 0 from a to c, following the pair that differs
                // less. Heights a = 0, b = 50, c = 100, d = 50 give 0 <= 100, so the cut runs b to
                // d.
                gTileSplitGrid[row][col] = std::fabs(b - d) <= std::fabs(a - c) ? 1 : 0;
            }
        }
    }
}

float GetTerrainHeightAt(float x, float z) {
    if (!gMapYCoords) return TERRAIN_NO_HEIGHT;
    const float edge = gTerrainPolygonSize;
    const float fc = x * gOneOver_TerrainPolygonSize;
    const float fr = z * gOneOver_TerrainPolygonSize;
    // Less than one tile before the low edges still counts as tile 0: fx or fz is then negative
    // and the plane is extended outward. NaN fails the comparisons and returns 0.
    if (!(fc > -1.0f && fc < float(gTerrainTileWidth) && fr > -1.0f && fr < float(gTerrainTileDepth))) return 0;
    const int32_t col = int32_t(fc);
    const int32_t row = int32_t(fr);

    const float x0 = col * edge, z0 = row * edge;
    const Point3D p0 = {x0, gMapYCoords[row][col], z0};
    const Point3D p1 = {x0 + edge, gMapYCoords[row][col + 1], z0};
    const Point3D p2 = {x0 + edge, gMapYCoords[row + 1][col + 1], z0 + edge};
    const Point3D p3 = {x0, gMapYCoords[row + 1][col], z0 + edge};
    const float fx = x - x0, fz = z - z0;

    if (gTileSplitGrid && gTileSplitGrid[row][col]) {
        // The b to d cut is the line fx + fz = edge, with p0 on the smaller side.
        return fz < edge - fx ? HeightOnTrianglePlane(p0, p1, p3, x, z) : HeightOnTrianglePlane(p1, p2, p3, x, z);
    }
    return fx < fz ? HeightOnTrianglePlane(p0, p2, p3, x, z) : HeightOnTrianglePlane(p0, p1, p2, x, z);
}

void CalcTileTriangleNormals(int32_t row, int32_t col, Vector3D* n1, Vector3D* n2) {
    if (row < 0 || col < 0 || row >= gTerrainTileDepth || col >= gTerrainTileWidth) {
        *n1 = *n2 = {0, 1, 0};
        return;
    }
    const float e = gTerrainPolygonSize;
    // Corners in supertile index order: b, b + 1, b + 9, b + 10.
    const Point3D corner[4] = {
        {0, gMapYCoords[row][col], 0},
        {e, gMapYCoords[row][col + 1], 0},
        {0, gMapYCoords[row + 1][col], e},
        {e, gMapYCoords[row + 1][col + 1], e},
    };
    // Not normalised: a flat tile gives (0, e * e, 0).
    auto normal = [&](int p, int q, int r) { return Cross(Sub(corner[p], corner[r]), Sub(corner[q], corner[r])); };
    if (gTileSplitGrid[row][col]) {
        *n1 = normal(1, 0, 2);
        *n2 = normal(3, 1, 2);
    } else {
        *n1 = normal(2, 3, 0);
        *n2 = normal(3, 1, 0);
    }
}
