// What the menu files share among themselves (and with the tests): one run
// split into its start, one frame's menu step and its end, so a frame can be
// driven from a fake input sample.
#pragma once
#include <cstdint>

#include "frontend/menu/menu.h"

// Height factor of each row kind, over the style's row height.
float GetMenuItemHeight(int32_t type);
bool IsMenuItemSelectable(int32_t type);

void RegisterMenu(const MenuItem* menuSet);

// RunMenu's steps before its frame loop: state, cursor, pane, first menu.
void StartMenuRun(const MenuItem* menuSet, const MenuStyle* style);
// One frame of the menu after UpdateInput: the Start need, then the step of
// the current state (fade, navigation or a capture).
void UpdateMenuState();
// RunMenu's steps after its frame loop, without the final input update.
void FinishMenuRun();

void NavigateMenu();
// The mouse hover test at a pointer position in logical coordinates; the
// navigation runs it in frames in which the mouse moved.
void UpdateMenuMouseHover(float x, float y);
void MoveMenuSelection(int delta);

void SetMenuRowText(const char* text, int row, int column);
void LayOutCyclerValueText(int row);
// Remakes the value text of every cycler row whose value changed since it was shown.
void RefreshChangedCyclerTexts();
void DeleteMenuTextObjects();

const char* GetKeyBindingName(int row, int slot);
const char* GetPadBindingName(int row, int slot);
const char* GetMouseBindingName(int row);

void CaptureKeyBinding();
void CaptureControllerBinding();
void CaptureMouseBinding();

// Nudges the cursor to the left (a pick, a cycler change, a capture).
void NudgeMenuCursor();

void PlayMenuEffect(int effectNum, float volume, float rate);

// Move routines of the menu's objects.
void MoveMenuPickText(ObjNode* node);
void MoveMenuStaticText(ObjNode* node);
void MoveMenuKeyBindingText(ObjNode* node);
void MoveMenuPadBindingText(ObjNode* node);
void MoveMenuMouseBindingText(ObjNode* node);
void MoveMenuTextFadeOut(ObjNode* node);
void MoveMenuDarkenPane(ObjNode* node);
void MoveMenuCursor(ObjNode* node);

// A text cell keeps its row in Special[0], its column in Special[1], its
// highlight phase in SpecialF[0] and its appearance timer in SpecialF[1].
// The cursor keeps its placed flag in Mode, its bob phase in SpecialF[0] and
// its nudge in SpecialF[1].
