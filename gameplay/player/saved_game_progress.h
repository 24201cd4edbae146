// The run's progress that a saved game keeps, gathered from and put back into
// the score and the player record.
#pragma once

#include "framework/core/saved_games.h"

SavedGameProgress GetSavedGameProgress();
// Also records the score as that of the restored game, so the high-score
// table does not list a restored game twice.
void RestoreSavedGameProgress(const SavedGameProgress& progress);
extern uint32_t gRestoredGameScore;
