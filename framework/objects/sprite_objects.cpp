// Sprite objects of the object manager.
#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/objects.h"

// Checks group and type against the loaded sprites before anything is made. The definition's flags
// and genre are changed in place, so a caller that reuses it passes them on. Returns null when no
// object could be made.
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
    // Both axes take Scale.x, so a sprite keeps its proportions.
    spriteMO->objectData.scaleX = newObj->Scale.x;
    spriteMO->objectData.scaleY = newObj->Scale.x;
    spriteMO->objectData.coord = newObj->Coord;
    newObj->SpriteObject = spriteMO;
    return newObj;
}
