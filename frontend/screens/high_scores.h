// The table of the 15 best scores, kept in ":Bramblet2:HighScores4" in the
// preferences folder, and the screen that enters a new score into it.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int NUM_HIGH_SCORES = 15;
constexpr int HIGH_SCORE_NAME_SIZE = 16;  // 15 characters and a NUL
constexpr int HIGH_SCORES_FILE_SIZE = 300;

struct HighScoreEntry {
    char name[HIGH_SCORE_NAME_SIZE];
    uint32_t score;
};

// Best first.
extern HighScoreEntry gHighScores[NUM_HIGH_SCORES];

// Reads the table. A missing file gives an empty table written to a new file;
// a short, long or impossible one (see DecodeHighScores) gives an empty table
// and is moved aside with a word to the player (damaged_file.h); any other
// error opening it is reported and gives an empty table.
void LoadHighScores();
// Writes the table through a temporary file; false (after an alert) when it
// could not be written, the old file then being left as it was.
bool SaveHighScores();
// Zeroes the table and saves it.
void ClearHighScores();

// The 300-byte file image: per entry the name's 16 bytes, then the score
// little-endian. Decoding gives the empty table and false for anything but a
// whole image the game could have written: every name what the name entry
// types (" " to "~", letters upper case) up to its NUL and NULs after it,
// the scores best first. A whole one has every name's last byte forced to 0.
void EncodeHighScores(const HighScoreEntry table[NUM_HIGH_SCORES], uint8_t bytes[HIGH_SCORES_FILE_SIZE]);
bool DecodeHighScores(const uint8_t* bytes, size_t size, HighScoreEntry table[NUM_HIGH_SCORES]);

// Enters score s into the table: the row it took (entries from there on
// moved down, the last dropped, its name zeroed) or -1. A restored game whose
// score has not changed since it was loaded is not entered again when that
// score is already listed.
int16_t InsertHighScore(uint32_t score, bool restoredGame, uint32_t restoredScore);

// A name as it may be drawn: up to its NUL, every byte outside " ".."~"
// shown as "?".
void MakeDrawableHighScoreName(const char name[HIGH_SCORE_NAME_SIZE], char out[HIGH_SCORE_NAME_SIZE]);

// The table's title: sprite 13 of the "Bonus" series, wherever the table
// opens. The caller has it in its scene sprite group at `sceneSprite` and has
// set the 2D projection and the transparency up.
constexpr int HIGH_SCORES_TITLE_SPRITE = 13;
constexpr const char* HIGH_SCORES_TITLE_PATH = ":Sprites:Bonus:013.tga";
void DrawHighScoresTitle(int sceneSprite);

// The end of a run: the final score, then the table with the new row open
// for a name when it placed; the table is saved. Nothing at all for 0.
void DoHighScoresScreen();
