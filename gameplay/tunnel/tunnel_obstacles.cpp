// The tunnels' obstacles and pick-ups: each kind is a fixed set of line
// segments in its model's space, tested against the player's box.
#include <algorithm>
#include <vector>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/view/shards.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/input.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/pows.h"
#include "gameplay/player/player.h"
#include "gameplay/tunnel/tunnel_internal.h"

namespace {

using Segment = TunnelSegment;

// Nail and Leaf leave the obstacle in place, Sludge shatters and deletes it, and HealthPickUp
// gives health without counting as a hit.
enum class OnHit { Nail, Sludge, HealthPickUp, Leaf };

// Level and type together are the key, since both levels number their models from 0. The pick-up's
// effect of -1 is not played, because TestObstacle returns before the sound call.
struct ObstacleKind {
    int32_t level;
    int32_t type;  // the level model
    OnHit onHit;
    int effect;
    std::vector<Segment> segments;
};

// The nail ring's 16 segments zigzag across it through nine points of its rim.
std::vector<Segment> NailRing() {
    // Each pair is y and z, while x swaps between -20 and 20. The first loop starts with (-20,
    // -40, 24) to (20, -20, 35) and the second with (20, -40, 24) to (-20, -20, 35), so the two
    // cross over every span. No segment joins the last point to the first, which leaves the ring
    // open at y -40.
    const float rim[9][2] = {{-40, 24}, {-20, 35}, {0, 45}, {25, 30}, {40, 0}, {25, -30}, {0, -40}, {-20, -35}, {-40, -24}};
    std::vector<Segment> s;
    for (int i = 0; i < 8; i++) s.push_back({{-20, rim[i][0], rim[i][1]}, {20, rim[i + 1][0], rim[i + 1][1]}});
    for (int i = 0; i < 8; i++) s.push_back({{20, rim[i][0], rim[i][1]}, {-20, rim[i + 1][0], rim[i + 1][1]}});
    return s;
}

const std::vector<ObstacleKind>& ObstacleKinds() {
    // Built on the first call and constant afterwards, so the pointers that FindKind and
    // TunnelObstacleSegments hand out stay valid.
    static const std::vector<ObstacleKind> kinds = {
        {LEVEL_NUM_PLUMBING, 0, OnHit::Nail, EFFECT_HITNAIL,
         {{{0, -19, 0}, {-3.4f, 20.2f, 0}}, {{0, -19, 0}, {3.4f, 20.2f, 0}}, {{0, -19, 0}, {0, 20.2f, -3.4f}},
          {{0, -19, 0}, {0, 20.2f, 3.4f}}}},
        {LEVEL_NUM_PLUMBING, 1, OnHit::Sludge, EFFECT_HITSLUDGE,
         {{{-8.2f, 0, 0}, {8.4f, 0, 0}}, {{0, 0, -8.6f}, {0, 0, 8.4f}}, {{0, 7, 0}, {0, -6, 0}},
          {{-6, 5.2f, -6.6f}, {6.4f, -5.2f, 6.4f}}, {{-6, -5.2f, -6.6f}, {6.4f, 5.2f, 6.4f}},
          {{-6, -5, 6.4f}, {6.6f, -5, -5}}, {{-6, 5, 6.4f}, {6.6f, 5, -5}}}},
        {LEVEL_NUM_PLUMBING, 2, OnHit::HealthPickUp, -1,
         {{{-18, 17.5f, -19}, {10, -14, 19}}, {{-18, 17.5f, 19}, {10, -14, -19}}}},
        {LEVEL_NUM_PLUMBING, 3, OnHit::Nail, EFFECT_HITNAIL, NailRing()},
        {LEVEL_NUM_GUTTER, 0, OnHit::Sludge, EFFECT_HITPINECONE,
         {{{-20, 0, 0}, {20, 0, 0}}, {{0, 0, -20}, {0, 0, 20}}, {{0, 23, 0}, {0, -23, 0}},
          {{-13, 13, -13}, {13, -13, 13}}, {{-13, 13, 13}, {13, 13, -13}}}},
        {LEVEL_NUM_GUTTER, 1, OnHit::Leaf, EFFECT_HITLEAF,
         {{{-30, 5, 0}, {30, 5, 0}}, {{-30, -5, 0}, {30, -5, 0}}, {{0, 0, 23}, {0, 0, -23}},
          {{-20, 0, 20}, {20, 0, -20}}, {{-20, 0, -20}, {20, 0, 20}}}},
    };
    return kinds;
}

const ObstacleKind* FindKind(int32_t level, int32_t type) {
    for (const ObstacleKind& k : ObstacleKinds())
        if (k.level == level && k.type == type) return &k;
    return nullptr;
}

// The obstacle's matrix carries its place, turn and scale into the test, so it must be rebuilt
// whenever one of them changes.
bool SegmentHits(const Segment& s, const ObjNode* obstacle, const ObjNode* player) {
    Point3D from, to;
    TransformPoint3D(&s.from, &obstacle->BaseTransformMatrix, &from);
    TransformPoint3D(&s.to, &obstacle->BaseTransformMatrix, &to);
    return LineSegmentHitsObject(&from, &to, player);
}

// True when the obstacle hit the player and the test ends for this frame.
bool TestObstacle(ObjNode* obstacle, const ObstacleKind& kind, ObjNode* player) {
    if (kind.onHit == OnHit::HealthPickUp) {
        // MakeTunnelItems gives its objects no MoveCall, so a pick-up that has one is no longer
        // waiting to be collected.
        if (obstacle->MoveCall) return false;
        bool collected = false;
        for (const Segment& s : kind.segments) {
            if (!SegmentHits(s, obstacle, player)) continue;
            // Each segment that touches adds 0.2: from 0.5, one gives 0.7 and both give 0.9, with
            // 1 as the cap.
            gPlayerStatus.health = std::min(1.0f, gPlayerStatus.health + 0.2f);
            collected = true;
        }
        if (collected) StartCollectEffect(obstacle);
        // A pick-up does not end the scan, so an obstacle can still hit him in the same frame.
        return false;
    }
    for (const Segment& s : kind.segments) {
        if (!SegmentHits(s, obstacle, player)) continue;
        PlayEffect_Parms3D(kind.effect, &obstacle->Coord, NORMAL_CHANNEL_RATE, kind.onHit == OnHit::Nail ? 0.5f : 1);
        TunnelPlayerGotHit();
        if (kind.onHit == OnHit::Sludge) {
            ExplodeGeometry(obstacle, 40, SHARD_FLAG_FROMCENTER, 1, 2);
            // Deleting comes last because the sound and the shards still read the obstacle. The
            // true returned below also stops DoTunnelObstacles from stepping on through the
            // deleted node.
            DeleteObject(obstacle);
        }
        return true;
    }
    return false;
}

}  // namespace

