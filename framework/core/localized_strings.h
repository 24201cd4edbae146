// Localised strings: one row of ":System:strings.csv" per string id, one
// column per language.
#pragma once
#include <cstddef>

enum GameLanguageID {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_FRENCH,
    LANGUAGE_GERMAN,
    LANGUAGE_SPANISH,
    LANGUAGE_ITALIAN,
    LANGUAGE_SWEDISH,
    LANGUAGE_DUTCH,
    NUM_LANGUAGES
};

// Ids 1-169 are the rows with text; 0 is "???" and 170 is always empty.
constexpr int NUM_LOCALIZED_STRINGS = 170;

void LoadLocalizedStrings(int languageID);
void DisposeLocalizedStrings();

// Never fails: fixed texts before a load and for ids above 170.
const char* GetLocalizedString(int stringID);

// The string with its first '#' replaced by the printf-style arguments.
// Never writes past bufferSize bytes; returns the length written.
int FormatLocalizedString(int stringID, char* buffer, size_t bufferSize, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// The first of the system's preferred locales that the game speaks.
int GetDefaultLanguage();

// Cuts the next field out of the text in place and returns it; none at the
// end of the text, where the cursor becomes none. endOfRow is set after the
// last field of a row.
char* CSVIterator(char** csvCursor, bool* endOfRow);
