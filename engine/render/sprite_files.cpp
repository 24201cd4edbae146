// Sprite files into sprite groups.
#include <cstdio>

#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/core/data_file.h"

// Fills the given record in place and returns the same pointer. The record then holds a reference
// to the new material, which DisposeSpriteGroup gives back.
SpriteRecord* LoadSpriteFromTGA(SpriteRecord* record, const char* colonPath) {
    DataFileScope scope(colonPath);
    int width = 0, height = 0;
    GLuint textureName = OGL_TextureMap_LoadTGA(colonPath, &width, &height);
    // OpenGL never uses 0 as the name of a generated texture, so it can stand for a failed load.
    GAME_ASSERT(textureName);

    record->width = width;
    record->height = height;
    // Nothing draws by it; the quads take their shape from the texture.
    record->aspectRatio = width > 0 ? float(height) / float(width) : 1.0f;

    // Zeroed first, so the fields not set below are 0.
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

// The group must be free, since AllocSpriteGroup refuses one in use. Files are numbered from 000
// without gaps: a count of 3 loads 000.tga to 002.tga.
void LoadSpriteGroupFromSeries(int groupNum, int count, const char* folderName) {
    AllocSpriteGroup(groupNum, count);
    for (int i = 0; i < count; i++) {
        char path[64];
        std::snprintf(path, sizeof(path), ":Sprites:%s:%03d.tga", folderName, i);
        LoadSpriteFromTGA(&gSpriteGroupList[groupNum][i], path);
        GAME_ASSERT(gSpriteGroupList[groupNum][i].materialObject);
    }
}

// paths must hold at least count entries; entry i becomes sprite i.
void LoadSpriteGroupFromFiles(int groupNum, int count, const char** paths) {
    AllocSpriteGroup(groupNum, count);
    for (int i = 0; i < count; i++) {
        LoadSpriteFromTGA(&gSpriteGroupList[groupNum][i], paths[i]);
        GAME_ASSERT(gSpriteGroupList[groupNum][i].materialObject);
    }
}

// The address of the parameter serves as an array of one path, which is enough because the paths
// are read only during the call.
void LoadSpriteGroupFromFile(int groupNum, const char* path) { LoadSpriteGroupFromFiles(groupNum, 1, &path); }
