// Every placed, moved or drawn thing is an ObjNode: one record in a pool of
// 2500 (the heap past that), on one list kept in slot order. The move pass
// runs each object's routine; deletions wait in a queue until the pass ends.
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "framework/objects/collision.h"

struct MOGroupObject;
struct MOMatrixObject;
struct MOSpriteObject;
struct SkeletonObjectData;
struct TerrainItem;
struct SplineItem;
struct Pool;

enum ObjectGenre : uint8_t {
    SKELETON_GENRE = 0,
    DISPLAY_GROUP_GENRE = 1,
    SPRITE_GENRE = 2,
    CUSTOM_GENRE = 3,
    EVENT_GENRE = 4,
    TEXTMESH_GENRE = 5,
    QUADMESH_GENRE = 6,
};

enum : uint32_t {
    STATUS_BIT_ON_GROUND = 0x1,
    STATUS_BIT_CLAMP_UV = 0x2,
    STATUS_BIT_NO_CULL = 0x4,
    STATUS_BIT_NO_COLLISION = 0x8,
    STATUS_BIT_NO_MOVE = 0x10,
    STATUS_BIT_ALWAYS_ACTIVE = 0x20,
    STATUS_BIT_HIDDEN = 0x40,
    STATUS_BIT_TWO_SIDED = 0x80,
    STATUS_BIT_IN_WATER = 0x100,
    STATUS_BIT_ROT_XZY = 0x200,
    STATUS_BIT_CULLED = 0x400,
    STATUS_BIT_ADDITIVE = 0x800,
    STATUS_BIT_ROT_YZX = 0x1000,
    STATUS_BIT_NO_LIGHTING = 0x2000,
    STATUS_BIT_FORCE_CULL_TEST = 0x4000,
    STATUS_BIT_OPAQUE_TEXELS_ONLY = 0x8000,
    STATUS_BIT_NO_DEPTH_TEST = 0x20000,
    STATUS_BIT_NO_DEPTH_WRITE = 0x40000,
    STATUS_BIT_NO_FOG = 0x80000,
    STATUS_BIT_DISTANCE_FADE = 0x100000,
    STATUS_BIT_DETACHED = 0x200000,
    STATUS_BIT_ON_SPLINE = 0x400000,
    STATUS_BIT_SPLINE_REVERSE = 0x800000,
    STATUS_BIT_MOVE_IN_PAUSE = 0x1000000,
    STATUS_BIT_FACE_CAMERA = 0x2000000,
    STATUS_BIT_EXPLICIT_MATRIX = 0x4000000,
    STATUS_BIT_TEXTURE_OFFSET = 0x8000000,
    STATUS_BIT_ROT_ZXY = 0x10000000,
};

// CType of a deleted node.
constexpr uint32_t INVALID_NODE_FLAG = 0xDEADBEEF;

constexpr int MAX_OBJECTS = 2500;
constexpr int OBJ_DEL_Q_SIZE = 200;
constexpr int MAX_COLLISION_BOXES = 8;
constexpr int MAX_FLAGS_IN_OBJNODE = 5;
constexpr int MAX_NODE_SPARKLES = 20;

struct ObjNode;
using ObjNodeCall = void (*)(ObjNode* theNode);
using TouchCall = bool (*)(ObjNode* target, ObjNode* mover, uint16_t sides);
using DropCall = void (*)(ObjNode* player, ObjNode* theNode);
using KickCall = void (*)(ObjNode* kicker, ObjNode* theNode);
using HurtCall = bool (*)(ObjNode* theNode, float damage);

struct ObjNode {
    ObjNode* PrevNode;
    ObjNode* NextNode;
    ObjNode* ChainChild;
    ObjNode* ChainParent;
    ObjNode* ShadowNode;
    ObjNode* PlatformNode;

    int16_t Slot;
    uint8_t Genre;
    int32_t Type;
    int32_t Group;
    int32_t Kind;
    int32_t Mode;
    int32_t Category;
    uint32_t StatusBits;

    ObjNodeCall MoveCall;
    ObjNodeCall SplineMoveCall;
    ObjNodeCall CustomDraw;

    Point3D Coord, OldCoord, HomeCoord;
    Vector3D Delta;
    Vector3D DeltaRot;
    Vector3D Rot;
    Vector3D Scale;
    Vector2D AccelVector;
    float Speed;
    float SpeedXZ;
    float FadeRate;
    Vector3D TargetOffset;

