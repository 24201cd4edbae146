// Builders of the quest objects and the later levels' items (model_table.cpp
// names which model each one builds); each returns at least two geometries.
#pragma once
#include "datagen/datagen.h"

namespace datagen {

// The park: the sinking platform (a cork float) and the receptacle (a basket).
Model BuildSinkingPlatform();
Model BuildReceptacle();

// The playroom: the puzzle board with its three slots, and its pieces.
Model BuildPuzzleBase();
Model BuildPuzzlePiece0();
Model BuildPuzzlePiece1();
Model BuildPuzzlePiece2();

// The closet: a red clover's string, and the clover hanging from it.
Model BuildCloverHanger();
Model BuildRedClover();

}  // namespace datagen
