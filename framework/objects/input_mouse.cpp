/*
 * Sums the relative mouse motion of the last few milliseconds in a ring, and looks after the
 * cursor's place, grab and shape. Running totals change with each snapshot added or dropped, so
 * GetMouseDelta only scales two sums and never walks the ring. Old motion leaves the sums when
 * MouseSmoothing_DropOlderThan is called or a full ring needs room. Cursor places are kept in
 * logical 2D coordinates, so they survive a change of window size between grab and release.
 */
#include <SDL.h>

#include "framework/core/alerts.h"
#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "framework/core/prefs.h"
#include "framework/core/window.h"
#include "engine/render/logical_2d.h"

MouseSmoothingState gMouseSmoothing = {};

namespace {

// In logical 2D coordinates; a negative x means no place is saved, and restoring then does
// nothing.
float gSavedCursorX = -1;
float gSavedCursorY = -1;
SDL_Cursor* gSystemCursors[SDL_NUM_SYSTEM_CURSORS] = {};
SDL_Cursor* gCurrentCursor = nullptr;

void GetWindowSizeOrDefault(int* w, int* h) {
    *w = 640;
    *h = 480;
    if (gSDLWindow) SDL_GetWindowSize(gSDLWindow, w, h);
}

}  // namespace

void MouseSmoothing_AddSnapshot(uint32_t timestamp, int32_t dx, int32_t dy) {
    MouseSmoothingState* state = &gMouseSmoothing;
    // A full ring gives up its oldest entry first, so the slot worked out next is free: oldest 5
    // with 63 entries gives (5 + 63) % 64 = 4.
    if (state->ringLength >= MOUSE_SMOOTHING_MAX_SNAPSHOTS) MouseSmoothing_PopOldestSnapshot();
    int slot = (state->oldest + state->ringLength) % MOUSE_SMOOTHING_MAX_SNAPSHOTS;
    state->snapshots[slot] = {timestamp, dx, dy};
    state->ringLength++;
    state->dxAccu += dx;
    state->dyAccu += dy;
}

void MouseSmoothing_PopOldestSnapshot() {
    MouseSmoothingState* state = &gMouseSmoothing;
    if (state->ringLength <= 0) return;
    const MouseSmoothingSnapshot& oldest = state->snapshots[state->oldest];
    state->dxAccu -= oldest.dx;
    state->dyAccu -= oldest.dy;
    state->ringLength--;
    state->oldest = (state->oldest + 1) % MOUSE_SMOOTHING_MAX_SNAPSHOTS;
    // The sums are integers, so taking off exactly what was added must bring an emptied ring back
    // to 0.
    GAME_ASSERT(state->ringLength != 0 || (state->dxAccu == 0 && state->dyAccu == 0));
}

void MouseSmoothing_DropOlderThan(uint32_t now) {
    MouseSmoothingState* state = &gMouseSmoothing;
    while (state->ringLength > 0) {
        // Unsigned subtraction stays right when the tick counter wraps: now 5 and a timestamp of
        // 0xFFFFFFFE give age 7.
        uint32_t age = now - state->snapshots[state->oldest].timestamp;
        // A timestamp after now (age wraps) is recent, not old.
        if (age <= MOUSE_SMOOTHING_WINDOW_MS || age > 0x80000000u) break;
        MouseSmoothing_PopOldestSnapshot();
    }
}

float MouseSensitivityScale() {
    // The added 1 keeps the mouse moving at setting 0; setting 4 gives 5 * 0.125 * 1.6 = 1.
    return float(gPrefs.mouseSensitivity + 1) * 0.125f * 1.6f;
}

void GetMouseDelta(float* dx, float* dy) {
    const MouseSmoothingState* state = &gMouseSmoothing;
    GAME_ASSERT(state->ringLength != 0 || (state->dxAccu == 0 && state->dyAccu == 0));
    *dx = float(state->dxAccu) * MouseSensitivityScale();
    *dy = float(state->dyAccu) * MouseSensitivityScale();
}

void GetMouse2DCoords(float* x, float* y) {
    int mx = 0, my = 0, w, h;
    SDL_GetMouseState(&mx, &my);
    GetWindowSizeOrDefault(&w, &h);
    const LogicalRect& r = g2DLogicalRect;
    *x = w > 0 ? r.left + (r.right - r.left) * float(mx) / float(w) : r.left;
    *y = h > 0 ? r.top + (r.lower - r.top) * float(my) / float(h) : r.top;
}

void SaveRestoreCursorPosition(bool save) {
    if (save) {
        GetMouse2DCoords(&gSavedCursorX, &gSavedCursorY);
        return;
    }
    if (gSavedCursorX < 0 || !gSDLWindow) return;
    int w, h;
    GetWindowSizeOrDefault(&w, &h);
    const LogicalRect& r = g2DLogicalRect;
    float spanX = r.right - r.left, spanY = r.lower - r.top;
    // An empty logical rectangle would divide by zero below.
    if (spanX <= 0 || spanY <= 0) return;
    int wx = int((gSavedCursorX - r.left) / spanX * float(w));
    int wy = int((gSavedCursorY - r.top) / spanY * float(h));
    SDL_WarpMouseInWindow(gSDLWindow, wx, wy);
}

void GrabMouse(bool grab) {
    // The place is read while the cursor is still free, and put back only after relative mode has
    // ended.
    if (grab) SaveRestoreCursorPosition(true);
    if (gSDLWindow) SDL_SetWindowGrab(gSDLWindow, grab ? SDL_TRUE : SDL_FALSE);
    SDL_SetRelativeMouseMode(grab ? SDL_TRUE : SDL_FALSE);
    if (!grab) SaveRestoreCursorPosition(false);
}

void SetSystemCursor(int sdlSystemCursor) {
    if (sdlSystemCursor < 0) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    GAME_ASSERT(sdlSystemCursor < SDL_NUM_SYSTEM_CURSORS);
    // Each shape is made on first use and kept until FreeSystemCursors. If making it fails, the
    // slot stays null and the next call tries again.
    if (!gSystemCursors[sdlSystemCursor]) {
        gSystemCursors[sdlSystemCursor] = SDL_CreateSystemCursor(SDL_SystemCursor(sdlSystemCursor));
        if (!gSystemCursors[sdlSystemCursor]) return;
    }
    if (gCurrentCursor != gSystemCursors[sdlSystemCursor]) {
        gCurrentCursor = gSystemCursors[sdlSystemCursor];
        SDL_SetCursor(gCurrentCursor);
    }
}

void FreeSystemCursors() {
    for (SDL_Cursor*& cursor : gSystemCursors) {
        if (cursor) SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
    // Cleared with the freed shapes, so a later SetSystemCursor does not compare against a dead
    // pointer.
    gCurrentCursor = nullptr;
}
