// Help messages: a hint panel at the foot of the HUD with an icon and a
// localised sentence, usually spoken. One message shows at a time and one
// more may wait; a more urgent one (lower priority number) cuts the shown one
// short, and a message's voice does not repeat within 20 seconds. The message
// number is also the id of its localised string.
#pragma once
#include <cstdint>

#include "engine/engine.h"

constexpr int NUM_HELP_MESSAGES = 54;  // message 0 is never shown

// Asks for message 1..53 (others are refused) for the given seconds; `where`
// places its voice in the world, or null.
void DisplayHelpMessage(int32_t message, int32_t priority, float seconds, const Point3D* where);
// Shows a message at once.
void StartHelpMessage(int32_t message, int32_t priority, float seconds, const Point3D* where);
// The HUD's part, centred on x with its top at y; runs the per-frame step.
void DrawHelpMessage(float x, float y);
void UpdateHelpMessage();
// At each level start.
void InitHelpMessages();
// Cuts short a message's voice that is still speaking.
void StopHelpMessageVoice();

// The menu up over the level (0 none). The menu framework sits above and
// registers its query at start-up; the panel hides under any menu but the
// pause menu.
extern int32_t (*gHelpMessageMenuQuery)();
