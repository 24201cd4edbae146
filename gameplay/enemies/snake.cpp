// The sidewalk's snake: the holes that release it, the head's chase, the
// trail its body follows, the swallowed player and the tube drawn along the
// trail.
#include "gameplay/enemies/snake.h"

#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/render/sprites.h"
#include "engine/view/camera.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/fish.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

// The one snake that all holes share. Its active flag decides whether it moves, is drawn and
// blocks another release.
SnakeRecord gSnake;
int32_t gSnakeArea = 0;

namespace {

constexpr float kHuntRange = 5000;
constexpr float kHeadHeight = 40;
constexpr float kSpeed = 800;
// Seconds between trail points. At speed 800 they lie about 16 units apart, so rings five points
// apart are about 80 units from each other, and the 150 points cover the last 3 seconds.
constexpr float kTrailPeriod = 0.02f;
constexpr float kMouthOpenRange = 600;
constexpr int kSubSteps = 10;
constexpr float kRingRadius = 40;
constexpr int kMouthJoint = 7;
// Room for the longest possible body: 30 rings of 9 points make 270 points, and 29 gaps of 8 quads
// make 464 triangles.
constexpr int kBodyPoints = SNAKE_MAX_RINGS * SNAKE_RING_POINTS;
constexpr int kBodyTriangles = (SNAKE_MAX_RINGS - 1) * (SNAKE_RING_POINTS - 1) * 2;

// The object whose calls move and draw the snake. The body geometry lives as long as it does.
ObjNode* gSnakeObj = nullptr;
MOVertexArrayObject* gSnakeBody = nullptr;

// A hole's released flag and the snake it let out.
int32_t& HoleReleased(ObjNode* hole) { return hole->Special[0]; }
// Stays -1 until the hole lets a snake out, then holds 0, the number of the single snake.
int32_t& HoleSnakeNum(ObjNode* hole) { return hole->Special[1]; }

// heldBySnake is -1 for a free player and 0 while the snake has him.
bool PlayerHeld() { return gPlayerStatus.heldBySnake != -1; }
// The snake goes for the player only while he is on foot, inside the snake area and not already
// held. The holes use the same test.
bool SnakesHunt() { return !gPlayerStatus.ridingObj && gSnakeArea && !PlayerHeld(); }

// Drops this file's reference and clears the pointer, so a second call does nothing.
void FreeSnakeBody() {
    if (gSnakeBody) MO_DisposeObjectReference(gSnakeBody);
    gSnakeBody = nullptr;
}

// Takes the snake out of play but keeps the body geometry, which the next snake reuses.
void RemoveSnakeHead() {
    if (gSnake.headObj) DeleteObject(gSnake.headObj);
    gSnake.headObj = nullptr;
    gSnake.active = false;
}

// The snake and the player it holds let go of each other when either goes,
// and the body's geometry goes with the snake object.
void ForgetDeletedSnakeLinks(ObjNode* theNode) {
    // Clearing active as well lets another hole release a new snake after the head is gone.
    if (theNode == gSnake.headObj) {
        gSnake.headObj = nullptr;
        gSnake.active = false;
        gPlayerStatus.heldBySnake = -1;
    }
    if (theNode == gPlayerStatus.objNode) gPlayerStatus.heldBySnake = -1;
    if (theNode == gSnakeObj) {
        gSnakeObj = nullptr;
        FreeSnakeBody();
    }
}

// Allocates the tube once at full capacity. The points and normals are filled afresh by DrawSnake,
// while the triangles and texture coordinates are set here for good.
void MakeSnakeBody() {
    FreeSnakeBody();
    MOVertexArrayData data = {};
    data.pointCapacity = kBodyPoints;
    data.triangleCapacity = kBodyTriangles;
    data.points = static_cast<Point3D*>(AllocPtrClear(int32_t(sizeof(Point3D)) * kBodyPoints));
    data.normals = static_cast<Vector3D*>(AllocPtrClear(int32_t(sizeof(Vector3D)) * kBodyPoints));
    data.uvs[0] = static_cast<TexCoord*>(AllocPtrClear(int32_t(sizeof(TexCoord)) * kBodyPoints));
    data.triangles = static_cast<MOTriangleIndices*>(AllocPtrClear(int32_t(sizeof(MOTriangleIndices)) * kBodyTriangles));
    data.bBox.isEmpty = 1;
    // The scene's skin sprite, sphere-mapped; a level without it draws the tube plain.
    // The vertex array takes its own reference to it.
    if (gSpriteGroupList[SPRITE_GROUP_SCENE] && gNumSpritesInGroupList[SPRITE_GROUP_SCENE] > 0) {
        if (MOMaterialObject* skin = gSpriteGroupList[SPRITE_GROUP_SCENE][0].materialObject) {
            data.materials[0] = skin;
            data.numMaterials = 1;
            SetSphereMapInfoOnMaterialObject(data.materials[0], 2, 4);
        }
    }
    gSnakeBody = static_cast<MOVertexArrayObject*>(MO_CreateNewObjectOfType(MO_TYPE_VERTEXARRAY, &data));

    // The rings are joined in the order they are built, so the triangles never change.
    MOTriangleIndices* t = gSnakeBody->objectData.triangles;
    // Two triangles fill the quad between neighbouring points of two rings. For r = 1 and k = 2
    // the corners are 11, 12, 20 and 21, giving (11, 20, 12) and (12, 20, 21). Stopping at k = 7
    // is enough, since the ninth point lies on the first and closes the tube.
    for (int r = 0; r < SNAKE_MAX_RINGS - 1; r++)
        for (int k = 0; k < SNAKE_RING_POINTS - 1; k++) {
            const uint32_t a = uint32_t(r * SNAKE_RING_POINTS + k), b = a + 1;
            const uint32_t c = a + SNAKE_RING_POINTS, d = c + 1;
            *t++ = {{a, c, b}};
            *t++ = {{b, c, d}};
        }
    TexCoord* uv = gSnakeBody->objectData.uvs[0];
    // Around the ring u runs from 0 to 3, a whole number, so a repeating texture meets itself at
    // the seam.
    for (int r = 0; r < SNAKE_MAX_RINGS; r++)
        for (int k = 0; k < SNAKE_RING_POINTS; k++) *uv++ = {0.375f * float(k), 0.5f * float(r)};
}

// Starts the shared snake at the hole, headed straight for the player. The caller must have
// checked that no snake is active, because the record is overwritten.
void ReleaseSnake(ObjNode* hole) {
    SnakeRecord& s = gSnake;
    s.active = true;
    // The target starts at the hole, so a snake that stops hunting before it has caught anyone
    // steers back there.
    s.target = s.head = hole->Coord;
    s.heading = HeadingFromPointToPoint(0, hole->Coord.x, hole->Coord.z, gPlayerStatus.coord.x, gPlayerStatus.coord.z);
    s.trailTimer = 0;
    // With the whole trail piled up at the hole, the body seems to come out of it as new points
    // replace the old ones.
    for (Point3D& p : s.trail) p = hole->Coord;
    s.trailIndex = 0;
    s.wanderTimer = 0;
    // This hole lets out no further snake for as long as its object lives.
    HoleReleased(hole) = 1;
    HoleSnakeNum(hole) = 0;

    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_SNAKEHEAD;
    def.animNum = SNAKE_ANIM_CRAWL;
    def.coord = hole->Coord;
    def.flags = gDistanceFadeStatusBits;
    def.slot = 2998;
    def.rot = s.heading;
    def.scale = 1.5f;
    s.headObj = MakeNewSkeletonBaseData(&def);
    // Without a head object the record goes back to inactive, so nothing is moved or drawn.
    if (!s.headObj) s.active = false;
}

// The goal of this frame: the player while he is hunted, else the wander
// target, which jumps about while the snake carries him off.
void SnakeGoal(float* x, float* z) {
    SnakeRecord& s = gSnake;
    if (SnakesHunt()) {
        *x = gPlayerStatus.coord.x;
        *z = gPlayerStatus.coord.z;
        return;
    }
    if (PlayerHeld()) {
        s.wanderTimer -= gSecondsPerFrame;
        if (s.wanderTimer <= 0) {
            // A new target is picked after 0.3 to 0.8 seconds, up to 4000 units away along x and
            // z, so the snake swerves about with its prey.
            s.wanderTimer = 0.3f + 0.5f * RandomFloat01();
            s.target.x = s.head.x + 4000 * RandomFloatSigned();
            s.target.z = s.head.z + 4000 * RandomFloatSigned();
        }
    }
    *x = s.target.x;
    *z = s.target.z;
}

// Kills the player and puts him at the head at once; from then on MovePlayer_Eaten keeps him in
// the mouth.
void SwallowPlayer(ObjNode* head, ObjNode* player) {
    KillPlayer(DEATH_TYPE_EATEN);
    PlayEffectRumble(EFFECT_SMACK);
    player->Coord = head->Coord;
    player->Rot.y = head->Rot.y;
    RebuildObjectMatrix(player);
    // From here SnakesHunt is false, SnakeGoal wanders and MoveSnake leaves the swallow animation
    // alone.
    gPlayerStatus.heldBySnake = 0;
    gCameraFreezeXZ = gCameraFreezeY = 1;
    MorphToSkeletonAnim(head->Skeleton, SNAKE_ANIM_SWALLOW, 10);
}

}  // namespace

