// Stand-ins for what the player calls before the ride, the fish and the
// flying carriers exist. Each is named for the routine that replaces it.
#pragma once
#include <cstdint>

struct ObjNode;

// The anim routine of riding (15) until the ride exists, and the park's case
// of being eaten (held in the fish's mouth), which counts the death down.
void Interim_MovePlayer_Ride(ObjNode* player);
void Interim_HoldPlayerInFishMouth(ObjNode* player);

// The ride's reset.
extern bool gInterimRideItemReset;
