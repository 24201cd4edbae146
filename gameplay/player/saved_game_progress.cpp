// The run's progress that a saved game keeps: the score beside the player
// record, and the record's lives, health and clover pieces.
#include "gameplay/player/saved_game_progress.h"
#include "gameplay/player/player.h"

uint32_t gRestoredGameScore = 0;

SavedGameProgress GetSavedGameProgress() {
    return {gScore, gPlayerStatus.health, gPlayerStatus.lives, gPlayerStatus.cloverPiecesB};
}

void RestoreSavedGameProgress(const SavedGameProgress& progress) {
    gScore = progress.score;
    gRestoredGameScore = progress.score;
    gPlayerStatus.health = progress.health;
    gPlayerStatus.lives = progress.lives;
    gPlayerStatus.cloverPiecesB = progress.cloverPiecesB;
}
