// The high-score screen's state and steps, shared with the tests, which drive
// the name entry frame by frame.
#pragma once
#include <cstdint>

#include "frontend/screens/high_scores.h"

struct ObjNode;

extern int16_t gHighScoreRow;  // the new score's row, -1 when it did not place
extern bool gHighScoreShowPhase;
extern float gHighScoreShowTimer;
extern float gHighScoreFade;
extern bool gHighScoresDone;
extern int16_t gHighScoreCursor;  // 0..15
extern float gHighScoreRepeatTimer;
extern float gHighScoreBlink;

// The insertion and the scene round it.
void SetupHighScoresScreen(uint32_t score);
void DrawHighScoresScreen(ObjNode* node);
void MoveHighScoresBackdrop(ObjNode* node);
// One frame of typing into the new row's name.
void NavigateHighScoreNameEntry(char name[HIGH_SCORE_NAME_SIZE]);
