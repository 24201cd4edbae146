// Interim until the player record holds the lives, health and clover pieces
// and the score exists: the run's progress is kept here, so saved games
// already round-trip. The player code takes these two functions over.
#include "framework/saved_games.h"

namespace {

SavedGameProgress gInterimProgress = {0, 1.0f, 3, 0};

}  // namespace

SavedGameProgress GetSavedGameProgress() { return gInterimProgress; }

void RestoreSavedGameProgress(const SavedGameProgress& progress) { gInterimProgress = progress; }
