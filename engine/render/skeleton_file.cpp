/*
 * Turns a skeleton type's resource file into a filled SkeletonDefinition. LoadSkeletonFile opens
 * the file, makes it the current one and passes a zeroed definition to
 * ReadDataFromSkeletonResourceFork. That reads the counts, allocates the tables, decomposes the
 * model, then reads bones, points, anims and keyframes; the order matters because later steps are
 * sized or checked by what earlier ones stored. Fields are decoded one by one from big-endian
 * bytes at fixed offsets, so the structs in memory need not match the file's layout. Guard objects
 * release resources, file and definition when a check fails part way.
 */
#include "engine/render/skeleton_file.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/skeleton_types.h"
#include "framework/core/alerts.h"
#include "framework/core/alloc_2d_array.h"
#include "framework/core/bigendian.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/data_file.h"
#include "toolbox/files.h"
#include "toolbox/fourcc.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"
#include "framework/core/data_file.h"

namespace {

// Sizes of the records in the file, not of the structs they are read into; the offsets used in the
// readers below must stay within them.
constexpr int32_t kBoneBytes = 52;
constexpr int32_t kRelPointBytes = 12;
constexpr int32_t kAnimHeaderBytes = 36;
constexpr int32_t kEventBytes = 4;
// Tick and mode take 4 bytes each, then come three 12-byte triples: 4 + 4 + 36 = 44.
constexpr int32_t kKeyframeBytes = 44;

// Indexed by SkeletonType, so the order must match the enum. A new type without a name here would
// leave a null pointer at the end of the table.
const char* const kSkeletonNames[MAX_SKELETON_TYPES] = {
    "Skip_Explore", "Skip_Tunnel", "Skip_Title", "Snail",     "Gnome",     "HouseFly",    "EvilPlant",
    "Chipmunk",     "SnakeHead",   "BuddyBug",   "Checkpoint", "Flea",     "Tick",        "MouseTrap",
    "Mouse",        "Soldier",     "TobbleToy",  "BumbleBee", "HoboBag",   "DragonFly",   "Frog",
    "Moth",         "ComputerBug", "Roach",      "Ant",       "Fish",
};

// One resource, released when it goes out of scope (also when a fatal check
// unwinds in the tests).
class Resource {
public:
    // Resource ids are 16 bits wide. The largest one asked for is a keyframe id, 1000 + 100 * 39 +
    // 29 = 4929, so the cast loses nothing.
    Resource(ResType type, int id) : hand_(GetResource(type, int16_t(id))) {
        GAME_ASSERT_MESSAGE(hand_, "hand");
    }
    ~Resource() { ReleaseResource(hand_); }
    // A copy would release the same handle twice.
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    // A handle points to a pointer to the block, and it is followed anew at each call.
    const uint8_t* bytes() const { return static_cast<const uint8_t*>(static_cast<void*>(*hand_)); }
    int32_t size() const { return GetHandleSize(hand_); }
    // The resource holds at least count records of recordBytes each.
    bool holds(int64_t count, int32_t recordBytes) const {
        // count is 64 bits wide, so the product cannot overflow before it is compared with the
        // size.
        return count >= 0 && count * recordBytes <= int64_t(size());
    }

private:
    Handle hand_;
};

// The open resource file and the half-built definition, closed and freed
// when a fatal check unwinds.
struct LoadGuard {
    int16_t refNum = -1;
    // The resource file that was current before the load; -1 means there is none to go back to.
    int16_t previous = -1;
    SkeletonDefinition* skeleton = nullptr;
    ~LoadGuard() {
        // Null after a successful load, so that only the file is closed then.
        if (skeleton) DisposeSkeletonDefinition(skeleton);
        if (refNum >= 0) {
            CloseResFile(refNum);
            if (previous >= 0) UseResFile(previous);
        }
    }
};

Point3D ReadPoint(const uint8_t* p) { return {ByteSwapFloat(p), ByteSwapFloat(p + 4), ByteSwapFloat(p + 8)}; }

// Returns a new list that the bone owns, or null for a count of 0, in which case the resource is
// not even looked up. limit is exclusive: with 500 points, index 499 passes and 500 is refused.
uint16_t* ReadIndexList(ResType type, int id, int count, int limit, const char* what) {
    if (count == 0) return nullptr;
    Resource res(type, id);
    GAME_ASSERT_MESSAGE(res.holds(count, 2), what);
    // Checked in a pass of its own before the allocation, so a bad index leaves no block behind.
    for (int i = 0; i < count; i++) GAME_ASSERT_MESSAGE(ByteSwapUInt16(res.bytes() + 2 * i) < limit, what);
    uint16_t* list = static_cast<uint16_t*>(AllocPtr(count * 2));
    GAME_ASSERT(list);
    for (int i = 0; i < count; i++) list[i] = ByteSwapUInt16(res.bytes() + 2 * i);
    return list;
}

// Needs numDecomposedPoints and numDecomposedNormals as limits for the index lists, so the model
// must be decomposed first.
void ReadBones(SkeletonDefinition* skeleton) {
    const int numBones = skeleton->numBones;
    for (int j = 0; j < numBones; j++) {
        BoneDefinition& bone = skeleton->Bones[j];
        {
            Resource res(FourCC("Bone"), 1000 + j);
            GAME_ASSERT(res.holds(1, kBoneBytes));
            const uint8_t* b = res.bytes();
            // The parent is at offset 0, the coordinate at 36 to 47 and the two counts at 48 and
            // 50; bytes 4 to 35 are not used.
            bone.parentBone = ByteSwapInt32(b);
            bone.coord = ReadPoint(b + 36);
            bone.numPointsAttachedToBone = ByteSwapUInt16(b + 48);
            bone.numNormalsAttachedToBone = ByteSwapUInt16(b + 50);
        }
        // A parent may have a higher number than its child, so code that walks the joints cannot
        // count on parents coming first.
        const bool parentOK = bone.parentBone == -1 || (bone.parentBone >= 0 && bone.parentBone < numBones &&
                                                        bone.parentBone != j);
        GAME_ASSERT_MESSAGE(parentOK, "parentBone is -1 or another joint");
        // Joint 0 must be a root, but other joints may have parent -1 as well.
        GAME_ASSERT_MESSAGE(j != 0 || bone.parentBone == -1, "joint 0 is the root");
        // Stored in the bone at once, so DisposeSkeletonDefinition finds the list if a later check
        // fails.
        bone.pointList = ReadIndexList(FourCC("BonP"), 1000 + j, bone.numPointsAttachedToBone, skeleton->numDecomposedPoints,
                                       "point index < numDecomposedPoints");
        bone.normalList = ReadIndexList(FourCC("BonN"), 1000 + j, bone.numNormalsAttachedToBone,
                                        skeleton->numDecomposedNormals, "normal index < numDecomposedNormals");
    }
    // Every chain of parents must end at a root, or the joint walks never end.
    for (int j = 0; j < numBones; j++) {
        // Without a loop, a chain passes each joint at most once, so it has at most numBones - 1
        // steps. With 3 joints, 2 -> 1 -> 0 takes 2 steps and passes; a third step could only come
        // from a loop.
        int steps = 0;
        for (int p = skeleton->Bones[j].parentBone; p >= 0; p = skeleton->Bones[p].parentBone)
            GAME_ASSERT_MESSAGE(++steps < numBones, "joint parents form no loop");
    }
}

void ReadRelativePoints(SkeletonDefinition* skeleton) {
    Resource res(FourCC("RelP"), 1000);
    // The size must match exactly. For 100 points 1200 bytes pass, while 1205 also divide to 100
    // but leave a remainder of 5 and are refused.
    if (res.size() / kRelPointBytes != skeleton->numDecomposedPoints || res.size() % kRelPointBytes != 0)
        ShowFatalAlert("%s:%d: %s", __func__, __LINE__, "# of points in Reference Model has changed!");
    // Record i belongs to decomposed point i, so the decomposition must yield the points in the
    // same order as when the skeleton file was written.
    for (int i = 0; i < skeleton->numDecomposedPoints; i++)
        skeleton->decomposedPointList[i].realPoint = ReadPoint(res.bytes() + kRelPointBytes * i);
}

// Fills the event lists and the keyframe counts. ReadKeyframes sizes its tables by these counts,
// so it has to come after.
void ReadAnims(SkeletonDefinition* skeleton) {
    for (int k = 0; k < skeleton->numAnims; k++) {
        int numEvents;
        {
            Resource res(FourCC("AnHd"), 1000 + k);
            GAME_ASSERT(res.holds(1, kAnimHeaderBytes));
            // Only the event count in the last two bytes of the 36-byte header is used.
            numEvents = ByteSwapInt16(res.bytes() + 34);
        }
        GAME_ASSERT(numEvents >= 0);
        // Each row of animEvents has MAX_ANIMEVENTS entries, so a larger count would write past
        // its row.
        GAME_ASSERT(numEvents <= MAX_ANIMEVENTS);
        skeleton->NumAnimEvents[k] = uint8_t(numEvents);
        if (numEvents > 0) {
            Resource res(FourCC("Evnt"), 1000 + k);
            GAME_ASSERT(res.holds(numEvents, kEventBytes));
            for (int i = 0; i < numEvents; i++) {
                const uint8_t* e = res.bytes() + kEventBytes * i;
                // Two bytes of time, one of type, one of value: 01 2C 05 03 gives time 300 (10
                // seconds at 30 ticks a second), type 5, value 3.
                skeleton->animEvents[k][i] = {ByteSwapInt16(e), e[2], e[3]};
            }
        }
        Resource numK(FourCC("NumK"), 1000 + k);
        GAME_ASSERT(numK.holds(skeleton->numBones, 1));
        for (int j = 0; j < skeleton->numBones; j++) {
            // The byte is read as signed, so 0xFF becomes -1 and fails the next check. The file
            // keeps the counts per anim, the definition per joint.
            const int numKeyframes = int8_t(numK.bytes()[j]);
            GAME_ASSERT(numKeyframes >= 0);
            GAME_ASSERT(numKeyframes <= MAX_KEYFRAMES);
            skeleton->JointKeyframes[j].numKeyFrames[k] = uint8_t(numKeyframes);
        }
    }
}

// Gives each joint a table of anims by keyframes and fills it from one resource per anim and joint
// that has keyframes.
void ReadKeyframes(SkeletonDefinition* skeleton) {
    for (int j = 0; j < skeleton->numBones; j++) {
        JointKeyFrameHeader& joint = skeleton->JointKeyframes[j];
        // Rows as long as this joint's longest anim: every reader stops at
        // the anim's own keyframe count.
        int longest = 1;
        // Starting from 1 keeps the row length above zero for a joint without keyframes. Counts of
        // 3, 12 and 0 give three rows of 12.
        for (int k = 0; k < skeleton->numAnims; k++) longest = std::max(longest, int(joint.numKeyFrames[k]));
        joint.keyFrames = Alloc_2d_array<AnimKeyframe>(skeleton->numAnims, longest);
        GAME_ASSERT(skeleton->JointKeyframes[j].keyFrames);
        for (int k = 0; k < skeleton->numAnims; k++) {
            const int numKeyframes = joint.numKeyFrames[k];
            if (numKeyframes == 0) continue;
            // Anim 2, joint 5 is resource 1205. Ids stay distinct because joint numbers are below
            // MAX_JOINTS (30), less than the step of 100.
            Resource res(FourCC("KeyF"), 1000 + 100 * k + j);
            GAME_ASSERT(res.holds(numKeyframes, kKeyframeBytes));
            for (int i = 0; i < numKeyframes; i++) {
                const uint8_t* f = res.bytes() + kKeyframeBytes * i;
                AnimKeyframe& key = joint.keyFrames[k][i];
                key.tick = ByteSwapInt32(f);
                key.accelerationMode = ByteSwapInt32(f + 4);
                key.coord = ReadPoint(f + 8);
                // Rotation and scale are three floats each, laid out like a point, so ReadPoint
                // serves for them too.
                const Point3D rot = ReadPoint(f + 20);
                const Point3D scale = ReadPoint(f + 32);
                key.rotationX = rot.x;
                key.rotationY = rot.y;
                key.rotationZ = rot.z;
                key.scaleX = scale.x;
                key.scaleY = scale.y;
                key.scaleZ = scale.z;
            }
        }
    }
}

}  // namespace