// The remainder of a negative number is negative in C++, so it is lifted by one trail length: one
// back from 0 is -1, which becomes 149. A negative `back` steps forward, and 149 with -1 gives 0.
// The 64-bit subtraction cannot overflow.
int SnakeTrailIndex(int32_t from, int back) {
    const int i = int((int64_t(from) - back) % SNAKE_TRAIL_POINTS);
    return i < 0 ? i + SNAKE_TRAIL_POINTS : i;
}

// Walks from the newest trail point toward older ones and sets one ring at every fifth point,
// turned along the trail. The points come out in world coordinates.
int BuildSnakeRings(const SnakeRecord& snake, Point3D* points, Vector3D* normals) {
    Point3D ringPoints[SNAKE_RING_POINTS];
    Vector3D ringNormals[SNAKE_RING_POINTS];
    for (int k = 0; k < SNAKE_RING_POINTS; k++) {
        // Steps of 45 degrees: k = 8 makes the full circle and lands on k = 0 again, as the
        // texture seam needs.
        const float a = float(k) * PI / 4;
        ringPoints[k] = {std::sin(a) * kRingRadius, 0, std::cos(a) * kRingRadius};
        ringNormals[k] = {std::sin(a), 0, std::cos(a)};
    }

    constexpr Vector3D up = {0, 1, 0};
    float scale = 0.3f;
    int index = SnakeTrailIndex(snake.trailIndex, 0);
    int rings = 0;
    while (rings < SNAKE_MAX_RINGS) {
        const Point3D& at = snake.trail[index];
        // The direction runs from this ring to the place of the next, older one, so the flat
        // ring's axis lies along the trail.
        const Point3D& behind = snake.trail[SnakeTrailIndex(index, SNAKE_RING_STEP)];
        Vector3D dir = {behind.x - at.x, behind.y - at.y, behind.z - at.z};
        // Points still piled up at the hole have no direction: the ring stands upright.
        if (VectorLength3D(&dir) > 0.0001f) NormalizeVector(&dir, &dir);
        else dir = up;

        Matrix4x4 rotate, scaled, m;
        SetMatrixRotateVectorToVector(&rotate, &up, &dir);
        SetMatrixScale(&scaled, scale, scale, scale);
        // Scaled first, then rotated; the translation is written straight into the matrix
        // afterwards, so it is neither scaled nor turned.
        MatrixMultiply(&scaled, &rotate, &m);
        m.value[12] = at.x;
        m.value[13] = at.y;
        m.value[14] = at.z;
        TransformPoints3D(ringPoints, &m, &points[rings * SNAKE_RING_POINTS], SNAKE_RING_POINTS);
        // The normals get the rotation alone, which keeps them at unit length whatever the ring's
        // scale.
        TransformNormals(ringNormals, &rotate, &normals[rings * SNAKE_RING_POINTS], SNAKE_RING_POINTS);
        rings++;

        // The neck: the first ring has scale 0.3, and adding 0.8 is capped at 1, so the second
        // already has full size.
        if (rings <= 4) scale = std::min(1.0f, scale + 0.8f);
        // The tail: ring 21 is still full size, ring 22 has 0.88, and each further one loses 0.12
        // down to 0.04 at ring 29. The next step hits the floor of 0.001 and ends the loop, so 29
        // rings result. The oldest point read is 145 places back, inside the trail of 150.
        if (rings > 20) {
            scale = std::max(0.001f, scale - 0.12f);
            if (scale <= 0.001f) break;
        }
        index = SnakeTrailIndex(index, SNAKE_RING_STEP);
    }
    return rings;
}

