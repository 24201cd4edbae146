/*
 * Keeps the table of sprite groups that the loaders fill and the drawing code reads.
 * AllocSpriteGroup gives a slot a zeroed array of records, and DisposeSpriteGroup releases their
 * materials and empties the slot for reuse. The list pointer and the count of a slot are set and
 * cleared together, and a null list means that the group is not loaded.
 */
#include "engine/render/sprites.h"

#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"

SpriteRecord* gSpriteGroupList[MAX_SPRITE_GROUPS] = {};
int32_t gNumSpritesInGroupList[MAX_SPRITE_GROUPS] = {};

// Only clears the slots and frees nothing, so groups still loaded have to be disposed of first.
void InitSpriteManager() {
    for (int i = 0; i < MAX_SPRITE_GROUPS; i++) {
        gSpriteGroupList[i] = nullptr;
        gNumSpritesInGroupList[i] = 0;
    }
}

SpriteRecord* AllocSpriteGroup(int groupNum, int count) {
    GAME_ASSERT(groupNum >= 0 && groupNum < MAX_SPRITE_GROUPS);
    GAME_ASSERT(count >= 0);
    // A group must be disposed of before its number is used again, or the old records and their
    // materials would be lost.
    if (gSpriteGroupList[groupNum]) ShowFatalAlert("Sprite group already allocated");
    GAME_ASSERT(gNumSpritesInGroupList[groupNum] == 0);
    gNumSpritesInGroupList[groupNum] = count;
    // Cleared, so that a sprite not loaded yet has a null material, which drawing and disposal
    // both test for.
    gSpriteGroupList[groupNum] = static_cast<SpriteRecord*>(AllocPtrClear(int32_t(sizeof(SpriteRecord)) * count));
    GAME_ASSERT(gSpriteGroupList[groupNum]);
    return gSpriteGroupList[groupNum];
}

void DisposeSpriteGroup(int groupNum) {
    GAME_ASSERT(groupNum >= 0 && groupNum < MAX_SPRITE_GROUPS);
    SpriteRecord* list = gSpriteGroupList[groupNum];
    int count = gNumSpritesInGroupList[groupNum];
    // Passing over an empty slot lets DisposeAllSpriteGroups go through the whole table.
    if (!list || !count) return;
    for (int i = 0; i < count; i++) {
        // The material is null if loading stopped before this sprite.
        if (list[i].materialObject) MO_DisposeObjectReference(list[i].materialObject);
        list[i].materialObject = nullptr;
    }
    SafeDisposePtr(list);
    gSpriteGroupList[groupNum] = nullptr;
    gNumSpritesInGroupList[groupNum] = 0;
}

void DisposeAllSpriteGroups() {
    for (int i = 0; i < MAX_SPRITE_GROUPS; i++) DisposeSpriteGroup(i);
}

void BlendAllSpritesInGroup(int groupNum) {
    GAME_ASSERT(groupNum >= 0 && groupNum < MAX_SPRITE_GROUPS);
    int count = gNumSpritesInGroupList[groupNum];
    if (count <= 0 || !gSpriteGroupList[groupNum]) ShowFatalAlert("BlendAllSpritesInGroup: this group is empty");
    for (int i = 0; i < count; i++) {
        MOMaterialObject* material = gSpriteGroupList[groupNum][i].materialObject;
        if (!material) ShowFatalAlert("BlendAllSpritesInGroup: material == nil");
        // The flag is set on the material object itself, so whatever else uses that material
        // blends too.
        material->objectData.flags |= MO_MATERIAL_ALWAYSBLEND;
    }
}

// Does for one sprite what BlendAllSpritesInGroup does for a group. In a group of 3, types 0 to 2
// are valid and 3 is a fatal error.
void BlendASprite(int groupNum, int type) {
    GAME_ASSERT(groupNum >= 0 && groupNum < MAX_SPRITE_GROUPS);
    if (type < 0 || type >= gNumSpritesInGroupList[groupNum] || !gSpriteGroupList[groupNum])
        ShowFatalAlert("BlendASprite: illegal type (group=%d, type=%d)", groupNum, type);
    MOMaterialObject* material = gSpriteGroupList[groupNum][type].materialObject;
    if (!material) ShowFatalAlert("BlendASprite: material == nil");
    material->objectData.flags |= MO_MATERIAL_ALWAYSBLEND;
}