// The returned string belongs to the static table and must not be freed.
const char* SkeletonFileName(int type) {
    GAME_ASSERT(type >= 0 && type < MAX_SKELETON_TYPES);
    return kSkeletonNames[type];
}

const char* SkeletonModelName(int type) {
    GAME_ASSERT(type >= 0 && type < MAX_SKELETON_TYPES);
    // The first three types are separate skeletons over one model: type 2 gives "Grasshopper",
    // type 3 gives "Snail". This needs them to stay first in the enum.
    return type <= SKELETON_TYPE_SKIP_TITLE ? "Grasshopper" : kSkeletonNames[type];
}

// The skeleton must come in zeroed, so that it can be disposed of if a check fails half way, and
// its resource file must be the current one.
void ReadDataFromSkeletonResourceFork(SkeletonDefinition* skeleton, const FSSpec* modelSpec, int skeletonType) {
    int numAnims, numJoints;
    {
        Resource res(FourCC("Hedr"), 1000);
        GAME_ASSERT(res.holds(1, 6));
        const int version = ByteSwapInt16(res.bytes());
        GAME_ASSERT(version == SKELETON_FILE_VERS_NUM);
        numAnims = ByteSwapInt16(res.bytes() + 2);
        numJoints = ByteSwapInt16(res.bytes() + 4);
    }
    // Counts beyond the tables are refused, not cut to a byte.
    GAME_ASSERT(numAnims > 0);
    GAME_ASSERT(numAnims <= MAX_ANIMS);
    GAME_ASSERT(numJoints > 0);
    GAME_ASSERT(numJoints <= MAX_JOINTS);
    // The checks above leave at most 40 anims and 30 joints, so both fit a byte.
    skeleton->numAnims = uint8_t(numAnims);
    skeleton->numBones = uint8_t(numJoints);

    // Takes its sizes from the two counts just stored and makes the point and normal lists for the
    // decomposition.
    AllocSkeletonDefinitionMemory(skeleton);
    DecomposeReferenceModel(modelSpec, skeleton, skeletonType);
    ReadBones(skeleton);
    ReadRelativePoints(skeleton);
    ReadAnims(skeleton);
    ReadKeyframes(skeleton);
}

