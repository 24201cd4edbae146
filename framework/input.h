// Input: SDL events, keys, mouse, controllers and the control needs.
#pragma once

// Interim until the input part is built: UpdateInput only drains SDL's event
// queue and turns a quit or window-close event into ShutdownAndQuit.
void UpdateInput();
void InvalidateAllInputs();
void GrabMouse(bool grab);
void ShutdownInput();
