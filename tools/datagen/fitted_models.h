// Models built to a shape of their own from the size the generic block of
// their place would have had (fitted_model_table.cpp names which model each
// one builds): a builder gets those full sizes (x, height, z) and keeps them
// where the game places or collides by the model's box, and sets its own
// sizes where the game's boxes, hub or fuse points ask for them.
#pragma once
#include <vector>

#include "datagen/datagen.h"

namespace datagen {

using FittedBuilder = Model (*)(const Vec3& extent);

struct FittedModelSpec {
    const char* path;
    int index;
    FittedBuilder build;
};

const std::vector<FittedModelSpec>& FittedModelTable();

// The global group (global_item_builders.cpp): the shield bubble, the glide
// trail's two wings, the butterfly's body and wings, the firecracker.
Model BuildShieldBubble(const Vec3&);
Model BuildTrailWingLeft(const Vec3&);
Model BuildTrailWingRight(const Vec3&);
Model BuildButterflyBody(const Vec3&);
Model BuildButterflyWingLeft(const Vec3&);
Model BuildButterflyWingRight(const Vec3&);
Model BuildFirecracker(const Vec3&);

// Foliage (foliage_builders.cpp): tall weeds, flowers, a mushroom, a reed.
Model BuildGrassTuft(const Vec3&);
Model BuildDandelion(const Vec3&);
Model BuildThistle(const Vec3&);
Model BuildRedFlower(const Vec3&);
Model BuildYellowFlower(const Vec3&);
Model BuildBlueFlower(const Vec3&);
Model BuildWhiteFlower(const Vec3&);
Model BuildMushroom(const Vec3&);
Model BuildCattail(const Vec3&);

// The level exit of every open level and its landmark (exit_builders.cpp).
Model BuildLevelExit(const Vec3&);

// The garden's and sidewalk's scenery and quest things (yard_builders.cpp).
Model BuildEvilSeed(const Vec3&);
Model BuildScarecrowBody(const Vec3&);
Model BuildScarecrowHead(const Vec3&);
Model BuildScarecrowHat(const Vec3&);
Model BuildFlowerPot(const Vec3&);
Model BuildBoulder(const Vec3&);
Model BuildBrickPile(const Vec3&);
Model BuildTreeStump(const Vec3&);
Model BuildGlassPebble(const Vec3&);
Model BuildLilyPad(const Vec3&);
Model BuildFloatingTwig(const Vec3&);
Model BuildBigBrick(const Vec3&);
Model BuildSilverCoin(const Vec3&);
Model BuildCopperCoin(const Vec3&);
Model BuildMarbleScenery(const Vec3&);
Model BuildGumBlob(const Vec3&);
Model BuildPebblePile(const Vec3&);
Model BuildFloatingLeaf(const Vec3&);
Model BuildBerry(const Vec3&);
Model BuildSquishedBerry(const Vec3&);

// Devices (device_builders.cpp): the rotating bar's frame and its cross, the
// bounce pad's spring and its pads, the vacuum and its mouth.
Model BuildRotatingBarBase(const Vec3&);
Model BuildRotatingBar(const Vec3&);
Model BuildBouncePadBase(const Vec3&);
Model BuildBouncePadTop(const Vec3&);
Model BuildCushion(const Vec3&);
Model BuildVacuum(const Vec3&);
Model BuildVacuumMouth(const Vec3&);

// The playroom (playroom_builders.cpp).
Model BuildToyDrum(const Vec3&);
Model BuildMarbleShine(const Vec3&);
Model BuildGameMarble(const Vec3&);
Model BuildBowlingPin(const Vec3&);
Model BuildTrafficCone(const Vec3&);
Model BuildBeachBall(const Vec3&);
Model BuildToyChest(const Vec3&);
Model BuildRingStacker(const Vec3&);
Model BuildJackInTheBox(const Vec3&);
Model BuildToyHouse(const Vec3&);
Model BuildToyRocket(const Vec3&);

// The closet (closet_builders.cpp).
Model BuildMothBall(const Vec3&);
Model BuildShoe(const Vec3&);
Model BuildBoot(const Vec3&);
Model BuildHatBox(const Vec3&);
Model BuildFoldedSweater(const Vec3&);
Model BuildTowelStack(const Vec3&);
Model BuildBeltCoil(const Vec3&);
Model BuildMine(const Vec3&);
Model BuildChipRed(const Vec3&);
Model BuildChipGreen(const Vec3&);
Model BuildChipBlue(const Vec3&);
Model BuildClosetMap(const Vec3&);
Model BuildSweaterPile(const Vec3&);
Model BuildSock(const Vec3&);

// The park and the garbage level (park_builders.cpp).
Model BuildAntSeed(const Vec3&);
Model BuildBreadCrumb(const Vec3&);
Model BuildSugarCube(const Vec3&);
Model BuildFloatingLilyFlower(const Vec3&);
Model BuildParkBench(const Vec3&);
Model BuildTrashBin(const Vec3&);
Model BuildPicnicBasket(const Vec3&);
Model BuildBananaPeel(const Vec3&);

// The tunnel rides' obstacles (tunnel_obstacle_builders.cpp), shaped round
// the segments the rides test against the player.
Model BuildNail(const Vec3&);
Model BuildSludgeBlob(const Vec3&);
Model BuildHealthPickUp(const Vec3&);
Model BuildNailRing(const Vec3&);
Model BuildPineConeObstacle(const Vec3&);
Model BuildGutterLeaf(const Vec3&);

// The screens (screen_builders.cpp): the bonus clover icons and stage, the
// win screen's lawn.
Model BuildCloverIcon(const Vec3&);
Model BuildGoldCloverIcon(const Vec3&);
Model BuildBlueCloverIcon(const Vec3&);
Model BuildBonusStage(const Vec3&);
Model BuildWinLawn(const Vec3&);

}  // namespace datagen
