// The eight saved-game slots ":Bramblet2:SaveA" to ":Bramblet2:SaveH" in the
// preferences folder: 24 big-endian bytes each.
#pragma once
#include <cstdint>

constexpr uint32_t SAVE_GAME_VERSION = 1024;
constexpr int NUM_SAVE_SLOTS = 8;
constexpr int SAVED_GAME_FILE_SIZE = 24;

struct SavedGame {
    uint64_t timestamp;  // seconds since 1970-01-01 UTC
    uint32_t version;
    uint32_t score;
    float playerHealth;  // 0..1
    uint8_t level;       // the level to play next, 0-9
    uint8_t numLives;
    uint8_t numCloverPiecesB;
    uint8_t padding;
};

// What a saved game keeps of the run being played (the level aside, which is
// gCurrentLevel), and where a loaded one is put back.
struct SavedGameProgress {
    uint32_t score;
    float health;
    uint8_t lives;
    int16_t cloverPiecesB;
};
// Gameplay gathers and puts back the progress (GetSavedGameProgress,
// RestoreSavedGameProgress in gameplay/player/saved_game_progress.h); the game
// installs the two routines at start-up.
using SavedGameProgressGetter = SavedGameProgress (*)();
using SavedGameProgressSetter = void (*)(const SavedGameProgress& progress);
void InstallSavedGameProgressRoutines(SavedGameProgressGetter get, SavedGameProgressSetter restore);

// Alerts (naming the file and the reason) and returns false when the slot
// could not be written; the slot's previous file is then left as it was.
bool SaveGame(int slot);
// On true the game state holds the slot's level, score, lives, health and
// clover pieces.
bool LoadSavedGame(int slot);
// True when the slot holds a valid saved game (24 bytes, version 1024, level
// below 10, health 0..1). A missing or unreadable slot is simply empty; one
// that is there but not valid is moved aside with a word to the player
// (damaged_file.h), so the slot may be saved into without losing it.
bool ReadSavedGameSlot(int slot, SavedGame* out);

// The 24-byte file image of a record, and back (false when too short).
void EncodeSavedGame(const SavedGame& game, uint8_t bytes[SAVED_GAME_FILE_SIZE]);
void DecodeSavedGame(const uint8_t bytes[SAVED_GAME_FILE_SIZE], SavedGame* game);
