#include <cstring>
#include <string>

#include "framework/core/alerts.h"
#include "framework/core/damaged_file.h"
#include "framework/core/prefs_folder.h"
#include "frontend/screens/high_scores.h"
#include "toolbox/errors.h"
#include "toolbox/files.h"

HighScoreEntry gHighScores[NUM_HIGH_SCORES];

namespace {

constexpr const char* kHighScoresPath = ":Bramblet2:HighScores4";
constexpr int kEntryBytes = HIGH_SCORES_FILE_SIZE / NUM_HIGH_SCORES;

// What the name entry can type: " " to "~" with the letters upper case.
bool IsTypeableNameChar(uint8_t c) {
    return c >= ' ' && c <= '~' && !(c >= 'a' && c <= 'z');
}

// Typed characters up to the first NUL and only NULs after it; the last
// byte is the terminator, forced to 0 on reading.
bool NameCouldBeTyped(const char name[HIGH_SCORE_NAME_SIZE]) {
    int i = 0;
    while (i < HIGH_SCORE_NAME_SIZE - 1 && name[i] && IsTypeableNameChar(uint8_t(name[i]))) i++;
    for (; i < HIGH_SCORE_NAME_SIZE - 1; i++) {
        if (name[i]) return false;
    }
    return true;
}

}  // namespace

void EncodeHighScores(const HighScoreEntry table[NUM_HIGH_SCORES], uint8_t bytes[HIGH_SCORES_FILE_SIZE]) {
    for (int i = 0; i < NUM_HIGH_SCORES; i++) {
        uint8_t* at = bytes + i * kEntryBytes;
        std::memcpy(at, table[i].name, HIGH_SCORE_NAME_SIZE);
        for (int b = 0; b < 4; b++) at[HIGH_SCORE_NAME_SIZE + b] = uint8_t(table[i].score >> (8 * b));
    }
}

bool DecodeHighScores(const uint8_t* bytes, size_t size, HighScoreEntry table[NUM_HIGH_SCORES]) {
    const size_t tableSize = sizeof(HighScoreEntry) * NUM_HIGH_SCORES;
    std::memset(table, 0, tableSize);
    if (!bytes || size != size_t(HIGH_SCORES_FILE_SIZE)) return false;
    for (int i = 0; i < NUM_HIGH_SCORES; i++) {
        const uint8_t* at = bytes + i * kEntryBytes;
        std::memcpy(table[i].name, at, HIGH_SCORE_NAME_SIZE);
        table[i].name[HIGH_SCORE_NAME_SIZE - 1] = 0;
        uint32_t score = 0;
        for (int b = 3; b >= 0; b--) score = score << 8 | at[HIGH_SCORE_NAME_SIZE + b];
        table[i].score = score;
        const bool inOrder = i == 0 || table[i - 1].score >= score;
        if (!inOrder || !NameCouldBeTyped(table[i].name)) {
            std::memset(table, 0, tableSize);
            return false;
        }
    }
    return true;
}

void LoadHighScores() {
    // The folder is looked up quietly: without it there is nothing to read,
    // and the save that follows reports it.
    OSErr err = FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &gPrefsFolderVRefNum,
                           &gPrefsFolderDirID);
    uint8_t bytes[HIGH_SCORES_FILE_SIZE + 1];
    int32_t count = 0;
    if (err == noErr) err = ReadPrefsFolderFile(kHighScoresPath, bytes, sizeof(bytes), &count);
    if (err == fnfErr) {
        DecodeHighScores(nullptr, 0, gHighScores);
        SaveHighScores();
        return;
    }
    // A short read ends in eofErr with the bytes there counted. A file that
    // cannot be read is kept like a damaged one, so the table saved after the
    // next score never replaces it.
    if (err != noErr && err != eofErr) {
        SetAsideUnreadableFile(kHighScoresPath, err, "The high scores", "the table starts empty");
        DecodeHighScores(nullptr, 0, gHighScores);
        return;
    }
    if (!DecodeHighScores(bytes, size_t(count), gHighScores)) {
        SetAsideDamagedFile(kHighScoresPath, "The high scores", "the table starts empty");
    }
}

bool SaveHighScores() {
    bool located = false;
    OSErr err = LocatePrefsFolder(true, &located);
    if (!located) return false;  // already reported
    uint8_t bytes[HIGH_SCORES_FILE_SIZE];
    EncodeHighScores(gHighScores, bytes);
    if (err == noErr) err = WritePrefsFolderFile(kHighScoresPath, bytes, HIGH_SCORES_FILE_SIZE, FourCC("Skor"), nullptr);
    if (err == noErr) return true;
    ShowAlert("Unable to Save High Scores file: %s.", DescribePrefsFileFailure(kHighScoresPath, err).c_str());
    return false;
}

void ClearHighScores() {
    std::memset(gHighScores, 0, sizeof(gHighScores));
    SaveHighScores();
}

int16_t InsertHighScore(uint32_t score, bool restoredGame, uint32_t restoredScore) {
    if (restoredGame && score == restoredScore) {
        for (const HighScoreEntry& entry : gHighScores) {
            if (entry.score == score) return -1;
        }
    }
    for (int i = 0; i < NUM_HIGH_SCORES; i++) {
        if (gHighScores[i].score < score) {
            std::memmove(&gHighScores[i + 1], &gHighScores[i], sizeof(HighScoreEntry) * size_t(NUM_HIGH_SCORES - 1 - i));
            std::memset(gHighScores[i].name, 0, HIGH_SCORE_NAME_SIZE);
            gHighScores[i].score = score;
            return int16_t(i);
        }
    }
    return -1;
}

void MakeDrawableHighScoreName(const char name[HIGH_SCORE_NAME_SIZE], char out[HIGH_SCORE_NAME_SIZE]) {
    int i = 0;
    for (; i < HIGH_SCORE_NAME_SIZE - 1 && name[i]; i++) {
        const uint8_t c = uint8_t(name[i]);
        out[i] = c >= ' ' && c <= '~' ? char(c) : '?';
    }
    out[i] = 0;
}
