// Sprite groups (numbered series of TGA images uploaded as textures) and
// sprite objects that show one of them in the 2D logical space.
#pragma once
#include <cstdint>

#include "engine/render/metaobjects.h"

struct ObjNode;
struct NewObjectDefinition;

enum {
    SPRITE_GROUP_SPHEREMAPS = 0,
    SPRITE_GROUP_GLOBAL = 1,
    SPRITE_GROUP_PARTICLES = 2,
    SPRITE_GROUP_INFOBAR = 3,
    SPRITE_GROUP_SCENE = 4,
    MAX_SPRITE_GROUPS = 5,
};

struct SpriteRecord {
    int32_t width, height;
    float aspectRatio;
    MOMaterialObject* materialObject;
};

extern SpriteRecord* gSpriteGroupList[MAX_SPRITE_GROUPS];
extern int32_t gNumSpritesInGroupList[MAX_SPRITE_GROUPS];

void InitSpriteManager();
SpriteRecord* AllocSpriteGroup(int groupNum, int count);
SpriteRecord* LoadSpriteFromTGA(SpriteRecord* record, const char* colonPath);
void LoadSpriteGroupFromSeries(int groupNum, int count, const char* folderName);
void LoadSpriteGroupFromFiles(int groupNum, int count, const char** paths);
void LoadSpriteGroupFromFile(int groupNum, const char* path);
void DisposeSpriteGroup(int groupNum);
void DisposeAllSpriteGroups();
void BlendAllSpritesInGroup(int groupNum);
void BlendASprite(int groupNum, int type);
// A game object showing sprite (group, type) of the definition in the 2D space.
ObjNode* MakeSpriteObject(NewObjectDefinition* newObjDef);
