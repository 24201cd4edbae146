/*
 * Turns the fence list into world-space walls and tests movement and sight lines against them.
 * PrimeFenceGeometry validates the list, scales the nubs and derives a direction and normal per
 * section, then calls BuildFenceMeshes, which fills one gFenceMeshes slot and the bounding box for
 * each fence. PushPointOutOfFences and LineSegmentHitsFence read those boxes, nubs and normals, so
 * priming has to come first. Both find crossings in the x/z plane, where a Vector2D's y holds z,
 * and use heights to tell what passes over or under.
 */
#include "world/fences.h"

#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"
#include "world/fences_internal.h"
#include "world/terrain.h"

FenceMeshStorage gFenceMeshes[MAX_FENCES];

namespace {

[[noreturn]] void Fail(int line, const char* condition) { ShowFatalAlert("%s:%d: %s", "PrimeFences", line, condition); }
#define FENCE_CHECK(condition)                       \
    do {                                             \
        if (!(condition)) Fail(__LINE__, #condition); \
    } while (0)

float QuickDistance(float x1, float z1, float x2, float z2) {
    const float dx = std::fabs(x1 - x2), dz = std::fabs(z1 - z2);
    return std::max(dx, dz) + 0.375f * std::min(dx, dz);
}

}  // namespace

// Meant for a freshly read list: the nubs are scaled in place, so a second run would scale them
// again.
void PrimeFenceGeometry() {
    FENCE_CHECK(gNumFences <= MAX_FENCES);
    for (int32_t i = 0; i < gNumFences; i++) {
        Fence* fence = &gFenceList[i];
        const int16_t numNubs = fence->numNubs;
        FENCE_CHECK(fence->type < NUM_FENCE_TYPES);
        const FenceTypeInfo& info = kFenceTypes[fence->type];
        // The sprite groups must be loaded by now, or their counts fail this test.
        FENCE_CHECK(info.spriteNum < gNumSpritesInGroupList[info.spriteGroup]);
        FENCE_CHECK(numNubs != 1);
        FENCE_CHECK(numNubs <= MAX_NUBS_IN_FENCE);
        FENCE_CHECK(numNubs >= 0);

        for (int32_t k = 0; k < numNubs; k++) {
            Point3D& nub = fence->nubList[k];
            nub.x *= gMapToUnitValue;
            nub.z *= gMapToUnitValue;
            // Needs x and z in world units already. The sink puts the wall's foot below the
            // ground; type 9's sink of -650 lifts it 650 above.
            nub.y = GetTerrainHeightAt(nub.x, nub.z) - info.sink;
        }
        const int32_t sections = std::max(numNubs - 1, 0);
        // Asks for at least one element, so a fence without sections still requests a block of
        // nonzero size.
        fence->sectionVectors = static_cast<Vector2D*>(AllocPtr(int32_t(sizeof(Vector2D)) * std::max(sections, 1)));
        FENCE_CHECK(fence->sectionVectors);
        fence->sectionNormals = static_cast<Vector2D*>(AllocPtr(int32_t(sizeof(Vector2D)) * std::max(sections, 1)));
        FENCE_CHECK(fence->sectionNormals);
        for (int32_t j = 0; j < sections; j++) {
            const Vector2D d = {fence->nubList[j + 1].x - fence->nubList[j].x, fence->nubList[j + 1].z - fence->nubList[j].z};
            NormalizeVector2D(&d, &fence->sectionVectors[j]);
            // A quarter turn of the direction: a section along +x, (1, 0), gets the normal (0, 1),
            // toward +z.
            const Vector2D n = {-fence->sectionVectors[j].y, fence->sectionVectors[j].x};
            NormalizeVector2D(&n, &fence->sectionNormals[j]);
        }
    }
    BuildFenceMeshes();
}

void BuildFenceMeshes() {
    for (int32_t i = 0; i < gNumFences; i++) {
        Fence& fence = gFenceList[i];
        const FenceTypeInfo& info = kFenceTypes[fence.type];
        FenceMeshStorage& s = gFenceMeshes[i];
        const int32_t n = fence.numNubs;
        // Two points per nub and two triangles per section: 3 nubs give 6 points and 4 triangles.
        // An empty fence would otherwise get -2 triangles.
        const int32_t numPoints = 2 * n, numTriangles = n > 0 ? 2 * n - 2 : 0;

        float u = 0;
        BoundingBox box = {{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}, 0};
        for (int32_t j = 0; j < n; j++) {
            const Point3D& nub = fence.nubList[j];
            if (j > 0) {
                const Point3D& prev = fence.nubList[j - 1];
                // Dividing by the height keeps the texture's proportions: a wall 600 high and 1500
                // long ends at u = 2.5.
                u += Distance3D(&prev, &nub) / info.height;
            }
            s.points[2 * j] = nub;
            s.points[2 * j + 1] = {nub.x, nub.y + info.height, nub.z};
            s.uvs[2 * j] = {u, 0};
            s.uvs[2 * j + 1] = {u, 1};
            s.colors[2 * j] = s.colors[2 * j + 1] = {255, 255, 255, 255};
            box.min = {std::min(box.min.x, nub.x), std::min(box.min.y, nub.y), std::min(box.min.z, nub.z)};
            box.max = {std::max(box.max.x, nub.x), std::max(box.max.y, nub.y + info.height), std::max(box.max.z, nub.z)};
        }
        for (int32_t k = 0; k + 1 < n; k++) {
            const uint32_t b = uint32_t(2 * k);
            // Even indices are the foot, odd ones the top. The second section has b = 2 and gets
            // {3, 2, 5} and {5, 2, 4}.
            s.triangles[2 * k] = {{b + 1, b, b + 3}};
            s.triangles[2 * k + 1] = {{b + 3, b, b + 2}};
        }
        if (n == 0) box = {{0, 0, 0}, {0, 0, 0}, 1};
        fence.bBox = box;

        MOVertexArrayData& front = s.front;
        front = MOVertexArrayData{};
        MOMaterialObject* material = gSpriteGroupList[info.spriteGroup] && info.spriteNum < gNumSpritesInGroupList[info.spriteGroup]
                                         ? gSpriteGroupList[info.spriteGroup][info.spriteNum].materialObject
                                         : nullptr;
        front.numMaterials = material ? 1 : 0;
        front.materials[0] = material;
        front.numPoints = numPoints;
        front.numTriangles = numTriangles;
        front.points = s.points;
        front.uvs[0] = s.uvs;
        front.colorsByte = s.colors;
        front.triangles = s.triangles;
        front.bBox = box;
        if (!info.lit) continue;

        for (int32_t j = 0; j < n; j++) {
            Vector3D sum = {0, 0, 0};
            // A nub between two sections takes the normalized sum of both normals, so light blends
            // around the corner: (0, 1) and (-1, 0) give about (-0.71, 0.71). End nubs use their
            // one section.
            if (j > 0) sum = {sum.x + fence.sectionNormals[j - 1].x, 0, sum.z + fence.sectionNormals[j - 1].y};
            if (j + 1 < n) sum = {sum.x + fence.sectionNormals[j].x, 0, sum.z + fence.sectionNormals[j].y};
            Vector3D normal;
            NormalizeVector(&sum, &normal);
            s.normals[2 * j] = s.normals[2 * j + 1] = normal;
            s.backNormals[2 * j] = s.backNormals[2 * j + 1] = {-normal.x, -normal.y, -normal.z};
        }
        for (int32_t t = 0; t < numTriangles; t++) {
            s.backTriangles[t] = {{s.triangles[t].vertexIndices[2], s.triangles[t].vertexIndices[1], s.triangles[t].vertexIndices[0]}};
        }
        front.normals = s.normals;
        // The copy shares points, uvs and colours with the front, so a fade written to the colours
        // reaches both sides.
        s.back = front;
        s.back.normals = s.backNormals;
        s.back.triangles = s.backTriangles;
    }
}

bool PushPointOutOfFences(const Point3D* old, Point3D* move, Vector3D* delta, float r, float bottomOffset,
                          float topOffset) {
    bool hit = false;
    for (int32_t f = 0; f < gNumFences; f++) {
        // Also ends the search once an earlier fence has put the object back at old.
        if (old->x == move->x && old->z == move->z) return hit;
        const Fence& fence = gFenceList[f];
        if (fence.type == 2) continue;
        const BoundingBox& b = fence.bBox;
        // A fence is skipped when both ends lie beyond the same side of its box, grown by this
        // margin.
        const float m = r + 20;
        if ((old->x < b.min.x - m && move->x < b.min.x - m) || (old->x > b.max.x + m && move->x > b.max.x + m) ||
            (old->z < b.min.z - m && move->z < b.min.z - m) || (old->z > b.max.z + m && move->z > b.max.z + m)) {
            continue;
        }
        const FenceTypeInfo& info = kFenceTypes[fence.type];
        int pushes = 0;
        for (int32_t j = 0; j + 1 < fence.numNubs; j++) {
            const Point3D& a = fence.nubList[j];
            const Point3D& c = fence.nubList[j + 1];
            if (fence.type == 1) {
                const float top = std::min(GetTerrainHeightAt(a.x, a.z), GetTerrainHeightAt(c.x, c.z)) + info.height;
                if (move->y + bottomOffset >= top) continue;  // jumped over
            } else if (fence.type == 9) {
                // The foot is 650 above the ground at the section's first nub; an object whose top
                // is no higher goes through.
                if (GetTerrainHeightAt(a.x, a.z) - info.sink >= move->y + topOffset) continue;  // passing under
            }

            Vector2D n = fence.sectionNormals[j];
            Vector2D toOld = {old->x - a.x, old->z - a.z}, toOldUnit;
            NormalizeVector2D(&toOld, &toOldUnit);
            // Makes n point to the side old is on, so the push leads back to where the object came
            // from.
            if (CrossProduct2D(&fence.sectionVectors[j], &toOldUnit) < 0) n = {-n.x, -n.y};

            float ix, iz;
            // Traces from old's centre to the moved object's edge that faces the wall. With a wall
            // on z = 0, r = 100, old z = 200 and move z = 50, that edge is at -50, so z becomes 0
            // + 108.
            if (IntersectLineSegments2D(old->x, old->z, move->x - n.x * r, move->z - n.y * r, a.x, a.z, c.x, c.z, &ix, &iz)) {
                move->x = ix + n.x * (r + 8);
                move->z = iz + n.y * (r + 8);
                const Vector2D v = {delta->x, delta->z};
                Vector2D out;
                ReflectVector2D(&v, &n, &out);
                delta->x = out.x * 0.6f;
                delta->z = out.y * 0.6f;
                hit = true;
                // A push can drive the object into a neighbouring section, hence the restart
                // below. The fourth push on one fence gives up, so a tight corner cannot loop
                // forever; type 1 keeps the last pushed position, the others go back to old.
                if (++pushes >= 4) {
                    if (fence.type != 1) {
                        move->x = old->x;
                        move->z = old->z;
                    }
                    break;
                }
                j = -1;  // test this fence's sections again from the first
                continue;
            }
            // Catches contact with a nub that the edge test misses. Going back to old leaves no
            // movement to test, so the search ends here.
            if (QuickDistance(move->x, move->z, a.x, a.z) < r || QuickDistance(move->x, move->z, c.x, c.z) < r) {
                move->x = old->x;
                move->z = old->z;
                const Vector2D v = {delta->x, delta->z};
                Vector2D out;
                ReflectVector2D(&v, &n, &out);
                delta->x = out.x * 0.5f;
                delta->z = out.y * 0.5f;
                return true;
            }
        }
    }
    return hit;
}

// Reports the first crossing in list order, which need not be the nearest to from. A crossing
// above the wall also returns true; outOverTop tells it apart. The out pointers may be null and
// are left untouched when nothing is hit.
bool LineSegmentHitsFence(const Point3D* from, const Point3D* to, Point3D* outPoint, bool* outOverTop,
                          float* outTopHeight) {
    for (int32_t f = 0; f < gNumFences; f++) {
        const Fence& fence = gFenceList[f];
        if (fence.type == 2 || fence.type == 9) continue;
        const BoundingBox& b = fence.bBox;
        if ((from->x < b.min.x && to->x < b.min.x) || (from->x > b.max.x && to->x > b.max.x) ||
            (from->z < b.min.z && to->z < b.min.z) || (from->z > b.max.z && to->z > b.max.z)) {
            continue;
        }
        for (int32_t j = 0; j + 1 < fence.numNubs; j++) {
            const Point3D& a = fence.nubList[j];
            const Point3D& c = fence.nubList[j + 1];
            float ix, iz;
            if (!IntersectLineSegments2D(from->x, from->z, to->x, to->z, a.x, a.z, c.x, c.z, &ix, &iz)) continue;
            if (outPoint || outOverTop || outTopHeight) {
                const float top = GetTerrainHeightAt(ix, iz) + kFenceTypes[fence.type].height;
                const Point2D start = {from->x, from->z}, end = {to->x, to->z}, cross = {ix, iz};
                const float length = Distance2D(&start, &end);
                // Height of the line at the crossing, by the share of x/z distance covered: going
                // from 100 to 300, a quarter of the way gives 150. A path of zero length takes
                // from's height to avoid dividing by zero.
                const float y = length > 0 ? from->y + (to->y - from->y) * (Distance2D(&start, &cross) / length) : from->y;
                if (outPoint) *outPoint = {ix, y, iz};
                if (outOverTop) *outOverTop = y >= top;
                if (outTopHeight) *outTopHeight = top;
            }
            return true;
        }
    }
    return false;
}
