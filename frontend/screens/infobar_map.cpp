// The level map once the map power-up is found, with the player's arrow.
#include "engine/render/metaobjects.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sprites.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "frontend/screens/infobar.h"
#include "frontend/screens/infobar_internal.h"
#include "gameplay/player/player.h"
#include "world/terrain_data.h"

namespace {

constexpr int kArrowSprite = 5;

struct LevelMap {
    int32_t level;
    int sprite;  // of the scene group
    float transparency;
    // Position on the picture is the player's share of the terrain's size times the scale, plus
    // the offset from the picture's left or top edge. In the garden a player halfway across lands
    // at 0.5 * 75 + 38 = 75.5, about the middle of the 150-wide picture.
    float scaleX, offsetX, scaleZ, offsetZ;  // the terrain's extent on the picture
};

constexpr LevelMap kLevelMaps[] = {
    {LEVEL_NUM_GARDEN, 0, 0.9f, 75, 38, 75, 0},
    {LEVEL_NUM_PLAYROOM, 0, 0.9f, 98.25f, 24, 64.5f, 5},
    {LEVEL_NUM_CLOSET, 0, 1, 82.5f, 34, 66, 1},
    {LEVEL_NUM_PARK, 1, 1, 97.5f, 25, 72.75f, 1},
};

// Null for a level without a table entry, in which case DrawInfobarMap draws nothing.
const LevelMap* FindLevelMap(int32_t level) {
    for (const LevelMap& map : kLevelMaps)
        if (map.level == level) return &map;
    return nullptr;
}

}  // namespace

void DrawInfobarMap(const InfobarAnchors& a) {
    if (!gPlayerStatus.hasMap) return;
    const LevelMap* map = FindLevelMap(gCurrentLevel);
    if (!map) return;

    const float mapX = a.right - 230;
    gDrawTransparency = map->transparency;
    DrawSprite2D(mapX, a.top, 150, SPRITE_GROUP_SCENE, map->sprite);
    // The transparency is global, so it goes back to 1 before the arrow and later drawing use it.
    gDrawTransparency = 1;

    const ObjNode* player = gPlayerStatus.objNode;
    // Without a player or a terrain size to divide by, the picture stays up with no arrow.
    if (!player || gTerrainUnitWidth <= 0 || gTerrainUnitDepth <= 0) return;
    const float x = mapX + player->Coord.x / float(gTerrainUnitWidth) * map->scaleX + map->offsetX;
    const float y = a.top + player->Coord.z / float(gTerrainUnitDepth) * map->scaleZ + map->offsetZ;
    DrawInfobarSpriteRotated(x, y, 10, kArrowSprite, -player->Rot.y);
}
