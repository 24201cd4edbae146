// The two alert routines through which the game reports problems, and the one
// assertion helper every fatal check goes through.
#pragma once

#include <SDL.h>

// Input installs what a box opening must do to it: free the mouse and drop
// the held inputs.
using SystemDialogRoutine = void (*)();
void SetSystemDialogInputRoutine(SystemDialogRoutine routine);
void PrepareForSystemDialog();
void EndSystemDialog();

// Every message box opens through this: its text goes to stderr first, and a
// box the host cannot show (no display, no X core fonts) says why there too.
void ShowMessageBox(Uint32 flags, const char* title, const char* text, SDL_Window* window);

// The message goes to stderr as one line; the box shows it wrapped, since the
// host's box does not wrap and a long line (a path and a reason) runs off
// the screen.
void ShowAlert(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Breaks text in place at spaces into lines of at most width characters
// where it can; a longer word keeps a line of its own.
void WrapAlertText(char* text, int width);
[[noreturn]] void ShowFatalAlert(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests replace the fatal path: the handler receives the formatted text after
// it has been logged and must not return (it throws). Returns the handler it
// replaces.
using FatalAlertHandler = void (*)(const char* text);
FatalAlertHandler SetFatalAlertHandler(FatalAlertHandler handler);

// Tests take the place of the boxes: the handler receives the text of every
// alert and message box once it is logged (an alert's text unwrapped), and
// no box opens. Returns the handler it replaces.
using AlertBoxHandler = void (*)(const char* text);
AlertBoxHandler SetAlertBoxHandler(AlertBoxHandler handler);

// True once a fatal alert has been shown; main then exits with status 1.
bool FatalAlertWasShown();

#define GAME_ASSERT(condition)                                                   \
    do {                                                                         \
        if (!(condition)) ShowFatalAlert("%s:%d: %s", __func__, __LINE__, #condition); \
    } while (0)

// Same, with a short text in place of the condition ("pr", a file path...).
#define GAME_ASSERT_MESSAGE(condition, message)                                  \
    do {                                                                         \
        if (!(condition)) ShowFatalAlert("%s:%d: %s", __func__, __LINE__, (message)); \
    } while (0)
