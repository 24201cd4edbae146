// The HUD's pieces and the state they keep across frames, for the HUD's
// files and their tests.
#pragma once

// The edges the HUD hangs from: the logical area, or the whole visible area
// when the HUD is not kept inside the logical area.
struct InfobarAnchors {
    float top, lower, left, right;
};

InfobarAnchors CalcInfobarAnchors();

// Phases of the HUD's animations, carried from level to level.
extern float gInfobarKeyPhase;
extern float gGlideMeterPhase;
extern float gHealthMeterPhase;
// Row fades 0..1: the closet's red clovers (kept across levels), the park's
// fish and receptacle rows (back to 1 at every level start).
extern float gRedCloverRowFade;
extern float gFishRowFade;
extern float gReceptacleRowFade;

constexpr float INFOBAR_DIM = 0.3f;

// The frame time in the frame's first eye pass, else 0: the HUD's phases and
// fades move once a frame however many passes draw it.
float InfobarFrameStep();

void DrawGlideMeter(const InfobarAnchors& a);
void DrawHealthMeter(const InfobarAnchors& a);
void DrawInfobarMap(const InfobarAnchors& a);
void DrawLevelCounters(const InfobarAnchors& a);
void DrawFreedMiceCounter(const InfobarAnchors& a);
