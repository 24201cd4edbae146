#include "gameplay/items/items_interim.h"

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/render/skeleton_types.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "gameplay/items/terrain_items.h"

void Interim_ResetRideItem() {}
void Interim_LightHiveKindling() {}

ObjNode* Interim_MakeSnail(int16_t slot, float x, float z, int32_t questKind, int32_t, int32_t headingStep,
                           bool hasShell) {
    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_SNAIL;
    def.coord = {x, GetHighestSurfaceAtXZ(x, z, CTYPE_PLATFORM | CTYPE_TERRAIN | CTYPE_MISC), z};
    def.slot = slot;
    def.rot = float(headingStep) * 0.7853982f;
    def.scale = 1.2f;
    ObjNode* snail = MakeNewSkeletonBaseData(&def);
    if (!snail) return nullptr;
    if (questKind == 0 && !hasShell) return snail;
    ObjNode* shell = MakeItemModel(MODELGROUP_GLOBAL, 26, x, def.coord.y, z, 1.2f, def.rot, 3000,
                                   gDistanceFadeStatusBits, nullptr);
    if (!shell) return snail;
    snail->ChainChild = shell;
    shell->ChainParent = snail;
    Interim_AttachShellToSnail(snail, shell);
    return snail;
}

void Interim_AttachShellToSnail(ObjNode* snail, ObjNode* shell) {
    Matrix4x4 joint, offset, m;
    FindJointFullMatrix(snail, 0, &joint);
    const float k = shell->Scale.x / snail->Scale.x;
    SetMatrixScale(&offset, k, k, k);
    offset.value[12] = 0;
    offset.value[13] = 45;
    offset.value[14] = 5;
    MatrixMultiply(&offset, &joint, &m);
    shell->BaseTransformMatrix = m;
    shell->Coord = {m.value[12], m.value[13], m.value[14]};
    SetObjectTransformMatrix(shell);
}