const std::vector<TunnelSegment>* TunnelObstacleSegments(int32_t level, int32_t type) {
    const ObstacleKind* kind = FindKind(level, type);
    return kind && kind->onHit != OnHit::HealthPickUp ? &kind->segments : nullptr;
}

bool DoTunnelObstacles(ObjNode* player) {
    // Pick-ups are passed over too while he is invincible.
    if (gPlayerStatus.invincibilityTimer > 0) return false;
    // The scan ends at the first slot of 3000 or above, so it depends on the list being in slot
    // order.
    for (ObjNode* node = gFirstNodePtr; node && node->Slot < 3000; node = node->NextNode) {
        if (node->CType == INVALID_NODE_FLAG || (node->StatusBits & STATUS_BIT_CULLED)) continue;
        if (node->Genre != DISPLAY_GROUP_GENRE || node->Group != MODELGROUP_LEVEL) continue;
        const ObstacleKind* kind = FindKind(gCurrentLevel, node->Type);
        if (kind && TestObstacle(node, *kind, player)) return true;
    }
    return false;
}

void TunnelPlayerGotHit() {
    PlayerStatus& p = gPlayerStatus;
    // At a speed of 100 he drops to 40, and NextTunnelSpeed then needs about 0.43 seconds to bring
    // him back to 70.
    p.tunnelSpeed *= 0.4f;
    // UpdateTunnelPlayerEffects counts this down; until it runs out DoTunnelObstacles tests
    // nothing, so one obstacle cannot hit him on successive frames.
    p.invincibilityTimer = 2.5f;
    if (p.objNode && p.objNode->Skeleton) MorphToSkeletonAnim(p.objNode->Skeleton, TUNNEL_ANIM_HIT, 10);
    PlayerLoseHealth(0.2f, DEATH_TYPE_TUNNEL);
    PlayEffectRumble(EFFECT_SMACK);
}
