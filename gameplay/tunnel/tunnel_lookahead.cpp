// What the rider sees ahead, for the counts line: each near obstacle's place
// along the line and the angles round the tube where its lines cross his
// riding depth.
#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/render/tunnel_file.h"
#include "engine/render/tunnel_spline.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/live_counts.h"
#include "framework/objects/player_status.h"
#include "gameplay/tunnel/tunnel_internal.h"

namespace {

constexpr float kPi = 3.14159265f;
// As far as the pipe's fog lets him see, in spline points.
constexpr int kAheadPoints = 250;
constexpr int kSamplesPerSegment = 16;

float Dot(const Vector3D& a, const Vector3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The part of v across the line of unit direction d.
Vector3D Across(const Vector3D& v, const Vector3D& d) {
    const float along = Dot(v, d);
    return {v.x - d.x * along, v.y - d.y * along, v.z - d.z * along};
}

// The spline point nearest the obstacle, searched from where the rider is.
int NearestPoint(const Point3D& p, int from, int to) {
    int best = -1;
    float bestGap = 1e30f;
    for (int i = std::max(0, from); i <= to && i < gNumTunnelSplinePoints; i++) {
        const Point3D& c = gTunnelSplinePoints[i].point;
        const float gap = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) + (p.z - c.z) * (p.z - c.z);
        if (gap < bestGap) {
            bestGap = gap;
            best = i;
        }
    }
    return best;
}

int AngleBin(float angle) {
    const int bin = int(std::floor((angle + kPi) / (2 * kPi) * kRideAngleBins));
    return ((bin % kRideAngleBins) + kRideAngleBins) % kRideAngleBins;
}

// The bins where the rider, `reach` wide either way of his place, would touch
// one of the obstacle's lines.
uint32_t BlockedBins(const ObjNode* obstacle, const std::vector<TunnelSegment>& segments, float index, float reach) {
    const float spread = reach / TUNNEL_RIDE_DEPTH;
    uint32_t bins = 0;
    for (const TunnelSegment& s : segments) {
        Point3D from, to;
        TransformPoint3D(&s.from, &obstacle->BaseTransformMatrix, &from);
        TransformPoint3D(&s.to, &obstacle->BaseTransformMatrix, &to);
        for (int k = 0; k <= kSamplesPerSegment; k++) {
            const float t = float(k) / kSamplesPerSegment;
            const Point3D p = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
            float angle, radius;
            TunnelCrossSection(p, index, &angle, &radius);
            if (std::fabs(radius - TUNNEL_RIDE_DEPTH) > reach) continue;
            for (int b = AngleBin(angle - spread), last = AngleBin(angle + spread);; b = (b + 1) % kRideAngleBins) {
                bins |= 1u << b;
                if (b == last) break;
            }
        }
    }
    return bins;
}

}  // namespace

void TunnelCrossSection(const Point3D& p, float index, float* angle, float* radius) {
    Point3D centre;
    Vector3D d;
    GetTunnelSplineCoord(index, &centre);
    GetTunnelSplineDirection(index, &d);
    // The rider's own measure: straight down turned about the line.
    Matrix4x4 quarter;
    SetMatrixRotateAboutAxis(&quarter, &d, kPi / 2);
    const Point3D down = {0, -1, 0};
    Point3D turned;
    TransformPoint3D(&down, &quarter, &turned);
    const Vector3D zero = Across({0, -1, 0}, d), side = Across({turned.x, turned.y, turned.z}, d);
    const Vector3D v = Across({p.x - centre.x, p.y - centre.y, p.z - centre.z}, d);
    *angle = std::atan2(Dot(v, side), Dot(v, zero));
    *radius = std::sqrt(Dot(v, v));
}

void FillRideCounts(LiveCounts* counts) {
    const PlayerStatus& p = gPlayerStatus;
    if (!IsTunnelLevel(gCurrentLevel) || !gTunnelSplinePoints || gNumTunnelSplinePoints <= 1 || !p.objNode) return;
    counts->ride = p.tunnelIndex;
    counts->ridePoints = gNumTunnelSplinePoints;
    counts->rideAngle = p.tunnelAngle;
    counts->rideSpin = p.tunnelAngleSpeed;
    counts->numAhead = 0;

    // His reach across the tube: the farthest corner of his box from his
    // place, seen along the line (the box is square to the world, not to
    // the line, and not centred on his place).
    const CollisionBox& box = p.objNode->CollisionBoxes[0];
    const Point3D& at = p.objNode->Coord;
    float reach = 0;
    for (int corner = 0; corner < 8; corner++) {
        const Vector3D v = {(corner & 1 ? box.right : box.left) - at.x, (corner & 2 ? box.top : box.bottom) - at.y,
                            (corner & 4 ? box.front : box.back) - at.z};
        const Vector3D c = Across(v, p.tunnelDirection);
        reach = std::max(reach, std::sqrt(Dot(c, c)));
    }

    const int here = int(p.tunnelIndex);
    LiveCounts::Ahead found[64];
    int numFound = 0;
    for (ObjNode* node = gFirstNodePtr; node && node->Slot < 3000; node = node->NextNode) {
        if (node->CType == INVALID_NODE_FLAG || node->Genre != DISPLAY_GROUP_GENRE || node->Group != MODELGROUP_LEVEL)
            continue;
        const std::vector<TunnelSegment>* segments = TunnelObstacleSegments(gCurrentLevel, node->Type);
        if (!segments) continue;
        const int point = NearestPoint(node->Coord, here - 5, here + kAheadPoints);
        if (point < 0 || point <= here - 5 || point >= here + kAheadPoints || numFound == 64) continue;
        found[numFound++] = {float(point) - p.tunnelIndex, BlockedBins(node, *segments, float(point), reach)};
    }
    std::sort(found, found + numFound,
              [](const LiveCounts::Ahead& a, const LiveCounts::Ahead& b) { return a.distance < b.distance; });
    counts->numAhead = std::min(numFound, kMaxRideAhead);
    std::copy(found, found + counts->numAhead, counts->ahead);
}
