// Quest objects with mechanics of their own: the sinking platform on the
// water, the receptacle the ants' loads are delivered into, the puzzle base
// with its three pieces, and the hanging red clovers along a spline.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;
struct SplineItem;
struct TerrainItem;

constexpr int NUM_PUZZLE_PIECES = 3;
// Where each piece fits, from the base's origin (x, z); not turned with the base.
extern const Point2D gPuzzleSlotOffsets[NUM_PUZZLE_PIECES];

bool AddSinkingPlatform(TerrainItem* item, float x, float z);
bool DoSinkingPlatformTrigger(ObjNode* platform, ObjNode* mover, uint16_t sides);
void MoveSinkingPlatform(ObjNode* platform);

bool AddReceptacle(TerrainItem* item, float x, float z);
bool DoReceptacleTrigger(ObjNode* receptacle, ObjNode* mover, uint16_t sides);

// parm[0] 0 makes the base, 1-3 the pieces.
bool AddPuzzlePiece(TerrainItem* item, float x, float z);
void MovePuzzlePiece(ObjNode* piece);

bool PrimeRedCloverHangers(int32_t splineNum, SplineItem* item);
void MoveRedCloverHangerOnSpline(ObjNode* hanger);
bool DoRedCloverTrigger(ObjNode* clover, ObjNode* mover, uint16_t sides);

// Fills the quest objects' entries of the terrain-item and spline-item tables.
void RegisterQuestObjectItems();
