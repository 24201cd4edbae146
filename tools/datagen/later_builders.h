// Builders of the later levels' scenery and devices (model_table.cpp names
// which model each one builds); each returns at least two geometries.
#pragma once
#include "datagen/datagen.h"

namespace datagen {

// The closet: the silicon door with its three sockets, the glowing bulb and
// its halo, the shoe boxes stacked by the level's tile size (one unit across)
// and the flat board of the same kind.
Model BuildSiliconDoor();
Model BuildGlowBulb();
Model BuildGlowHalo();
Model BuildShoeBox0();
Model BuildShoeBox1();
Model BuildShoeBox2();
Model BuildShoeBox3();
Model BuildFlatBoard();

// The playroom: the push blocks (toy blocks) and the long crayon.
Model BuildToyBlock0();
Model BuildToyBlock1();
Model BuildToyBlock2();
Model BuildToyBlock3();
Model BuildCrayon();

// The park: a tall post and the tables its scenery 73 stands on their boxes.
Model BuildTallPost();
Model BuildParkTable0();
Model BuildParkTable1();
Model BuildParkTable2();

}  // namespace datagen
