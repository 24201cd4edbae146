// Builders of the garbage level's items (model_table.cpp names which model
// each one builds); each returns at least two geometries.
#pragma once
#include "datagen/datagen.h"

namespace datagen {

// The soda can, its pull tab and the flap of its opening.
Model BuildSodaCan();
Model BuildSodaCanTab();
Model BuildSodaCanLid();

// The half-buried junk: a bottle cap, crumpled paper, a tin, a milk carton,
// a cereal box, an egg carton, a jar, a pizza box and a crate.
Model BuildBottleCap();
Model BuildCrumpledPaper();
Model BuildTin();
Model BuildMilkCarton();
Model BuildCerealBox();
Model BuildEggCarton();
Model BuildJar();
Model BuildPizzaBox();
Model BuildCrate();

// The glider: its body, a wing (spanning y, turned flat when fitted), the
// tail propeller and the nose propeller.
Model BuildGliderBody();
Model BuildGliderWing();
Model BuildGliderTail();
Model BuildGliderPropeller();

}  // namespace datagen
