/*
 * Builds the water surfaces from the level's patch outlines, answers height queries about them and
 * raises or resets their level. PrimeWaterPatches converts the outlines to world units, fixes each
 * base height and then has MakeWaterGeometry derive triangles, boxes and texture coordinates.
 * Queries look only at the bounding boxes, so a point inside a box but outside the outline still
 * counts as water. Level changes therefore have to update both the mesh points and the top of the
 * box.
 */
#include "world/water.h"

#include <algorithm>

#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "world/terrain.h"

float gWaterBaseHeights[MAX_WATER];
BoundingBox gWaterBBoxes[MAX_WATER];
WaterMesh gWaterMeshStorage[MAX_WATER];
void (*gWaterHeldAtCapCallback)() = nullptr;

const WaterTypeInfo kWaterTypes[NUM_WATER_TYPES] = {
    {6, 0.5f, false, {{0.05f, 0.07f}, {-0.03f, -0.06f}}},
    {7, 0.6f, false, {{0.03f, 0.04f}, {-0.02f, -0.03f}}},
    {8, 0.5f, true, {{0.06f, 0.08f}, {-0.04f, -0.06f}}},
};

namespace {

constexpr float kFixedHeights[2] = {400, 0};

[[noreturn]] void Fail(const char* function, int line, const char* condition) {
    ShowFatalAlert("%s:%d: %s", function, line, condition);
}
#define WATER_CHECK(function, condition) \
    do {                                 \
        if (!(condition)) Fail(function, __LINE__, #condition); \
    } while (0)

bool BoxHolds(const BoundingBox& b, float x, float z) {
    return x >= b.min.x && x <= b.max.x && z >= b.min.z && z <= b.max.z;
}

}  // namespace

// Scales gWaterList in place, so it must run just once per loaded list; a second run would scale
// the outlines again. The terrain heights must be loaded first, for patches that take their level
// from the ground.
void PrimeWaterPatches() {
    WATER_CHECK("PrimeTerrainWater", gNumWaterPatches <= MAX_WATER);
    for (int32_t i = 0; i < gNumWaterPatches; i++) {
        WaterPatch& patch = gWaterList[i];
        int16_t numNubs = patch.numNubs;
        WATER_CHECK("PrimeTerrainWater", numNubs != 1);
        WATER_CHECK("PrimeTerrainWater", numNubs <= MAX_NUBS_IN_WATER);
        WATER_CHECK("PrimeTerrainWater", patch.type < NUM_WATER_TYPES);
        // An outline closed by repeating its first point loses the repeat: the triangle fan wraps
        // around by itself, and the extra point would add an empty triangle and skew the centre.
        if (numNubs > 1 && patch.nubs[numNubs - 1].x == patch.nubs[0].x && patch.nubs[numNubs - 1].y == patch.nubs[0].y) {
            numNubs--;
        }
        patch.numNubs = numNubs;
        for (int32_t k = 0; k < numNubs; k++) {
            patch.nubs[k].x *= gMapToUnitValue;
            patch.nubs[k].y *= gMapToUnitValue;
        }

        float surface;
        if (patch.flags & WATER_FLAG_FIXED_HEIGHT) {
            WATER_CHECK("PrimeTerrainWater", patch.height >= 0 && patch.height < 2);
            surface = kFixedHeights[patch.height];
        } else {
            // Scaled before the height query, which expects world units.
            patch.hotSpotX *= gMapToUnitValue;
            patch.hotSpotZ *= gMapToUnitValue;
            const float lift = gCurrentLevel == LEVEL_NUM_GARBAGE ? 10.0f : gCurrentLevel == LEVEL_NUM_PARK ? 325.0f : 75.0f;
            surface = GetTerrainHeightAt(patch.hotSpotX, patch.hotSpotZ) + lift;
        }
        gWaterBaseHeights[i] = surface;

        WaterMesh& mesh = gWaterMeshStorage[i];
        mesh.numPoints = numNubs + 1;
        float cx = 0, cz = 0;
        for (int32_t k = 0; k < numNubs; k++) {
            mesh.points[k] = {patch.nubs[k].x, surface, patch.nubs[k].y};
            cx += patch.nubs[k].x;
            cz += patch.nubs[k].y;
        }
        // The average of the outline points goes in the extra last slot and serves as the hub of
        // the fan.
        if (numNubs > 0) mesh.points[numNubs] = {cx / numNubs, surface, cz / numNubs};
    }
    MakeWaterGeometry();
}

void MakeWaterGeometry() {
    for (int32_t i = 0; i < gNumWaterPatches; i++) {
        const int32_t numNubs = gWaterList[i].numNubs;
        WATER_CHECK("MakeWaterGeometry", numNubs >= 3);
        const int32_t n = numNubs;
        WaterMesh& mesh = gWaterMeshStorage[i];
        mesh.numTriangles = n;
        for (int32_t j = 0; j < n; j++) {
            // Each triangle joins the hub, at index n, to one outline edge. With n = 4 the last
            // one is (4, 0, 3), the modulo closing the ring.
            mesh.triangles[j * 3] = uint32_t(n);
            mesh.triangles[j * 3 + 1] = uint32_t((j + 1) % n);
            mesh.triangles[j * 3 + 2] = uint32_t(j);
        }
        BoundingBox& box = gWaterBBoxes[i];
        box = {mesh.points[0], mesh.points[0], 0};
        // The hub is left out because an average cannot lie outside the range of the outline
        // points.
        for (int32_t k = 1; k < n; k++) {
            const Point3D& p = mesh.points[k];
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
        }
        for (int32_t k = 0; k <= n; k++) {
            const Point3D& p = mesh.points[k];
            // Derived from world x and z alone, so raising the water does not invalidate them. The
            // first layer repeats every 500 units, the second about every 667.
            mesh.uvs[0][k] = {p.x * 0.002f, p.z * 0.002f};
            mesh.uvs[1][k] = {p.x * 0.0015f, p.z * 0.0015f};
        }
    }
}

// Where boxes overlap, the first patch in the list decides. Box edges count as inside here, unlike
// in IsPointOverWater.
bool GetWaterHeightAt(float x, float z, float* y) {
    for (int32_t i = 0; i < gNumWaterPatches; i++) {
        if (BoxHolds(gWaterBBoxes[i], x, z)) {
            *y = gWaterBBoxes[i].max.y;
            return true;
        }
    }
    *y = 0;
    return false;
}

bool IsPointOverWater(float x, float z) {
    for (int32_t i = 0; i < gNumWaterPatches; i++) {
        const BoundingBox& b = gWaterBBoxes[i];
        if (x > b.min.x && x < b.max.x && z > b.min.z && z < b.max.z) return true;
    }
    return false;
}

int32_t FindWaterPatchUnder(float x, float y, float z) {
    for (int32_t i = 0; i < gNumWaterPatches; i++) {
        // The point has to be at or below the surface; a patch whose surface is lower is skipped
        // and the search goes on.
        if (BoxHolds(gWaterBBoxes[i], x, z) && gWaterBBoxes[i].max.y >= y) return i;
    }
    return -1;
}

void RaiseWaterLevel() {
    for (int32_t i = 0; i < gNumWaterPatches; i++) {
        WaterMesh& mesh = gWaterMeshStorage[i];
        const float cap = gWaterBaseHeights[i] + WATER_RISE_LIMIT;
        float y = cap;
        for (int32_t k = 0; k < mesh.numPoints; k++) {
            // Rises 3 units per second, so a frame of 0.02 seconds adds 0.06.
            y = mesh.points[k].y + 3.0f * gSecondsPerFrame;
            if (y >= cap) {
                y = cap;
                // Runs for each point at the cap on each call, so a patch with four outline points
                // triggers it five times; the callback has to tolerate repeats.
                if (gWaterHeldAtCapCallback) gWaterHeldAtCapCallback();
            }
            mesh.points[k].y = y;
        }
        // The points of a patch share one height, so the last one computed stands for the whole
        // surface.
        gWaterBBoxes[i].max.y = y;
    }
}

// Returns to the heights recorded by PrimeWaterPatches, undoing any rise without rebuilding the
// geometry.
void ResetWaterLevel() {
    for (int32_t i = 0; i < gNumWaterPatches; i++) {
        WaterMesh& mesh = gWaterMeshStorage[i];
        for (int32_t k = 0; k < mesh.numPoints; k++) mesh.points[k].y = gWaterBaseHeights[i];
        gWaterBBoxes[i].max.y = gWaterBaseHeights[i];
    }
}
