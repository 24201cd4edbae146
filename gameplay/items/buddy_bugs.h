// Buddy bugs: the hero's companions from the buddy-bug POW. Up to ten hover
// round him; the buddy need sends the newest at the nearest target in sight.
#pragma once
#include "engine/engine.h"

struct ObjNode;

enum { BUDDY_MODE_FOLLOW = 0, BUDDY_MODE_ATTACK = 1 };
// What a launched bug looks for and bursts against.
constexpr uint32_t CTYPE_BUDDY_TARGET = 0x800000;

// Nothing when the player already has ten.
void MakeBuddyBug(const Point3D* where);
// Every player frame: sends the newest bug when the buddy need was just pressed.
void LaunchBuddyBug();
void MoveBuddyBug(ObjNode* bug);
void MoveBuddyBug_Follow(ObjNode* bug);
// True when the bug burst or left the active area and is deleted.
bool MoveBuddyBug_Attack(ObjNode* bug);
