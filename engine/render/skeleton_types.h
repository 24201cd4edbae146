// Skeleton types: one loaded definition per type (bones, keyframes, events,
// the reference model split into unique points and normals), the per-object
// animation record and keyframe animation with morphing. What works on
// skeleton objects is framework/objects/skeleton.h.
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "engine/render/metaobjects.h"
#include "toolbox/types.h"

// The values index gSkeletonTypeDefs and the name table in skeleton_file.cpp, so both orders must
// agree. The three SKIP types must stay first, because SkeletonModelName picks their shared model
// by comparing with SKELETON_TYPE_SKIP_TITLE.
enum SkeletonType {
    SKELETON_TYPE_SKIP_EXPLORE = 0,
    SKELETON_TYPE_SKIP_TUNNEL,
    SKELETON_TYPE_SKIP_TITLE,
    SKELETON_TYPE_SNAIL,
    SKELETON_TYPE_GNOME,
    SKELETON_TYPE_HOUSEFLY,
    SKELETON_TYPE_EVILPLANT,
    SKELETON_TYPE_CHIPMUNK,
    SKELETON_TYPE_SNAKEHEAD,
    SKELETON_TYPE_BUDDYBUG,
    SKELETON_TYPE_CHECKPOINT,
    SKELETON_TYPE_FLEA,
    SKELETON_TYPE_TICK,
    SKELETON_TYPE_MOUSETRAP,
    SKELETON_TYPE_MOUSE,
    SKELETON_TYPE_SOLDIER,
    SKELETON_TYPE_TOBBLETOY,
    SKELETON_TYPE_BUMBLEBEE,
    SKELETON_TYPE_HOBOBAG,
    SKELETON_TYPE_DRAGONFLY,
    SKELETON_TYPE_FROG,
    SKELETON_TYPE_MOTH,
    SKELETON_TYPE_COMPUTERBUG,
    SKELETON_TYPE_ROACH,
    SKELETON_TYPE_ANT,
    SKELETON_TYPE_FISH,
    // The enum starts at 0, so this last entry equals the number of types.
    MAX_SKELETON_TYPES
};

// The size InitSkeletonManager gives the pool for object data.
constexpr int MAX_SKELETON_OBJS = 250;
// Joint and anim counts are stored in single bytes, so neither limit may go beyond 255. Joints
// must also stay at 100 or fewer, or the keyframe resource ids of neighbouring anims would
// overlap.
constexpr int MAX_JOINTS = 30;
// A joint cannot be its own child, which leaves 29 of 30.
constexpr int MAX_CHILDREN = MAX_JOINTS - 1;
constexpr int MAX_ANIMS = 40;
// Counts are read from the file as signed bytes, so a limit above 127 could never be reached.
constexpr int MAX_KEYFRAMES = 60;
constexpr int MAX_ANIMEVENTS = 30;
constexpr int MAX_DECOMPOSED_TRIMESHES = 10;
// The point and normal lists are allocated at these full sizes, before the real counts are known.
constexpr int MAX_DECOMPOSED_POINTS = 1200;
constexpr int MAX_POINT_REFS = 10;
constexpr int MAX_DECOMPOSED_NORMALS = 1100;
constexpr int ACCELERATION_CURVE_SIZE = 2000;

// ReadAnims copies the type byte straight from the file, so these numbers are part of the file
// format and cannot be renumbered. The value 3 has no name here.
enum AnimEventType : uint8_t {
    ANIMEVENT_TYPE_STOP = 0,
    ANIMEVENT_TYPE_LOOP = 1,
    ANIMEVENT_TYPE_ZIGZAG = 2,
    ANIMEVENT_TYPE_SETMARKER = 4,
    ANIMEVENT_TYPE_PLAYSOUND = 5,
    ANIMEVENT_TYPE_SETFLAG = 6,
    ANIMEVENT_TYPE_CLEARFLAG = 7,
    ANIMEVENT_TYPE_PAUSE = 8,
};

struct AnimEvent {
    int16_t time;  // ticks, 30 a second
    // Holds an AnimEventType as a raw byte; ReadAnims does not check that it is a known one.
    uint8_t type;
    uint8_t value;
};

// Serves both for keyframes from the file and for the poses in SkeletonObjectData.
struct AnimKeyframe {
    int32_t tick;
    int32_t accelerationMode;  // 1 or 3: slow start from it; 1 or 2: slow arrival at it
    Point3D coord;             // offset from the parent joint
    float rotationX, rotationY, rotationZ;
    float scaleX, scaleY, scaleZ;
};

struct JointKeyFrameHeader {
    uint8_t numKeyFrames[MAX_ANIMS];
    // Indexed by anim, then by keyframe. ReadKeyframes makes the rows only as long as this joint's
    // longest anim, so read no further than numKeyFrames of the anim.
    AnimKeyframe** keyFrames;  // per anim, room for MAX_KEYFRAMES sorted by tick
};