// The caller owns the returned definition; LoadASkeleton keeps it in gSkeletonTypeDefs.
SkeletonDefinition* LoadSkeletonFile(int skeletonType) {
    GAME_ASSERT(skeletonType >= 0);
    GAME_ASSERT(skeletonType < MAX_SKELETON_TYPES);

    char skeletonPath[64], modelPath[64];
    // The longest name, Skip_Explore, makes a path of 32 characters, well within the buffer.
    std::snprintf(skeletonPath, sizeof(skeletonPath), ":Skeletons:%s.skeleton", SkeletonFileName(skeletonType));
    std::snprintf(modelPath, sizeof(modelPath), ":Skeletons:%s.qv3d", SkeletonModelName(skeletonType));
    FSSpec skeletonSpec, modelSpec;
    FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, skeletonPath, &skeletonSpec);
    FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, modelPath, &modelSpec);
    DataFileScope scope(skeletonPath);

    LoadGuard guard;
    // Taken before the new file becomes current, or the guard would have nothing to go back to.
    guard.previous = CurResFile();
    const int16_t fRefNum = FSpOpenResFile(&skeletonSpec, fsRdPerm);
    GAME_ASSERT(fRefNum >= 0);
    guard.refNum = fRefNum;
    UseResFile(fRefNum);
    GAME_ASSERT(!ResError());

    // Cleared, because DisposeSkeletonDefinition tells by null pointers what has not been
    // allocated yet.
    SkeletonDefinition* skeleton = static_cast<SkeletonDefinition*>(AllocPtrClear(sizeof(SkeletonDefinition)));
    GAME_ASSERT(skeleton);
    guard.skeleton = skeleton;
    ReadDataFromSkeletonResourceFork(skeleton, &modelSpec, skeletonType);
    CreateSkeletonFromBones(skeleton);
    // Ownership passes to the caller. The guard still closes the file and makes the previous one
    // current again on return.
    guard.skeleton = nullptr;
    return skeleton;
}
