// Builders of the models that carry a shape of their own (model_table.cpp
// names which model each one builds); every builder returns two geometries,
// the shape every model of the game has.
#pragma once
#include "datagen/datagen.h"

namespace datagen {

using ModelBuilder = Model (*)();

// A flat leaf lying on the ground: blade and midrib.
Model BuildRoundLeaf();
Model BuildLongLeaf();
Model BuildHeartLeaf();

}  // namespace datagen
