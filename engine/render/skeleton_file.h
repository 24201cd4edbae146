// Reader of the ":Skeletons:" resource files that hold each skeleton type's
// bones, bone-relative points, anims, events and keyframes.
#pragma once
#include "toolbox/types.h"

struct SkeletonDefinition;

constexpr int SKELETON_FILE_VERS_NUM = 0x0110;

// The file name of a skeleton type and of the model file it skins.
const char* SkeletonFileName(int type);
const char* SkeletonModelName(int type);

SkeletonDefinition* LoadSkeletonFile(int skeletonType);
// Reads the current resource file into the skeleton; the model file is
// decomposed on the way.
void ReadDataFromSkeletonResourceFork(SkeletonDefinition* skeleton, const FSSpec* modelSpec, int skeletonType);
