// Making the terrain levels' player object.
#include "framework/objects/collision_boxes.h"
#include "framework/objects/collision.h"
#include "framework/core/level_state.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "framework/core/alerts.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_plane.h"

void MakePlayer(const Point3D* where, float rotY) {
    // From here on, deleting an object clears the player record's links to it.
    AddObjectDeletionWatcher(ForgetPlayerLinksTo);
    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_SKIP_EXPLORE;
    def.animNum = PLAYER_ANIM_STAND;
    def.coord = {where->x, GetHighestSurfaceAtXZ(where->x, where->z, CTYPE_TERRAIN | CTYPE_MISC), where->z};
    def.slot = 200;
    def.moveCall = MovePlayer;
    def.flags = STATUS_BIT_NO_FOG | STATUS_BIT_NO_CULL | STATUS_BIT_CLAMP_UV;
    def.rot = rotY;
    def.scale = 1.2f;
    ObjNode* player = MakeNewSkeletonBaseData(&def);
    GAME_ASSERT(player);

    player->Rot.y = rotY;
    player->CType = CTYPE_PLAYER;
    player->CBits = CBITS_ALLSOLID;
    PlayerStatus& p = gPlayerStatus;
    // Kept because DoPlayerCollision sets the box bottom back to it before its collision pass.
    p.footOffset = player->BBox.min.y;
    // Top and bottom follow the model, while the sides are fixed at 18 from the origin.
    SetCollisionBoxOffsets(player, player->BBox.max.y, player->BBox.min.y, -18, 18, 18, -18);

    p.maxSpeed = p.targetMaxSpeed = 700;
    p.canGlide = 1;
    p.objNode = player;
    MorphPlayerToStandAnim(player, 10);

    // Feet on the surface.
    player->Coord.y -= player->BBox.min.y;
    // The definition put the origin on the surface; with a min.y of -50 the line above raises him
    // by 50, and the matrix must be rebuilt to follow.
    RebuildObjectMatrix(player);
    p.coord = player->Coord;

    // The plane level gets its plane here instead of the ground shadow.
    if (gCurrentLevel == LEVEL_NUM_BALSA)
        MakePlayerPlane(player);
    else
        MakeObjectShadow(player, 0, 2, 1.6f, true);
}
