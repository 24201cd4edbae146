// Terrain item 54: on the park level the park frog, which hops about and
// lashes its tongue at the player; elsewhere (the balsa level) the frog,
// which sits until the plane comes near and then leaps at it. They share one
// kind, its count and its cap.
#pragma once
#include <cstdint>

struct ObjNode;
struct TerrainItem;

enum {
    FROG_ANIM_SIT = 0,
    FROG_ANIM_JUMP = 1,
    FROG_ANIM_DESCEND = 2,
    FROG_ANIM_FALL = 3,
    PARK_FROG_ANIM_JUMP = 4,
    PARK_FROG_ANIM_FALL = 5,
    PARK_FROG_ANIM_HIT = 6,
    PARK_FROG_ANIM_TONGUE = 7,
    PARK_FROG_ANIM_DEAD = 8,
};

ObjNode* MakeFrog(float x, float z, int anim);
ObjNode* MakeParkFrog(float x, float z, int anim);
bool AddFrog(TerrainItem* item, float x, float z);
bool AddParkFrog(TerrainItem* item, float x, float z);
void MoveFrog(ObjNode* frog);
void MoveParkFrog(ObjNode* frog);
// Whether the tongue, straight ahead or 18 degrees to either side, reaches the player.
bool ParkFrogTongueHitsPlayer(ObjNode* frog);

void RegisterFrogItems();
