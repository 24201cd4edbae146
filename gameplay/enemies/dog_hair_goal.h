// The dog-hair level's goal: every flea and every tick of the level killed.
// Both the ground's items and the splines' count, since both make enemies
// that raise the kill counts.
#pragma once
#include <cstdint>

struct ObjNode;

// Items of a type on the level's ground and on its splines.
int32_t CountEnemyItemsOfType(uint16_t type);
// The level set-up's counts (numFleas, numTicks), with no kills yet.
void CountFleaItems();
void CountTickItems();
// A flea or a tick killed on any level; on the dog-hair level the last of
// both finishes it in 4 s.
void NoteFleaKilled();
void NoteTickKilled(const ObjNode* tick);
