// The rideable creature: the hero jumps on and steers it on the sidewalk; on
// other levels it throws him off at once, and deep water stops it and throws
// him off too. A lost life sends it back to where it was placed.
#pragma once
#include <cstdint>

struct ObjNode;
struct TerrainItem;

constexpr int RIDE_ITEM_MODEL = 15;
constexpr int RIDE_ITEM_PLAYROOM_MODEL = 18;

// Set by a lost life: the creature goes home on its next move.
extern uint8_t gRideItemReset;

// The level-start reset.
void ResetRideItem();
bool AddRideItem(TerrainItem* item, float x, float z);
bool DoRideItemTrigger(ObjNode* creature, ObjNode* mover, uint16_t sides);
void MoveRideItem(ObjNode* creature);
// The rider leaves it, thrown toward the heading angle.
void ThrowOffRideItem(ObjNode* creature, float angle);
// Where the rider sits: the top of its model.
float RideItemSeatHeight(const ObjNode* creature);
void RegisterRideItems();
