// Stand-ins for the settings screen's row callbacks and getters (pause and
// settings menus), which is not built yet. Each is named for the routine that
// will replace it; the settings tables switch over when it exists.
#pragma once
#include <cstddef>
#include <cstdint>

struct ObjNode;

void Interim_OnLanguageChanged();
// The language cycler's value text: string 87 in the loaded language.
const char* Interim_GetLanguageNameText(char* buffer, size_t bufferSize, int value);
void Interim_OnDisplayModeChanged();
uint8_t Interim_GetNumDisplays();
const char* Interim_FormatDisplayName(char* buffer, size_t bufferSize, int value);
void Interim_OnAnaglyphChanged();
void Interim_TestRumble();
void Interim_ResetKeyboardBindings();
void Interim_ResetGamepadBindings();
void Interim_ResetMouseBindings();
const char* Interim_GetControllerNameText();
void Interim_MakeMouseHintText();
void Interim_MoveMouseHintText(ObjNode* node);
