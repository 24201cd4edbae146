/*
 * Formats problem reports, logs them and shows them in a host message box. Plain alerts return to
 * the caller, while fatal ones end in ShutdownAndQuit. Both log before a box opens, so the text is
 * kept even if the box fails, and both run the input routine and show the cursor first. The
 * handlers, the input routine and the fatal flag are shared state of the whole program.
 */
#include "framework/core/alerts.h"

#include <SDL.h>

#include <cstdarg>

#include "framework/core/data_file.h"
#include "framework/core/shutdown.h"
#include "framework/core/window.h"

namespace {

FatalAlertHandler gFatalAlertHandler = nullptr;
AlertBoxHandler gAlertBoxHandler = nullptr;
SystemDialogRoutine gSystemDialogInputRoutine = nullptr;
bool gFatalAlertShown = false;
constexpr int kAlertBoxColumns = 72;

}  // namespace

// Passing null brings the normal path back; the returned handler lets a caller restore what was
// installed before.
FatalAlertHandler SetFatalAlertHandler(FatalAlertHandler handler) {
    const FatalAlertHandler old = gFatalAlertHandler;
    gFatalAlertHandler = handler;
    return old;
}

AlertBoxHandler SetAlertBoxHandler(AlertBoxHandler handler) {
    const AlertBoxHandler old = gAlertBoxHandler;
    gAlertBoxHandler = handler;
    return old;
}

bool FatalAlertWasShown() {
    return gFatalAlertShown;
}

void SetSystemDialogInputRoutine(SystemDialogRoutine routine) {
    gSystemDialogInputRoutine = routine;
}

void PrepareForSystemDialog() {
    // Keys held when the box opens must not act once it closes.
    if (gSystemDialogInputRoutine) gSystemDialogInputRoutine();
    SDL_ShowCursor(SDL_ENABLE);
}

void EndSystemDialog() {
}

namespace {

// A box that cannot open must not leave the player without a word.
void OpenBox(Uint32 flags, const char* title, const char* text, SDL_Window* window) {
    if (gAlertBoxHandler) {
        gAlertBoxHandler(text);
        return;
    }
    if (SDL_ShowSimpleMessageBox(flags, title, text, window) != 0) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Couldn't show the alert box: %s\n", SDL_GetError());
    }
}

}  // namespace

// Works in one pass and only turns spaces into line breaks, so the text keeps its length and needs
// no extra room. With width 5, "abc def" reaches the 'e' at index 5, and the space at index 3
// becomes the break. Breaks already in the text start a new count.
void WrapAlertText(char* text, int width) {
    int lineStart = 0;
    int lastSpace = -1;
    for (int i = 0; text[i]; i++) {
        if (text[i] == '\n') {
            lineStart = i + 1;
            lastSpace = -1;
            continue;
        }
        if (text[i] == ' ') lastSpace = i;
        // Without a space on this line the word is wider than the line, so the scan goes on and
        // breaks at the first space after it.
        if (i - lineStart >= width && lastSpace >= lineStart) {
            text[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = -1;
        }
    }
}

void ShowMessageBox(Uint32 flags, const char* title, const char* text, SDL_Window* window) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s: %s\n", title, text);
    OpenBox(flags, title, text, window);
}

void ShowAlert(const char* format, ...) {
    PrepareForSystemDialog();
    char message[1024];
    va_list args;
    va_start(args, format);
    SDL_vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Bramblet 2 Alert: %s\n", message);
    // A test's handler is given the text as logged.
    if (!gAlertBoxHandler) WrapAlertText(message, kAlertBoxColumns);
    OpenBox(SDL_MESSAGEBOX_ERROR, "Bramblet 2", message, gSDLWindow);
    EndSystemDialog();
}

void ShowFatalAlert(const char* format, ...) {
    char message[1024];
    va_list args;
    va_start(args, format);
    SDL_vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    // Which of the many data files is bad, on a line of its own.
    if (const char* file = DataFileBeingRead()) {
        const size_t used = SDL_strlen(message), fileLength = SDL_strlen(file);
        // The length test comes first so that the comparison cannot start before the message.
        // LoadDataFile passes its path as the assertion text, so there the name already ends the
        // message and is not added twice.
        const bool alreadyNamed = used >= fileLength && SDL_strcmp(message + used - fileLength, file) == 0;
        if (!alreadyNamed) SDL_snprintf(message + used, sizeof(message) - used, "\n%s", file);
    }
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Bramblet 2 Fatal Alert: %s\n", message);
    // When the handler throws, control leaves here: the fatal flag stays unset, no box opens and
    // no shutdown runs.
    if (gFatalAlertHandler) gFatalAlertHandler(message);

    PrepareForSystemDialog();
    gFatalAlertShown = true;
    OpenBox(SDL_MESSAGEBOX_ERROR, "Bramblet 2", message, gSDLWindow);
    EndSystemDialog();
    ShutdownAndQuit();
}
