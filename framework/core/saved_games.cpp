/*
 * Stores the progress of a run as a 24-byte big-endian record, one file per slot, and brings it
 * back. SaveGame takes the progress from the installed getter, encodes it and hands the bytes to
 * WritePrefsFolderFile. LoadSavedGame gets a checked record from ReadSavedGameSlot, then passes it
 * to the installed setter and sets gCurrentLevel. Both routines must therefore be installed before
 * a game is saved or loaded, while ReadSavedGameSlot needs neither and leaves the run alone.
 */
#include "framework/core/saved_games.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "framework/core/alerts.h"
#include "framework/core/bigendian.h"
#include "framework/core/damaged_file.h"
#include "framework/core/level_state.h"
#include "framework/core/prefs_folder.h"
#include "toolbox/files.h"

namespace {

SavedGameProgressGetter gGetProgress = nullptr;
SavedGameProgressSetter gRestoreProgress = nullptr;

}  // namespace

void InstallSavedGameProgressRoutines(SavedGameProgressGetter get, SavedGameProgressSetter restore) {
    gGetProgress = get;
    gRestoreProgress = restore;
}

namespace {

bool SlotPath(int slot, char* path, size_t size) {
    // The range check also keeps the letter below between A and H.
    if (slot < 0 || slot >= NUM_SAVE_SLOTS) return false;
    std::snprintf(path, size, ":Bramblet2:Save%c", char('A' + slot));
    return true;
}

// Fills from the last byte backwards, lowest byte first: 1024 in four bytes becomes 00 00 04 00.
void PutBE(uint8_t* at, uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; i--) {
        at[i] = uint8_t(value);
        value >>= 8;
    }
}

}  // namespace

// Each field goes to a fixed offset, so the file depends neither on the host's byte order nor on
// the layout of the struct. The health is stored as the bits of its float: 0.5 becomes 3F 00 00
// 00.
void EncodeSavedGame(const SavedGame& game, uint8_t bytes[SAVED_GAME_FILE_SIZE]) {
    uint32_t healthBits;
    std::memcpy(&healthBits, &game.playerHealth, 4);
    PutBE(bytes + 0, game.timestamp, 8);
    PutBE(bytes + 8, game.version, 4);
    PutBE(bytes + 12, game.score, 4);
    PutBE(bytes + 16, healthBits, 4);
    bytes[20] = game.level;
    bytes[21] = game.numLives;
    bytes[22] = game.numCloverPiecesB;
    bytes[23] = 0;
}

// Only unpacks the bytes; version, level and health are checked by ReadSavedGameSlot. The offsets
// must stay the same as in EncodeSavedGame.
void DecodeSavedGame(const uint8_t bytes[SAVED_GAME_FILE_SIZE], SavedGame* game) {
    game->timestamp = uint64_t(ByteSwapInt64(bytes + 0));
    game->version = ByteSwapUInt32(bytes + 8);
    game->score = ByteSwapUInt32(bytes + 12);
    game->playerHealth = ByteSwapFloat(bytes + 16);
    game->level = bytes[20];
    game->numLives = bytes[21];
    game->numCloverPiecesB = bytes[22];
    game->padding = 0;
}

bool SaveGame(int slot) {
    char path[256];
    if (!SlotPath(slot, path, sizeof(path))) return false;

    GAME_ASSERT(gGetProgress);
    const SavedGameProgress progress = gGetProgress();
    SavedGame game = {};
    game.timestamp = uint64_t(std::time(nullptr));
    game.version = SAVE_GAME_VERSION;
    game.score = progress.score;
    game.playerHealth = progress.health;
    // The file names the level to play next: a save made while gCurrentLevel is 3 stores 4, and
    // loading sets 4 unchanged.
    game.level = uint8_t(gCurrentLevel + 1);
    game.numLives = progress.lives;
    game.numCloverPiecesB = uint8_t(progress.cloverPiecesB & 0xFF);
    uint8_t bytes[SAVED_GAME_FILE_SIZE];
    EncodeSavedGame(game, bytes);

    bool located = false;
    OSErr err = LocatePrefsFolder(true, &located);
    if (!located) return false;  // already reported
    // Stays kCreate when the game's own folder could not be made and the write is skipped, so the
    // message below is then the one about creating the file.
    PrefsFileStep failed = PrefsFileStep::kCreate;
    if (err == noErr) err = WritePrefsFolderFile(path, bytes, SAVED_GAME_FILE_SIZE, FourCC("QRSv"), &failed);
    if (err == noErr) return true;
    // Taken before any alert is shown, while the host error of the failed call is still the last
    // one.
    const std::string why = DescribePrefsFileFailure(path, err);
    switch (failed) {
        case PrefsFileStep::kOpen: ShowAlert("Couldn't open file for writing: %s.", why.c_str()); break;
        case PrefsFileStep::kWrite: ShowAlert("Couldn't write saved game file: %s.", why.c_str()); break;
        default: ShowAlert("Couldn't create save file: %s.", why.c_str()); break;
    }
    return false;
}

bool ReadSavedGameSlot(int slot, SavedGame* out) {
    char path[256];
    if (!SlotPath(slot, path, sizeof(path))) return false;
    // Looked up quietly each time: the listing asks for every slot, and
    // without the folder the slot would be looked for somewhere else.
    if (FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &gPrefsFolderVRefNum,
                   &gPrefsFolderDirID) != noErr) {
        return false;
    }
    // One byte more than a slot holds, so that a longer file shows.
    uint8_t bytes[SAVED_GAME_FILE_SIZE + 1];
    int32_t count = 0;
    // A good slot ends in eofErr with a count of 24, as 25 bytes were asked for. A longer file
    // gives 25 and fails the size check below.
    const OSErr err = ReadPrefsFolderFile(path, bytes, sizeof(bytes), &count);
    char contents[32];
    std::snprintf(contents, sizeof(contents), "Saved game %c", char('A' + slot));
    if (err != noErr && err != eofErr) {
        // A missing file is just an empty slot and needs no message.
        if (err != fnfErr) SetAsideUnreadableFile(path, err, contents, "the slot is shown as empty");
        return false;
    }
    SavedGame game;
    // The size is tested before decoding, so a short file's unfilled bytes are never read.
    bool valid = count == SAVED_GAME_FILE_SIZE;
    if (valid) {
        DecodeSavedGame(bytes, &game);
        // A health that is not a number between 0 and 1 did not come from a save.
        valid = game.version == SAVE_GAME_VERSION && game.level < NUM_LEVELS && game.playerHealth >= 0.0f &&
                game.playerHealth <= 1.0f;
    }
    if (!valid) {
        SetAsideDamagedFile(path, contents, "the slot is shown as empty");
        return false;
    }
    if (out) *out = game;
    return true;
}

bool LoadSavedGame(int slot) {
    GAME_ASSERT(gRestoreProgress);
    SavedGame game;
    // Nothing of the current run is touched until the record has passed its checks.
    if (!ReadSavedGameSlot(slot, &game)) return false;
    SavedGameProgress progress;
    progress.score = game.score;
    progress.health = game.playerHealth;
    // A run that starts with no lives would end at its first death.
    progress.lives = game.numLives > 0 ? game.numLives : 1;
    progress.cloverPiecesB = game.numCloverPiecesB;
    gRestoreProgress(progress);
    gCurrentLevel = game.level;
    return true;
}
