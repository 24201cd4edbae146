// Builders of the models that carry a shape of their own (model_table.cpp
// names which model each one builds); every builder returns two geometries,
// the shape every model of the game has.
#pragma once
#include "datagen/datagen.h"

namespace datagen {

using ModelBuilder = Model (*)();

// The six glide-wing frames: one colour, only the pose changes.
Model BuildGlideWings0();
Model BuildGlideWings1();
Model BuildGlideWings2();
Model BuildGlideWings3();
Model BuildGlideWings4();
Model BuildGlideWings5();

// The acorn the hero carries and kicks: nut and cap.
Model BuildAcorn();

// The snail's shell: a coiled whorl on its back, opening to the front.
Model BuildSnailShell();
// The caps a flea and a roach carry and throw (skirt and top), and the
// tick's spit (gob and core).
Model BuildFleaCap();
Model BuildRoachCap();
Model BuildTickSpit();
// Where a raindrop hits the ground: a ring and a crown of droplets.
Model BuildRainSplash();
// The garden's sprinkler (garden_models.cpp): its base, the head that rises
// and its water jet.
Model BuildSprinklerBase();
Model BuildSprinklerHead();
Model BuildSprinklerJet();
// The splash the tunnel ride leaves on the water.
Model BuildTunnelSplash();

// The soldier's grenade: a ribbed body and its lever and pin.
Model BuildGrenade();
// The tobble toy's spinner: a hub and a pair of crossed blades in its x-y plane.
Model BuildTobbleSpinner();
// A tobble toy's laser bolt: a thin glowing rod along z with a bright core.
Model BuildLaserBolt();

// A flat leaf lying on the ground: blade and midrib.
Model BuildRoundLeaf();
Model BuildLongLeaf();
Model BuildHeartLeaf();

// The items (item_models.cpp): the bottle's five crack stages, the three
// keys and their doors, and the power-ups.
Model BuildBottle0();
Model BuildBottle1();
Model BuildBottle2();
Model BuildBottle3();
Model BuildBottle4();
Model BuildKey1();
Model BuildKey2();
Model BuildKey3();
Model BuildKeyDoor1();
Model BuildKeyDoor2();
Model BuildKeyDoor3();
Model BuildHealthPOW();
Model BuildGlidePOW();
Model BuildMapPOW();
Model BuildFreeLifePOW();
Model BuildSpeedRunPOW();
Model BuildCloverPOW();
Model BuildCloverPieceAPOW();
Model BuildCloverPieceBPOW();
Model BuildShieldPOW();

// The park's kindling (twigs, a split log), the bee hive and its door.
Model BuildKindlingTwigs();
Model BuildKindlingLog();
Model BuildBeeHive();
Model BuildHiveDoor();

// The rideable creature of the sidewalk and the playroom.
Model BuildRideCreature();

// The playroom's slot cars (the hero's, the snail's) and their wheel pairs.
Model BuildSlotCar0();
Model BuildSlotCar1();
Model BuildSlotCarWheels();

// The balsa level: the model plane and its two propellers, the blasted ant
// hill, a cloud, a bomb, the blast ring and a bullet.
Model BuildModelPlane();
Model BuildPlanePropeller();
Model BuildPlaneRearPropeller();
Model BuildAntHill();
Model BuildCloud();
Model BuildBomb();
Model BuildBlastRing();
Model BuildBullet();

// The level intros' props (intro_models.cpp).
Model BuildIntroDrop();
Model BuildIntroLawn();
Model BuildIntroRug();
Model BuildIntroFloor();
Model BuildIntroPavement();
Model BuildIntroGutter();
Model BuildIntroBone();
Model BuildIntroPipe();
Model BuildIntroSpout();
Model BuildIntroPuff();
Model BuildIntroRifle();
Model BuildIntroPineCone();
Model BuildIntroSplash();
Model BuildIntroBillboard();
Model BuildIntroTrash();
Model BuildIntroDoorFrame();
Model BuildIntroDoor();
Model BuildIntroSign();
Model BuildIntroCloset();
Model BuildIntroPlane();
Model BuildIntroPropeller();
Model BuildIntroBanner();

}  // namespace datagen