struct BoneDefinition {
    int32_t parentBone;  // -1 for the root
    Point3D coord;
    uint16_t numPointsAttachedToBone;
    // Owned by the bone, as is normalList; null when its count is 0. The entries index the
    // definition's decomposed point list.
    uint16_t* pointList;
    uint16_t numNormalsAttachedToBone;
    uint16_t* normalList;
};

struct DecomposedPoint {
    Point3D point;      // as found in the reference model
    // Filled by ReadRelativePoints once the model has been decomposed; point is left as it was.
    Point3D realPoint;  // in its bone's space: what skinning moves
    uint8_t numRefs;
    // This and the next two arrays have MAX_POINT_REFS slots each, so a point can record at most
    // 10 references.
    uint8_t whichMesh[MAX_POINT_REFS];
    int16_t whichPoint[MAX_POINT_REFS];
    int16_t whichNormal[MAX_POINT_REFS];
};

// Has to start zeroed, because disposing of it relies on null pointers for what was never
// allocated.
struct SkeletonDefinition {
    uint8_t numBones;
    JointKeyFrameHeader JointKeyframes[MAX_JOINTS];
    uint8_t childCount[MAX_JOINTS];
    uint8_t children[MAX_JOINTS][MAX_CHILDREN];
    uint8_t numAnims;
    uint8_t* NumAnimEvents;
    // Indexed by anim, then by event; only the first NumAnimEvents[anim] entries of a row are
    // filled.
    AnimEvent** animEvents;
    BoneDefinition* Bones;
    int32_t numDecomposedTriMeshes;
    int32_t numDecomposedPoints;
    int32_t numDecomposedNormals;
    // LoadASkeleton duplicates these into gLocalTriMeshesOfSkelType and leaves the ones here
    // unchanged.
    MOVertexArrayData decomposedTriMeshes[MAX_DECOMPOSED_TRIMESHES];
    // Has room for MAX_DECOMPOSED_POINTS and is not cleared, so entries from numDecomposedPoints
    // on hold no valid data.
    DecomposedPoint* decomposedPointList;
    Vector3D* decomposedNormalsList;
};

struct SkeletonObjectData {
    uint8_t animNum;
    uint8_t isMorphing;
    float morphSpeed;
    float morphPercent;
    // The three poses hold one entry per possible joint, so the record has the same size for every
    // skeleton type.
    AnimKeyframe currentPose[MAX_JOINTS];
    AnimKeyframe morphStartPose[MAX_JOINTS];
    AnimKeyframe morphEndPose[MAX_JOINTS];
    float animTime, loopBackTime, maxAnimTime, animSpeed, pauseTimer;
    uint8_t eventIndex;
    uint8_t reversing;
    uint8_t stopped;
    Matrix4x4 jointMatrices[MAX_JOINTS];  // each relative to its parent
    // A pointer, not a copy: FreeSkeletonFile does not look for objects that still refer to the
    // definition.
    SkeletonDefinition* skeleton;
    // One slot for each mesh a definition can have.
    MOMaterialObject* textureOverride[MAX_DECOMPOSED_TRIMESHES];
};

struct Pool;

extern SkeletonDefinition* gSkeletonTypeDefs[MAX_SKELETON_TYPES];
extern MOVertexArrayData** gLocalTriMeshesOfSkelType;
extern int16_t gNumLocalTriMeshesOfSkelType[MAX_SKELETON_TYPES];
// InitSkeletonManager has it built by BuildAccelerationCurve before any skeleton is loaded.
extern float gAccelerationCurve[ACCELERATION_CURVE_SIZE];
extern SkeletonDefinition* gCurrentSkeleton;
extern Pool* gSkeletonObjDataPool;

// Types.
void InitSkeletonManager();
void DisposeSkeletonManager();
void LoadASkeleton(int type);
void FreeAllSkeletonFiles(int skipType);
void FreeSkeletonFile(int type);
// Frees a definition and everything it owns; also takes a half-read one.
void DisposeSkeletonDefinition(SkeletonDefinition* skeleton);
void AllocSkeletonDefinitionMemory(SkeletonDefinition* skeleton);
// Belongs between AllocSkeletonDefinitionMemory, which makes the lists, and the bone reader, which
// checks its indices against the resulting counts.
void DecomposeReferenceModel(const FSSpec* modelSpec, SkeletonDefinition* skeleton, int type);
// Called last in a load, when the parents are known to form no loop.
void CreateSkeletonFromBones(SkeletonDefinition* skeleton);

// Animation.
void SetJointTransformMatrix(SkeletonObjectData* data, int joint);
void BuildAccelerationCurve();
float GetAccelerationCurveValue(float percent);
void SetSkeletonAnim(SkeletonObjectData* data, int animNum);
void MorphToSkeletonAnim(SkeletonObjectData* data, int animNum, float morphSpeed);
void GetModelCurrentPosition(SkeletonObjectData* data);
void InterpolateKeyframes(const AnimKeyframe* from, const AnimKeyframe* to, AnimKeyframe* out, float time);
float CalcMaxAnimTime(const SkeletonObjectData* data);
int FindAnimEventIndexAtTime(const SkeletonObjectData* data, float time);
void SetSkeletonAnimTime(SkeletonObjectData* data, float fraction);
