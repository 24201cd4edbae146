/*
 * Offers the save slots as a menu and saves to or loads from the one picked. BuildFileMenu turns
 * the slots into rows, RunMenu hands back the id of the chosen row, and DoFileScreen acts on it as
 * a slot index. Both arrays are built anew on each pass, so after a failed attempt the listing
 * shows the slots as they are then. The rows point into the text buffers, which therefore have to
 * live until RunMenu returns.
 */
#include "frontend/screens/file_screen.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>

#include "framework/core/alerts.h"
#include "framework/core/level_state.h"
#include "framework/core/localized_strings.h"
#include "framework/core/saved_games.h"
#include "frontend/menu/menu.h"

namespace {

// Exactly what saving needs with eight slots: sentinel, title, subtitle, spacer, eight slots,
// spacer, the leaving row and the end sentinel. Loading has no subtitle and uses 14.
constexpr int kMaxRows = 15;
constexpr int kTextSize = 256;
constexpr int kNumTexts = 9;  // the subtitle and eight slots

struct LocalDate {
    int day, month, year;
};

LocalDate DateOf(uint64_t timestamp) {
    const time_t t = time_t(timestamp);
    struct tm local;
    if (!localtime_r(&t, &local)) return {0, 0, 0};
    // The month stays 0 to 11, because the listing adds it to string number 65; tm_year counts
    // from 1900.
    return {local.tm_mday, local.tm_mon, local.tm_year + 1900};
}

// Fills `menu` with the slot listing; returns the rows used.
int BuildFileMenu(bool saving, MenuItem menu[kMaxRows], char texts[kNumTexts][kTextSize]) {
    int n = 0;
    const auto add = [&](const MenuItem& row) {
        GAME_ASSERT(n < kMaxRows);
        menu[n++] = row;
    };
    add({.type = kMISENTINEL, .id = MenuID("file")});
    add({.type = kMITITLE, .text = saving ? 59 : 58});
    if (saving) {
        // Entry 8 lies after the slots' own texts 0 to 7, so the subtitle overwrites none of them.
        FormatLocalizedString(60, texts[8], kTextSize, "%d", int(gCurrentLevel + 2));
        add({.type = kMISUBTITLE, .rawText = texts[8]});
    }
    add({.type = kMISPACER});
    for (int i = 0; i < NUM_SAVE_SLOTS; i++) {
        const char letter = char('A' + i);
        SavedGame game;
        if (ReadSavedGameSlot(i, &game)) {
            const LocalDate date = DateOf(game.timestamp);
            std::snprintf(texts[i], kTextSize, "%s %c:\t\t%s %d\t\t%d %s %d", GetLocalizedString(64), letter,
                          GetLocalizedString(63), int(game.level) + 1, date.day, GetLocalizedString(65 + date.month),
                          date.year);
            add({.type = kMIPICK, .text = -1, .rawText = texts[i], .id = i, .next = kMenuNextExit});
        } else {
            std::snprintf(texts[i], kTextSize, "%s %c:\t\t%s", GetLocalizedString(64), letter, GetLocalizedString(62));
            if (saving) {
                add({.type = kMIPICK, .text = -1, .rawText = texts[i], .id = i, .next = kMenuNextExit});
            } else {
                // When loading, a slot that could not be read becomes a label instead of a pick
                // row, so it has no id to return. When saving, the same slot can be picked.
                add({.type = kMILABEL, .text = -1, .rawText = texts[i]});
            }
        }
    }
    add({.type = kMISPACER});
    // The id -1 lies outside the slot indices; DoFileScreen takes a negative result as leaving
    // without a choice.
    add({.type = kMIPICK, .text = saving ? 61 : 89, .id = -1, .next = kMenuNextExit});
    add({.type = kMISENTINEL, .id = 0});
    return n;
}

}  // namespace

bool DoFileScreen(int32_t mode, void (*drawHook)()) {
    const bool saving = mode == FILE_SCREEN_SAVE;
    for (;;) {
        MenuItem menu[kMaxRows];
        char texts[kNumTexts][kTextSize] = {};
        BuildFileMenu(saving, menu, texts);
        const int32_t slot = RunMenu(menu, nullptr, nullptr, drawHook);
        if (slot < 0) return false;
        if (saving) {
            // SaveGame has told the player what went wrong.
            if (SaveGame(slot)) return true;
        } else {
            if (LoadSavedGame(slot)) return true;
            ShowAlert("Couldn't load the saved game.");
        }
    }
}