    uint32_t CType;
    uint32_t CBits;
    uint8_t NumCollisionBoxes;
    CollisionBox CollisionBoxes[MAX_COLLISION_BOXES];
    float BoxOffsets[6];  // left, right, front, back, top, bottom
    float Radius;

    ObjNode* TouchedNode;
    TouchCall TouchCallback;
    DropCall DropCallback;
    KickCall KickCallback;
    HurtCall HurtCallback;

    Vector3D HoldOffset;
    Vector3D HoldRot;

    uint8_t AnimEventFlags[MAX_FLAGS_IN_OBJNODE];
    int32_t Special[2];
    float SpecialF[6];
    ObjNode* PartnerNode;
    float Timer;
    float Health;
    float Damage;

    Matrix4x4 ExplicitMatrix;
    Matrix4x4 BaseTransformMatrix;
    MOMatrixObject* BaseTransformObject;
    MOGroupObject* BaseGroup;
    BoundingBox BBox;

    SkeletonObjectData* Skeleton;

    TerrainItem* TerrainItemLink;
    SplineItem* SplineItemLink;
    uint8_t SplineNum;
    float SplinePlacement;
    int16_t SplineObjectIndex;

    ColorRGBA ColorFilter;
    TexCoord TextureOffset;

    int16_t EffectChannel;
    int32_t ParticleGroup;
    uint32_t ParticleMagic;
    float ParticleTimer;
    int16_t Sparkles[MAX_NODE_SPARKLES];

    MOSpriteObject* SpriteObject;

    int32_t PoolIndex;
};

// Box offsets by name.
enum { BOX_LEFT = 0, BOX_RIGHT, BOX_FRONT, BOX_BACK, BOX_TOP, BOX_BOTTOM };

struct NewObjectDefinition {
    uint8_t genre;
    uint8_t group;
    uint8_t type;
    uint8_t animNum;
    Point3D coord;
    uint32_t flags;
    int16_t slot;
    ObjNodeCall moveCall;
    ObjNodeCall drawCall;
    float rot;
    float scale;
};

extern NewObjectDefinition gNewObjectDefinition;

extern ObjNode* gFirstNodePtr;
extern Pool* gObjectPool;
extern int32_t gNumObjectNodes;
extern int32_t gNumObjsInDeleteQueue;
extern ObjNode* gCurrentNode;
extern ObjNode* gNextNode;
extern Point3D gMoveCoord;
extern Vector3D gMoveDelta;
extern bool gGamePaused;
// Changes with every move pass and every flush of the delete queue; a touch
// routine runs once per contact while it stands still.
extern uint32_t gCollisionFrame;

// The level's distance fade, set by the level set-up; a start of 0 means none.
extern float gAutoFadeStartDist;
extern float gAutoFadeEndDist;
extern uint32_t gDistanceFadeStatusBits;

void InitObjectManager();
void DisposeObjectManager();

// What the units above do for a deleted object, installed when they start:
// the effects free its sparkles; the world frees its terrain item and spline
// place, and forgets every spline object when all objects go.
extern void (*gDeleteSparkleRoutine)(int16_t sparkle);
extern void (*gObjectWorldLinksRoutine)(ObjNode* theNode);
extern void (*gClearWorldObjectsRoutine)();

ObjNode* MakeNewObject(NewObjectDefinition* newObjDef);
ObjNode* MakeNewDisplayGroupObject(NewObjectDefinition* newObjDef);
ObjNode* MakeCustomDrawObject(int16_t slot, ObjNodeCall drawCall, ObjNodeCall moveCall);
void CreateBaseGroup(ObjNode* theNode);
// Drops the node's references to its group and transform; safe when it has none.
void DisposeBaseGroup(ObjNode* theNode);
void AddGeometryToObjectGroup(ObjNode* theNode, void* geometry);

void DeleteObject(ObjNode* theNode);
// Owners that keep links to objects outside the object records (the player's
// held, pushed and ridden objects, the enemies' partners) register a routine
// that forgets a node as it is deleted, so no link outlives its object.
constexpr int MAX_DELETION_WATCHERS = 8;
using ObjectDeletedCall = void (*)(ObjNode* theNode);
void AddObjectDeletionWatcher(ObjectDeletedCall call);
void DeleteAllObjects();
void FlushObjectDeleteQueue();

void UnlinkObjectFromList(ObjNode* theNode, bool withChain);
void LinkObjectIntoList(ObjNode* theNode, bool withChain);

void MoveObjects();
void FetchObjectCoordAndDelta(ObjNode* theNode);

void DrawAllObjects();

ObjNode* FindNearestCTypeInSight(const Point3D* where, uint32_t cType, bool needsClearLine);
