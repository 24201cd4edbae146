// The bonus screen's tally and state, shared with the tests.
#pragma once
#include <cstdint>

struct ObjNode;

constexpr uint32_t BONUS_LEVEL_DONE_POINTS = 15000;
constexpr uint32_t BONUS_CLOVER_POINTS = 175;
constexpr uint32_t BONUS_WHOLE_A_POINTS = 20000;
constexpr uint32_t BONUS_WHOLE_B_POINTS = 250000;
constexpr uint32_t BONUS_MOUSE_POINTS = 425;

enum BonusItem : int { BONUS_ITEM_NONE = -1, BONUS_ITEM_CLOVER = 0, BONUS_ITEM_WHOLE_A = 1, BONUS_ITEM_WHOLE_B = 2 };

extern ObjNode* gBonusPlayer;
extern int32_t gBonusWholeCloversB;
extern float gBonusPanelFade;
extern float gBonusPromptFade;
extern float gBonusPromptPulse;
extern uint8_t gBonusSaveChoice;  // 1 yes, 0 no

// Pieces into wholes: four pieces A make a whole A (the rest are lost); four
// pieces B make a whole B, and pieces B are used up only when one came of it.
void ConvertCloverPieces();
// Takes the next item of the tally (a clover, else a whole A, else a whole B),
// adds its points to the score and returns it; BONUS_ITEM_NONE when none is left.
int TakeBonusItem();

void SetupBonusScreen();
void TallyCloverBonus();
void DrawBonusOverlay();
void MoveBonusDecoration(ObjNode* node);
void MoveBonusMouse(ObjNode* node);
void MoveBonusPlayerTurn(ObjNode* node);
void MoveBonusCloverIcon(ObjNode* node);
