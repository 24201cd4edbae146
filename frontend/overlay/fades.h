// The screen fade: a black pane over the logical space whose opacity follows
// gFadeLevel, driven by the one fade object, and the blocking fade-out that
// ends a level or screen.
#pragma once
#include "engine/render/logical_2d.h"

struct ObjNode;

// 0 black .. 1 fully visible.
extern float gFadeLevel;

// The fade object's Mode.
enum : int { FADE_MODE_OUT = 0, FADE_MODE_IN = 1, FADE_MODE_DONE = 2 };
constexpr int FADE_OBJECT_SLOT = 4000;

// Starts a fade in (from black) or out (to black); speed 1 takes about 0.67 s.
// A fade already under way is retargeted, never doubled.
void MakeFadeEvent(bool fadeIn, float speed);

// Darkens the frozen scene to black in about 0.22 s, drawing each frame with
// the draw hook and calling the update hook (may be null) before each step;
// returns once a black frame has been drawn, with gFadeLevel exactly 0.
void FadeOutScene(void (*drawHook)(), void (*updateHook)());

// A confirm, back, pause or left click this frame, counted only once the
// screen is fully faded in.
bool IsSkipPressed();

// True while the picture is not fully shown (gFadeLevel below 1): installed as
// the input's gScreenPressesHeldBack.
bool IsScreenFaded();

void MoveFadeEvent(ObjNode* theNode);
void DrawFadePane(ObjNode* theNode);