void InitSnakes() {
    gSnakeArea = 0;
    gSnake = {};
    gSnake.active = false;
    AddObjectDeletionWatcher(ForgetDeletedSnakeLinks);
    // The geometry is made before the object that draws it; the deletion watcher frees it again
    // along with that object.
    MakeSnakeBody();

    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    def.slot = 2997;
    def.moveCall = MoveSnake;
    def.drawCall = DrawSnake;
    def.scale = 1;
    gSnakeObj = MakeNewObject(&def);
}

bool AddSnakeHole(TerrainItem* item, float x, float z) {
    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    def.coord = {x, GetTerrainHeightAt(x, z), z};
    def.slot = 3000;
    def.moveCall = MoveSnakeHole;
    def.scale = 1;
    ObjNode* hole = MakeNewObject(&def);
    if (!hole) return true;
    hole->TerrainItemLink = item;
    // A random wait of up to 3 seconds keeps neighbouring holes from acting together.
    hole->Timer = 3 * RandomFloat01();
    HoleReleased(hole) = 0;
    HoleSnakeNum(hole) = -1;
    return true;
}

void MoveSnakeHole(ObjNode* hole) {
    if (IsObjectOutOfActiveArea(hole)) {
        DeleteObject(hole);
        return;
    }
    // The wait runs only while the player can be hunted and stands still otherwise.
    if (!SnakesHunt() || HoleReleased(hole)) return;

    hole->Timer -= gSecondsPerFrame;
    if (hole->Timer >= 0) return;
    // The timer is not restarted here, so a hole whose wait is over tests the distance each frame
    // and acts as soon as the player comes within range.
    if (CalcPlayerDistance(&hole->Coord) >= kHuntRange) return;
    // If another hole's snake is out, this hole merely waits up to 4 seconds more before it tries
    // again.
    if (!gSnake.active) ReleaseSnake(hole);
    hole->Timer = 4 * RandomFloat01();
}

