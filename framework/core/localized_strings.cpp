/*
 * Loads the string table for one language and serves texts by id. The loader keeps the whole CSV
 * file in one buffer, has CSVIterator cut it up in place and stores a pointer to one field per
 * row, so returned texts live only until the next load or dispose. Lookups and formatting read
 * that pointer table and copy nothing into it.
 */
#include "framework/core/localized_strings.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "framework/core/alerts.h"
#include "framework/core/data_file.h"
#include "framework/core/guarded_alloc.h"
#include "toolbox/memory.h"

namespace {

Ptr gStringsBuffer = nullptr;
// One entry more than the highest row id, so that id 170 is a valid index; it stays null and reads
// as an empty string.
const char* gStringPointers[NUM_LOCALIZED_STRINGS + 1];
bool gStringsLoaded = false;

const char* const kLanguageCodes[NUM_LANGUAGES] = {"en", "fr", "de", "es", "it", "sv", "nl"};

}  // namespace

// The pointers lead into the buffer, so they are cleared along with it. Calling this with nothing
// loaded is harmless.
void DisposeLocalizedStrings() {
    if (gStringsBuffer) SafeDisposePtr(gStringsBuffer);
    gStringsBuffer = nullptr;
    gStringsLoaded = false;
    std::memset(gStringPointers, 0, sizeof(gStringPointers));
}

void LoadLocalizedStrings(int languageID) {
    DisposeLocalizedStrings();
    GAME_ASSERT(languageID >= 0);
    GAME_ASSERT(languageID < NUM_LANGUAGES);

    constexpr const char* kStringsPath = ":System:strings.csv";
    DataFileScope scope(kStringsPath);
    gStringsBuffer = LoadDataFile(kStringsPath, nullptr);
    gStringPointers[0] = "???";
    gStringsLoaded = true;

    int row = 1;
    char* csvCursor = gStringsBuffer;
    // A byte-order mark from an editor would otherwise end up in row 1.
    if (csvCursor && std::strncmp(csvCursor, "\xEF\xBB\xBF", 3) == 0) csvCursor += 3;

    while (csvCursor) {
        const char* text = nullptr;
        const char* firstNonEmpty = nullptr;
        bool endOfRow = false;
        // Runs to the end of the row even once the text is found, since the cursor must reach the
        // next row.
        for (int column = 0; !endOfRow; column++) {
            char* field = CSVIterator(&csvCursor, &endOfRow);
            if (!field || !field[0]) continue;
            if (!firstNonEmpty) firstNonEmpty = field;
            if (column == languageID) text = field;
        }
        // An untranslated string falls back to the first filled column of its row. A row with no
        // text at all is skipped and uses up no id.
        if (!text) text = firstNonEmpty;
        if (!text) continue;
        GAME_ASSERT(row < NUM_LOCALIZED_STRINGS);
        gStringPointers[row++] = text;
    }

    // Exactly 169 rows must have text. A file that was not found leaves row at 1 and fails here
    // too.
    GAME_ASSERT(row == NUM_LOCALIZED_STRINGS);
}

const char* GetLocalizedString(int stringID) {
    if (!gStringsLoaded) return "STRINGS NOT LOADED";
    unsigned id = unsigned(stringID);
    // As unsigned, a negative id becomes a huge one, so one comparison covers both ends.
    if (id > unsigned(NUM_LOCALIZED_STRINGS)) return "ILLEGAL STRING ID";
    const char* text = gStringPointers[id];
    return text ? text : "";
}

int FormatLocalizedString(int stringID, char* buffer, size_t bufferSize, const char* format, ...) {
    if (!buffer || bufferSize == 0) return 0;
    const char* text = GetLocalizedString(stringID);
    const char* hash = std::strchr(text, '#');
    size_t n = hash ? size_t(hash - text) : 0;

    // Without a '#', or with no room for even one formatted character before the terminator, the
    // text is copied as it stands and cut to fit.
    if (!hash || n + 1 >= bufferSize) {
        size_t length = std::strlen(text);
        if (length > bufferSize - 1) length = bufferSize - 1;
        std::memcpy(buffer, text, length);
        buffer[length] = '\0';
        return int(length);
    }

    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    va_list args;
    va_start(args, format);
    int formatted = std::vsnprintf(buffer + n, bufferSize - n, format, args);
    va_end(args);
    if (formatted < 0) {
        buffer[n] = '\0';
        return int(n);
    }
    // vsnprintf reports what it would have written; keep to what fits.
    size_t written = n + size_t(formatted);
    // For "A#B" with "%d" and 12, a large buffer gets "A12B" and 4 is returned; with 4 bytes,
    // written is 3, no room is left for "B" and the result is "A12".
    if (written > bufferSize - 1) written = bufferSize - 1;

    const char* rest = hash + 1;
    size_t restLength = std::strlen(rest);
    size_t room = bufferSize - 1 - written;
    if (restLength > room) restLength = room;
    std::memcpy(buffer + written, rest, restLength);
    written += restLength;
    buffer[written] = '\0';
    return int(written);
}

int GetDefaultLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return LANGUAGE_ENGLISH;
    int language = LANGUAGE_ENGLISH;
    bool found = false;
    // SDL lists locales in order of preference and ends the list with a null language, so the
    // first match wins; English remains if none matches.
    for (const SDL_Locale* locale = locales; locale->language && !found; locale++) {
        for (int i = 0; i < NUM_LANGUAGES; i++) {
            if (std::strncmp(locale->language, kLanguageCodes[i], 2) == 0) {
                language = i;
                found = true;
                break;
            }
        }
    }
    SDL_free(locales);
    return language;
}
