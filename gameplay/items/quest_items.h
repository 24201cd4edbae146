// The snail quests' objects that need no more than the carry protocol: the
// scarecrow and its piece, the marble and the bowling pins, and the berries.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;
struct TerrainItem;

// Scarecrow (terrain item 11): parm[0] 0 the scarecrow, else its piece.
bool AddScarecrow(TerrainItem* item, float x, float z);
void DropScarecrowPiece(ObjNode* carrier, ObjNode* piece);
void MoveScarecrowPiece(ObjNode* piece);

// Marble (terrain item 15) and the ten pins (16).
constexpr int NUM_BOWLING_PINS = 10;
// A pin's Mode.
enum { BOWLING_PIN_STANDING = 0, BOWLING_PIN_KNOCKED = 1 };
// The pins' places before the item's turn: rows one to four, 80 apart.
extern const Vector2D gBowlingPinTable[NUM_BOWLING_PINS];

bool AddMarble(TerrainItem* item, float x, float z);
void DropMarble(ObjNode* carrier, ObjNode* marble);
void KickMarble(ObjNode* kicker, ObjNode* marble);
void MoveMarble(ObjNode* marble);
// Knocks every standing pin in the collision list of the marble's move.
void MarbleHitsPins(ObjNode* marble);
bool AddBowlingPins(TerrainItem* item, float x, float z);
void MoveKnockedPin(ObjNode* pin);

// Berries (terrain item 26).
bool AddBerry(TerrainItem* item, float x, float z);
void MoveBerry(ObjNode* berry);
void MoveSquishedBerry(ObjNode* berry);