// Steers and advances the head, records its trail, then places the head object and decides whether
// the player is caught.
void MoveSnake(ObjNode*) {
    SnakeRecord& s = gSnake;
    if (!s.active) return;

    float goalX, goalZ;
    SnakeGoal(&goalX, &goalZ);

    // Ten small steps per frame keep the curve smooth and the trail evenly spaced: each step can
    // add one point, which suffices for frames of up to 0.2 seconds.
    const float h = gSecondsPerFrame / kSubSteps;
    for (int i = 0; i < kSubSteps; i++) {
        float d = CalcQuickDistance(s.head.x, s.head.z, goalX, goalZ);
        // Avoids a division by zero when the head is exactly on its goal.
        if (d == 0) d = 0.01f;
        // The nearer the goal, the sharper the turn: the rate is 4 from 100 units outward, 8 at 50
        // and 12 from about 33 inward. Without this the snake could circle a near goal.
        const float step = std::clamp(400 / d, 4.0f, 12.0f) * h;
        // The bearing is taken from the trail point before the newest, a little behind the head.
        TurnAngleTowardPoint(&s.heading, &s.trail[SnakeTrailIndex(s.trailIndex, 1)], goalX, goalZ, step);
        s.head.x -= std::sin(s.heading) * kSpeed * h;
        s.head.z -= std::cos(s.heading) * kSpeed * h;
        s.head.y = GetTerrainHeightAt(s.head.x, s.head.z) + kHeadHeight;
        s.trailTimer -= h;
        if (s.trailTimer <= 0) {
            // Adding the period instead of resetting the timer carries the overshoot over, so the
            // spacing does not drift with the frame rate.
            s.trailTimer += kTrailPeriod;
            // Moves one place forward, onto the oldest point, which the new head position then
            // replaces.
            s.trailIndex = SnakeTrailIndex(s.trailIndex, -1);
            s.trail[s.trailIndex] = s.head;
        }
    }

    ObjNode* head = s.headObj;
    if (!head) return;
    head->Rot.y = s.heading;
    head->Coord = s.head;
    RebuildObjectMatrix(head);

    ObjNode* player = gPlayerStatus.objNode;
    if (!player) return;
    const float dx = player->Coord.x - head->Coord.x, dy = player->Coord.y - head->Coord.y,
                dz = player->Coord.z - head->Coord.z;
    const float e = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The animation test keeps a player who is already being eaten from being swallowed again.
    if (e < SNAKE_EAT_DISTANCE && player->Skeleton->animNum != PLAYER_ANIM_EATEN) SwallowPlayer(head, player);
    // While the player is held, the swallow animation must not be replaced by the crawl or the
    // open mouth.
    if (gPlayerStatus.heldBySnake == 0) return;
    const int anim = e < kMouthOpenRange ? SNAKE_ANIM_MOUTH_OPEN : SNAKE_ANIM_CRAWL;
    // Morphing only on a change lets the animation run on instead of restarting it each frame.
    if (head->Skeleton->animNum != anim) MorphToSkeletonAnim(head->Skeleton, anim, 4);
}

