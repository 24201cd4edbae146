// The bottle cap that a flea or a roach holds, throws at the player and walks
// to fetch again: the cap in hand on a hand joint, the throw that makes the
// cap the thrower's partner, waiting for it to land, fetching and the pick-up.
#pragma once
#include "engine/engine.h"
#include "framework/objects.h"

enum { CAP_MODE_NORMAL = 0, CAP_MODE_THROWN = 1, CAP_MODE_FETCH = 2 };

// How a kind holds its cap: a global model on a hand joint in a pose of its own.
struct HeldCapDef {
    int model;
    int joint;
    Vector3D rot;    // about x, y, z
    Point3D offset;  // in the joint's space
};

// The holding flag lives in animation-event flag 1, which no animation sets.
inline bool EnemyHoldsCap(const ObjNode* enemy) { return enemy->AnimEventFlags[1] != 0; }

void GiveEnemyHeldCap(ObjNode* enemy, const HeldCapDef& def);
void UpdateEnemyHeldCap(ObjNode* enemy, const HeldCapDef& def);
// Lets go: the holding flag goes; a cap in hand becomes the enemy's partner
// with the given move routine at its hand place, the enemy waits for it
// (CAP_MODE_THROWN), and the cap is returned. Null when the hand was empty.
ObjNode* ReleaseEnemyHeldCap(ObjNode* enemy, ObjNodeCall thrownMove);
// The thrown cap while both still point at each other, else null.
ObjNode* EnemyThrownCap(const ObjNode* enemy);
// Waiting in CAP_MODE_THROWN: back to normal when the cap is gone, off to
// fetch it in `fetchAnim` once it lies on the ground.
void WaitForThrownCap(ObjNode* enemy, int fetchAnim);
// One step toward the thrown cap at `speed` (turn rate 20, gravity); within
// 140 the pick-up animation starts. False, with the mode back to normal,
// when the cap is gone.
bool FetchThrownCap(ObjNode* enemy, float speed, int pickUpAnim);
// The pick-up's grab: the partnered cap goes, a new one is in hand.
void PickUpThrownCap(ObjNode* enemy, const HeldCapDef& def);
// A thrown cap slower than 10 is a harmless solid.
void DisarmSlowCap(ObjNode* cap);
