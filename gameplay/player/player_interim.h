// Stand-ins for what the player calls before the actions, damage and lives,
// the buddy bugs, the carryables, the snake, the ride, the plane, the flying
// carrier and the vacuum exist. Each is named for the routine that replaces it.
#pragma once
#include <cstdint>

struct ObjNode;

constexpr int DEATH_TYPE_WATER = 1;

// Actions, damage and lives: the action controls, hurting and health loss,
// the eyes' blinking and the shield.
void Interim_DoPlayerActionControls(ObjNode* player);
void Interim_PlayerGotHurt(ObjNode* attacker, float damage, int hurtAnim);
// True when the loss killed him.
bool Interim_PlayerLoseHealth(float amount, int deathType);
void Interim_UpdatePlayerEyes(ObjNode* player);
void Interim_UpdatePlayerShield(ObjNode* player);
// The anim routines of actions, hurting and dying: each keeps the player
// still on the terrain floor until the real one comes.
void Interim_MovePlayer_Action(ObjNode* player);

// Buddy bugs, carryables, the plane of the balsa level.
void Interim_LaunchBuddyBug(ObjNode* player);
void Interim_UpdatePlayerHeldObject(ObjNode* player);
void Interim_MakePlayerPlane(ObjNode* player);

// The snake's area on the sidewalk, the enemy carrying the player off and
// the vacuum pulling him in.
extern int32_t gInterimSnakeArea;
extern ObjNode* gInterimPlayerCarrier;
extern ObjNode* gInterimVacuumObject;
