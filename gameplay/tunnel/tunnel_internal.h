// The tunnel levels' player, obstacles and loop steps, for their files and
// their tests.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/engine.h"

struct ObjNode;
struct LiveCounts;

// The tunnel hero's anims (skeleton type 1).
enum TunnelPlayerAnim : uint8_t {
    TUNNEL_ANIM_STRAIGHT = 0,
    TUNNEL_ANIM_LEAN_LEFT = 1,
    TUNNEL_ANIM_LEAN_RIGHT = 2,
    TUNNEL_ANIM_HIT = 3,
    TUNNEL_ANIM_FALL_OUT = 4,
};

// Spline points a second.
constexpr float TUNNEL_MIN_SPEED = 70;
constexpr float TUNNEL_MAX_SPEED = 120;
// How far below the centre line the hero rides.
constexpr float TUNNEL_RIDE_DEPTH = 23;
// Past this angle up a side the gutter throws him out.
constexpr float GUTTER_THROW_ANGLE = 1.65f;
constexpr int16_t TUNNEL_PLAYER_SLOT = 200;

extern Point3D gLastSplashRingPoint;
extern float gTunnelWaterScroll;
extern float gTunnelWaterFrame;

// The centre line's height at a fractional index (the last point past the end).
float TunnelCentreHeight(float index);
// The ride speed a frame of dt later, from the slope ahead of the index.
float NextTunnelSpeed(float speed, float index, float dt);

void InitPlayerAtStartOfTunnel();
ObjNode* MakeTunnelPlayer(int32_t index);
void MoveTunnelPlayer(ObjNode* player);
void UpdateTunnelPlayerPosition(ObjNode* player);
void UpdateTunnelPlayerEffects(ObjNode* player);
void StartFallingOutOfGutter(ObjNode* player, bool side);
void MoveTunnelPlayerFallingOut(ObjNode* player);

// Tests the player against the obstacles and pick-ups of the level; true when
// an obstacle hit him.
bool DoTunnelObstacles(ObjNode* player);
void TunnelPlayerGotHit();

// A line an obstacle is tested by, in its model's space.
struct TunnelSegment {
    Point3D from, to;
};
// The segments of the level's obstacle of this model; null for a pick-up or
// anything else.
const std::vector<TunnelSegment>* TunnelObstacleSegments(int32_t level, int32_t type);

// Where a point is across the tube at a fractional index: its angle round
// the tube the way the rider's is measured (0 lowest) and its distance from
// the centre line.
void TunnelCrossSection(const Point3D& p, float index, float* angle, float* radius);
// The ride's part of the counts line: the rider's place and angle and the
// obstacles ahead, each with the angle bins where riding would touch it.
void FillRideCounts(LiveCounts* counts);

// Rings on the water between the last ring and the player's joint; returns how many.
int MakeSplashRings(ObjNode* player, const Point3D& joint);
void MoveSplashRing(ObjNode* ring);

// The loop's end-of-frame steps: the level's end, death, fade and respawn.
// False when the loop is to return.
bool UpdateTunnelLevelState();
