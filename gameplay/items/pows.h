// Power-ups (POWs): their kinds and effects, the POW object from its making
// to its fly-away, the butterfly that carries one and the checkpoint object
// that a chipmunk hands over.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;
struct TerrainItem;

// A POW's kind, in its Special[0].
enum POWKind {
    POW_KIND_HEALTH = 0,
    POW_KIND_GLIDE = 1,
    POW_KIND_MAP = 2,
    POW_KIND_FREE_LIFE = 3,
    POW_KIND_SPEED_RUN = 4,
    POW_KIND_BUDDY_BUG = 5,
    POW_KIND_KEY1 = 6,
    POW_KIND_KEY2 = 7,
    POW_KIND_KEY3 = 8,
    POW_KIND_CLOVER = 9,
    POW_KIND_CLOVER_PIECE_A = 10,
    POW_KIND_CLOVER_PIECE_B = 11,
    POW_KIND_SHIELD = 12,
    NUM_POW_KINDS
};

// Global model of each kind; the buddy bug's entry is never read.
extern const int gPOWModelTable[NUM_POW_KINDS];

// The POW of the kind at the point; null for the buddy bug (made instead) and
// for a kind outside the table.
ObjNode* MakePOW(int kind, const Point3D* where);
void MovePOW(ObjNode* pow);
// The kind's effect on the collector (none may be given: the effects that act
// on him are skipped), then the fly-away. Always true.
bool CollectPOW(ObjNode* pow, ObjNode* collector);
// The fly-away and its sound, without any effect.
void StartCollectEffect(ObjNode* theNode);
void MoveCollectedPOW(ObjNode* theNode);
bool AddPOW(TerrainItem* item, float x, float z);

bool AddButterfly(TerrainItem* item, float x, float z);
bool DoButterflyTrigger(ObjNode* butterfly, ObjNode* mover, uint16_t sides);
void MoveButterfly(ObjNode* butterfly);

ObjNode* MakeCheckpointObject(const Point3D* where);
void MoveCheckpointObject(ObjNode* checkpoint);
void SetPlayerRestartPoint(ObjNode* checkpoint, ObjNode* player);

// Fills the power-ups' entries of the terrain-item table.
void RegisterPOWItems();
