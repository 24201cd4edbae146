// The end screens of a run of levels: the lose screen after a game over or a
// quit, the win screen after the last level.
#pragma once

struct ObjNode;

// 25 s at most; any skip ends it.
void DoLoseScreen();
// At least 9 s and at most 30 s.
void DoWinScreen();

void SetupLoseScreen();
void MoveLoseScreenSprite(ObjNode* node);
void MoveLoseScreenBee(ObjNode* node);
void MoveLoseScreenDecoration(ObjNode* node);
void SetupWinScreen();
void MoveWinScreenPlayer(ObjNode* node);
void EmitWinScreenConfetti(ObjNode* node);
void MoveWinScreenSprite(ObjNode* node);
