// The settings screen over the caller's scene, and the callbacks and getters
// its rows use. The rows edit gPrefs in place; the record is saved once on
// leaving when anything changed.
#pragma once
#include <cstddef>
#include <cstdint>

struct ObjNode;

void DoSettingsMenu(void (*updateHook)(), void (*drawHook)());

void OnLanguageChanged();
// The language cycler's value text: string 87 in the loaded language.
const char* GetLanguageNameText(char* buffer, size_t bufferSize, int value);
void OnDisplayModeChanged();
uint8_t GetNumDisplays();
const char* FormatDisplayName(char* buffer, size_t bufferSize, int value);
void OnAnaglyphChanged();
void TestRumble();
void ResetKeyboardBindings();
void ResetGamepadBindings();
void ResetMouseBindings();
const char* GetControllerNameText();
void MakeMouseHintText();
void MoveMouseHintText(ObjNode* node);
