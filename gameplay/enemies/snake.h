// The sidewalk's snake: one shared record whose head chases the player inside
// the snake area and whose body is a tube along the trail the head leaves.
// Snake holes release it; a snake that reaches the player swallows him.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;
struct TerrainItem;

constexpr int SNAKE_TRAIL_POINTS = 150;
constexpr int SNAKE_RING_STEP = 5;       // trail points between two rings
constexpr int SNAKE_MAX_RINGS = 30;
constexpr int SNAKE_RING_POINTS = 9;     // the last repeats the first, for the UVs
constexpr float SNAKE_EAT_DISTANCE = 60;

enum { SNAKE_ANIM_CRAWL = 0, SNAKE_ANIM_MOUTH_OPEN = 1, SNAKE_ANIM_SWALLOW = 2 };

struct SnakeRecord {
    bool active;
    Point3D target;  // steered to while not chasing the player
    Point3D head;    // y stays 40 over the terrain
    float heading;
    float trailTimer;
    Point3D trail[SNAKE_TRAIL_POINTS];  // a ring buffer
    int32_t trailIndex;                 // the newest point
    ObjNode* headObj;
    float wanderTimer;
};

extern SnakeRecord gSnake;
// The player is where snakes hunt; set and cleared by his line markers.
extern int32_t gSnakeArea;

void InitSnakes();
bool AddSnakeHole(TerrainItem* item, float x, float z);
void MoveSnakeHole(ObjNode* hole);
void MoveSnake(ObjNode* snake);
void DrawSnake(ObjNode* snake);
// The player's anim routine while swallowed.
void MovePlayer_Eaten(ObjNode* player);

// The body's rings into points and normals (room for SNAKE_MAX_RINGS rings);
// returns the number of rings. Any trail index is taken modulo the trail.
int BuildSnakeRings(const SnakeRecord& snake, Point3D* points, Vector3D* normals);
// The trail point `back` places behind `from`, wrapped into the trail.
int SnakeTrailIndex(int32_t from, int back);

void RegisterSnakeItems();
