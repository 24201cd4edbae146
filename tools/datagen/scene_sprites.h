// The pictures of the global effect sprites, the HUD's acorn, the high-score
// sprites and every level's scene sprites: each sprite with the painter that
// draws what the game shows it as, at the pixel size the game shapes it by.
#pragma once
#include <vector>

#include "datagen/paint.h"

namespace datagen {

struct SceneSpriteArt {
    const char* folder;
    int index;
    int width, height;
    void (*paint)(Canvas&);
};

const std::vector<SceneSpriteArt>& SceneSpriteArtTable();

// Effects and shadows (effect_sprites.cpp).
void PaintSprawlShadow(Canvas& c);
void PaintCanisterShadow(Canvas& c);
void PaintRainStreak(Canvas& c);
void PaintRippleRing(Canvas& c);

// Eye textures laid over skeleton meshes (eye_sprites.cpp).
void PaintHeroEyesShut(Canvas& c);
void PaintHeroEyesKnockedOut(Canvas& c);
void PaintFlyEyesShut(Canvas& c);

// Fence textures: the foot at the bottom, one repeat as long as the fence is
// tall (fence_sprites.cpp).
void PaintBrickWall(Canvas& c);
void PaintGrassHedge(Canvas& c);
void PaintSnakeSkin(Canvas& c);
void PaintBerryBush(Canvas& c);
void PaintLongHairs(Canvas& c);
void PaintCurlyHairs(Canvas& c);
void PaintFurTuft(Canvas& c);
void PaintToyBlocks(Canvas& c);
void PaintCrayons(Canvas& c);
void PaintHangingClothes(Canvas& c);
void PaintShoeRack(Canvas& c);
void PaintShelfBoards(Canvas& c);
void PaintCardboard(Canvas& c);
void PaintChainLink(Canvas& c);
void PaintCorrugatedMetal(Canvas& c);
void PaintParkRailing(Canvas& c);

// Icons of help messages and HUD counters (quest_icons.cpp, creature_icons.cpp).
void PaintAcorn(Canvas& c);
void PaintSnailShell(Canvas& c);
void PaintScarecrow(Canvas& c);
void PaintMarble(Canvas& c);
void PaintRedClover(Canvas& c);
void PaintComputerChip(Canvas& c);
void PaintSodaCan(Canvas& c);
void PaintPaperGlider(Canvas& c);
void PaintAntHill(Canvas& c);
void PaintBomb(Canvas& c);
void PaintBlastedHill(Canvas& c);
void PaintBreadCrumb(Canvas& c);
void PaintCheese(Canvas& c);
void PaintCandy(Canvas& c);
void PaintKindling(Canvas& c);
void PaintLilyPad(Canvas& c);
void PaintBeeHive(Canvas& c);
void PaintTrappedMouse(Canvas& c);
void PaintFloodedMouse(Canvas& c);
void PaintFlea(Canvas& c);
void PaintTick(Canvas& c);
void PaintMoth(Canvas& c);
void PaintFish(Canvas& c);
void PaintGlowBug(Canvas& c);

// Water the tunnels scroll (water_sprites.cpp): the pipe's six frames and the gutter's.
void PaintPipeWater0(Canvas& c);
void PaintPipeWater1(Canvas& c);
void PaintPipeWater2(Canvas& c);
void PaintPipeWater3(Canvas& c);
void PaintPipeWater4(Canvas& c);
void PaintPipeWater5(Canvas& c);
void PaintGutterWater(Canvas& c);

// The name-entry cursor (high_score_sprites.cpp).
void PaintNameCursor(Canvas& c);

}  // namespace datagen