void DrawSnake(ObjNode*) {
    SnakeRecord& s = gSnake;
    if (!s.active || !gSnakeBody) return;

    MOVertexArrayData& body = gSnakeBody->objectData;
    const int rings = BuildSnakeRings(s, body.points, body.normals);
    // The counts follow the rings really built: 29 rings give 261 points and 448 triangles, below
    // the allocated capacity.
    body.numPoints = rings * SNAKE_RING_POINTS;
    body.numTriangles = (rings - 1) * (SNAKE_RING_POINTS - 1) * 2;
    CalcBBoxOfPoints(body.points, body.numPoints, &body.bBox);

    // No matrix is passed because the points are already in world space.
    if (IsBBoxVisible(&body.bBox, nullptr)) {
        gDrawTransparency = 1;
        OGL_PushState();
        OGL_EnableLighting();
        // With culling off, both sides of the open-ended tube are drawn.
        OGL_Disable(GL_CULL_FACE);
        MO_DrawGeometry_VertexArray(&body);
        OGL_PopState();
    } else if (gPlayerStatus.ridingObj || !gSnakeArea) {
        // Out of sight and no longer hunting: it goes back into the ground.
        RemoveSnakeHead();
    }
}

// Shared by both eaters: in the park the fish holds the player, elsewhere the snake. If the
// snake's head is gone the player stays where he is, but the death countdown still runs.
void MovePlayer_Eaten(ObjNode* player) {
    if (gCurrentLevel == LEVEL_NUM_PARK) {
        HoldPlayerInFishMouth(player);
        return;
    }
    if (ObjNode* head = gSnake.headObj) {
        // The mouth joint is read anew each frame, so the player follows both the head's path and
        // its animation.
        FindCoordOfJoint(head, kMouthJoint, &gMoveCoord);
        gPlayerStatus.coord = gMoveCoord;
        player->Rot.y = head->Rot.y;
        StoreObjectCoordAndDelta(player);
    }
    CountDownPlayerDeath();
}

void RegisterSnakeItems() { gTerrainItemAddRoutines[TERRAIN_ITEM_SNAKE_HOLE] = AddSnakeHole; }
