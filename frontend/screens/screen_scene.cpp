/*
 * Gives the front-end scenes common helpers to load models, build sky, skeleton and sprite
 * objects, and draw sprites directly. A scene loads its models and sprites first, since the makers
 * look them up by group and type and assert that an object came back. DisposeScreenScene ends the
 * scene by emptying those shared groups, so nothing made here may be used after it.
 */
#include "frontend/screens/screen_scene.h"

#include <SDL_opengl.h>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/view/particles.h"
#include "engine/render/qv3d.h"
#include "engine/render/skeleton_types.h"
#include "framework/objects/skeleton.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/core/prefs.h"
#include "framework/core/data_file.h"
#include "gameplay/items/terrain_items.h"
#include "toolbox/files.h"

void LoadScreenModels(const char* colonPath, int modelGroup) {
    FSSpec spec;
    FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, colonPath, &spec);
    ImportQV3D(&spec, modelGroup);
}

void SetScreenAnaglyphSpacing() {
    if (!gPrefs.anaglyph) return;
    gAnaglyphEyeSeparation = 25;
    gAnaglyphFocalLength = 200;
}

ObjNode* MakeScreenSky(int modelGroup, int type, float scaleOfFar, uint32_t flags) {
    NewObjectDefinition def = {};
    def.group = uint8_t(modelGroup);
    def.type = uint8_t(type);
    def.slot = 2;
    // The division by 100 suits a model reaching 100 units from its origin: with a far clip of
    // 5000 and scaleOfFar 0.9 the scale is 45, which puts the shell at 4500, inside the far clip.
    def.scale = gGameView.farClip * scaleOfFar / 100;
    def.flags = STATUS_BIT_NO_CULL | flags;
    ObjNode* sky = MakeNewDisplayGroupObject(&def);
    GAME_ASSERT(sky);
    // Kept round the camera: left at the origin, its far side lies beyond the
    // far clip once the camera is off centre, and a hole opens in it.
    sky->CustomDraw = DrawSkyDome;
    return sky;
}

void DrawScreenSprite(int type, float x, float y, float width, bool centred) {
    GAME_ASSERT(type >= 0 && type < gNumSpritesInGroupList[SPRITE_GROUP_SCENE]);
    MOMaterialObject* material = gSpriteGroupList[SPRITE_GROUP_SCENE][type].materialObject;
    GAME_ASSERT(material);
    MO_DrawMaterial(material);
    const float texW = float(material->objectData.width), texH = float(material->objectData.height);
    // Keeps the texture's proportions: a 256 by 128 texture drawn 100 wide comes out 50 high. A
    // texture width of 0 gives a square instead of a division by zero.
    const float height = texW > 0 ? width * texH / texW : width;
    if (centred) {
        x -= width / 2;
        y -= height / 2;
    }
    glBegin(GL_QUADS);
    // The edge at y takes texture coordinate 1 and the edge at y + height takes 0, so the image
    // stands upright where y grows downwards.
    glTexCoord2f(0, 1);
    glVertex2f(x, y);
    glTexCoord2f(1, 1);
    glVertex2f(x + width, y);
    glTexCoord2f(1, 0);
    glVertex2f(x + width, y + height);
    glTexCoord2f(0, 0);
    glVertex2f(x, y + height);
    glEnd();
    gTriangleCount += 2;
}

void DisposeScreenScene() {
    // Objects go first, because they are built from the skeleton types, sprites and models that
    // the calls below free.
    DeleteAllObjects();
    FreeAllSkeletonFiles(-1);
    DisposeEffects();
    DisposeSpriteGroup(SPRITE_GROUP_SCENE);
    DisposeAllQV3DContainers();
}

// Sets both directions of the link. A parent has one ChainChild, so a second call replaces the
// link to the earlier child.
void ChainScreenObject(ObjNode* parent, ObjNode* child) {
    parent->ChainChild = child;
    child->ChainParent = parent;
}

// Uses the holder's joint as it is at the time of the call, so it has to be called again after the
// holder moves or animates.
void HangOnJoint(ObjNode* held, ObjNode* holder, int joint, float scale, float rotX, float rotY, float rotZ,
                 float down) {
    Matrix4x4 s, r, t, sr, srt, jointMatrix;
    SetMatrixScale(&s, scale, scale, scale);
    SetMatrixRotateXYZ(&r, rotX, rotY, rotZ);
    SetMatrixTranslate(&t, 0, -down, 0);
    MatrixMultiply(&s, &r, &sr);
    // The order matters: the shift comes after the scale and turn, so `down` is measured along the
    // joint's axes and is not multiplied by `scale`. The joint matrix comes last and carries the
    // result into the world.
    MatrixMultiply(&sr, &t, &srt);
    FindJointFullMatrix(holder, joint, &jointMatrix);
    MatrixMultiply(&srt, &jointMatrix, &held->BaseTransformMatrix);
    // Elements 12 to 14 hold the translation; copying them keeps Coord in agreement with the
    // matrix.
    held->Coord = {held->BaseTransformMatrix.value[12], held->BaseTransformMatrix.value[13],
                   held->BaseTransformMatrix.value[14]};
    SetObjectTransformMatrix(held);
}

ObjNode* MakeScreenSkeleton(int type, int anim, float x, float y, float z, float rot, float scale, int16_t slot,
                            uint32_t flags, void (*move)(ObjNode*)) {
    NewObjectDefinition def = {};
    // Type and anim are narrowed to a byte, so they must lie within 0 to 255.
    def.type = uint8_t(type);
    def.animNum = uint8_t(anim);
    def.coord = {x, y, z};
    def.rot = rot;
    def.scale = scale;
    def.slot = slot;
    def.flags = flags;
    def.moveCall = move;
    ObjNode* node = MakeNewSkeletonBaseData(&def);
    GAME_ASSERT(node);
    return node;
}

ObjNode* MakeScreenSpriteObject(int type, float x, float y, float scale, int16_t slot, void (*move)(ObjNode*)) {
    NewObjectDefinition def = {};
    def.group = SPRITE_GROUP_SCENE;
    def.type = uint8_t(type);
    def.coord = {x, y, 0};
    def.scale = scale;
    def.slot = slot;
    def.moveCall = move;
    ObjNode* node = MakeSpriteObject(&def);
    GAME_ASSERT(node);
    return node;
}
