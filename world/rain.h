// The rain shower: streaks falling down the screen and splashes growing on
// the ground ahead of the camera, fading in and out.
#pragma once
#include <cstdint>

#include "framework/core/pool.h"

struct ObjNode;

constexpr int MAX_RAIN_SCREEN_DROPS = 100;
constexpr int MAX_RAIN_GROUND_DROPS = 40;

enum : uint8_t { RAIN_STATE_OFF, RAIN_STATE_FADE_IN, RAIN_STATE_ON, RAIN_STATE_FADE_OUT };

struct RainScreenDrop {
    float x, y;  // logical 2D space
    float speed;
    float size;
};

struct RainGroundDrop {
    float x, y, z;
    float alpha;
    float scale;
};

extern Pool* gRainScreenDropPool;
extern Pool* gRainGroundDropPool;
extern RainScreenDrop gRainScreenDrops[MAX_RAIN_SCREEN_DROPS];
extern RainGroundDrop gRainGroundDrops[MAX_RAIN_GROUND_DROPS];
extern uint8_t gRainState;
extern float gRainIntensity;

void InitRain();
void DisposeRain();
void StartRainEffect();
void StopRainEffect();
void MoveRain(ObjNode* theNode);
void DrawRainDrops(ObjNode* theNode);
