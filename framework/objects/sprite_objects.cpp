// Sprite files into sprite groups, and sprite objects of the object manager.
#include <cstdio>

#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/objects.h"
#include "framework/core/data_file.h"

SpriteRecord* LoadSpriteFromTGA(SpriteRecord* record, const char* colonPath) {
    DataFileScope scope(colonPath);
    int width = 0, height = 0;
    GLuint textureName = OGL_TextureMap_LoadTGA(colonPath, &width, &height);
    GAME_ASSERT(textureName);

    record->width = width;
    record->height = height;
    // Nothing draws by it; the quads take their shape from the texture.
    record->aspectRatio = width > 0 ? float(height) / float(width) : 1.0f;

    MOMaterialData m = {};
    m.flags = MO_MATERIAL_TEXTURED | MO_MATERIAL_ALWAYSBLEND;
    m.diffuseColor = {1, 1, 1, 1};
    m.numMipmaps = 1;
    m.width = uint32_t(width);
    m.height = uint32_t(height);
    m.textureName[0] = textureName;
    record->materialObject = static_cast<MOMaterialObject*>(MO_CreateNewObjectOfType(MO_TYPE_MATERIAL, &m));
    return record;
}

void LoadSpriteGroupFromSeries(int groupNum, int count, const char* folderName) {
    AllocSpriteGroup(groupNum, count);
    for (int i = 0; i < count; i++) {
        char path[64];
        std::snprintf(path, sizeof(path), ":Sprites:%s:%03d.tga", folderName, i);
        LoadSpriteFromTGA(&gSpriteGroupList[groupNum][i], path);
        GAME_ASSERT(gSpriteGroupList[groupNum][i].materialObject);
    }
}

void LoadSpriteGroupFromFiles(int groupNum, int count, const char** paths) {
    AllocSpriteGroup(groupNum, count);
    for (int i = 0; i < count; i++) {
        LoadSpriteFromTGA(&gSpriteGroupList[groupNum][i], paths[i]);
        GAME_ASSERT(gSpriteGroupList[groupNum][i].materialObject);
    }
}

void LoadSpriteGroupFromFile(int groupNum, const char* path) { LoadSpriteGroupFromFiles(groupNum, 1, &path); }

ObjNode* MakeSpriteObject(NewObjectDefinition* newObjDef) {
    GAME_ASSERT(newObjDef->group < MAX_SPRITE_GROUPS);
    GAME_ASSERT(newObjDef->type < gNumSpritesInGroupList[newObjDef->group]);

    newObjDef->flags |= STATUS_BIT_CLAMP_UV | STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_DEPTH_TEST;
    newObjDef->genre = SPRITE_GENRE;
    ObjNode* newObj = MakeNewObject(newObjDef);
    if (!newObj) return nullptr;

    MOSpriteSetupData setup = {newObjDef->group, newObjDef->type};
    MOSpriteObject* spriteMO = static_cast<MOSpriteObject*>(MO_CreateNewObjectOfType(MO_TYPE_SPRITE, &setup));
    GAME_ASSERT(spriteMO);
    spriteMO->objectData.scaleX = newObj->Scale.x;
    spriteMO->objectData.scaleY = newObj->Scale.x;
    spriteMO->objectData.coord = newObj->Coord;
    newObj->SpriteObject = spriteMO;
    return newObj;
}
