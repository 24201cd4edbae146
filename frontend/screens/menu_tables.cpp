/*
 * Describes the menus as constant tables that RunMenu walks, with small constexpr builders filling
 * in just the MenuItem fields a row type needs. A table holds one or more menus, each opened by a
 * sentinel with its four-letter id, and a sentinel with id 0 closes the table. Rows name their
 * texts by string id, so the wording follows the loaded language. Cyclers point straight at bytes
 * in gPrefs, so the settings rows work on the live preferences and DoSettingsMenu compares and
 * saves afterwards.
 */
#include "frontend/screens/menu_tables.h"

#include <initializer_list>

#include "framework/core/keybinding.h"
#include "framework/core/prefs.h"
#include "framework/objects/sound_effects.h"
#include "frontend/screens/settings_menu.h"

namespace {

// The optional callback belongs to the menu as a whole, not to a row; the mouse menu uses it to
// make its hint text.
constexpr MenuItem Sentinel(int32_t id, MenuCallback layoutCallback = nullptr) {
    return {.type = kMISENTINEL, .id = id, .callback = layoutCallback};
}
constexpr MenuItem Title(int32_t text) { return {.type = kMITITLE, .text = text}; }
constexpr MenuItem Subtitle(int32_t text) { return {.type = kMISUBTITLE, .text = text}; }
constexpr MenuItem Spacer() { return {.type = kMISPACER}; }
constexpr MenuItem Label(int32_t text) { return {.type = kMILABEL, .text = text}; }
// The next value decides where choosing the row leads: a submenu's code, kMenuNextBack or
// kMenuNextExit. With kMenuNextExit the id is what RunMenu hands its caller. The reset rows pass 0
// for both and leave the work to their callback.
constexpr MenuItem Pick(int32_t text, uint32_t next, int32_t id = 0, MenuCallback callback = nullptr) {
    return {.type = kMIPICK, .text = text, .id = id, .next = next, .callback = callback};
}
// The array reference of five chars accepts just a four-letter literal with its terminator, so a
// code of the wrong length does not compile. The letters must match a sentinel in the same table.
constexpr MenuItem Submenu(int32_t text, const char (&menu)[5]) { return Pick(text, MenuFourCC(menu)); }
constexpr MenuItem Back() { return Pick(89, kMenuNextBack); }
constexpr MenuItem Cycler(int32_t text, uint8_t* value, std::initializer_list<int32_t> choices,
                          MenuCallback callback = nullptr) {
    MenuItem item = {.type = kMICYCLER, .text = text, .callback = callback, .target = {.value = value}};
    // Appends the text ids in order while numChoices counts them, so {91, 112, 113} ends with
    // numChoices at 3. The list has to fit the item's choices array.
    for (int32_t choice : choices) item.choices[item.numChoices++] = choice;
    return item;
}
constexpr MenuItem KeyRow(int32_t need) { return {.type = kMIKEYBINDING, .target = {.need = need}}; }
constexpr MenuItem PadRow(int32_t need) { return {.type = kMIPADBINDING, .target = {.need = need}}; }
constexpr MenuItem MouseRow(int32_t need) { return {.type = kMIMOUSEBINDING, .target = {.need = need}}; }

}  // namespace

// All three picks exit, so settings is not a submenu here: DoPauseMenu sees the id, runs the
// settings itself and opens this menu again.
const MenuItem gPauseMenuTree[] = {
    Sentinel(MenuID("paus")),
    Pick(55, kMenuNextExit, PAUSE_PICK_RESUME),
    Pick(92, kMenuNextExit, PAUSE_PICK_SETTINGS),
    Pick(56, kMenuNextExit, PAUSE_PICK_QUIT),
    Sentinel(0),
};

// The ids are zero-based level numbers and become RunMenu's result, so the first row gives 0 and
// the tenth gives 9. Rows must keep id and text in step: text 77 goes with 0, 86 with 9.
const MenuItem gLevelSelectMenuTree[] = {
    Sentinel(MenuID("lvlc")),
    {.type = kMITITLE, .rawText = "Select a level"},
    Spacer(),
    Pick(77, kMenuNextExit, 0),
    Pick(78, kMenuNextExit, 1),
    Pick(79, kMenuNextExit, 2),
    Pick(80, kMenuNextExit, 3),
    Pick(81, kMenuNextExit, 4),
    Pick(82, kMenuNextExit, 5),
    Pick(83, kMenuNextExit, 6),
    Pick(84, kMenuNextExit, 7),
    Pick(85, kMenuNextExit, 8),
    Pick(86, kMenuNextExit, 9),
    Sentinel(0),
};

// The root menu comes first and its submenus follow in the same table, reached by their codes. The
// language and display rows are written out because their choice texts come from functions; the
// display count is also asked for at run time, as it depends on the machine. Designated
// initializers must follow the member order of MenuItem.
const MenuItem gSettingsMenuTree[] = {
    Sentinel(MenuID("sett")),
    Title(92),
    Spacer(),
    Submenu(93, "vide"),
    Spacer(),
    Submenu(129, "keyb"),
    Submenu(135, "mous"),
    Submenu(132, "gpad"),
    Spacer(),
    Cycler(94, &gPrefs.holdBackEnemies, {95, 96}),
    Cycler(97, &gPrefs.music, {91, 90}, ApplyMusicSetting),
    Cycler(115, &gPrefs.buddyBuzz, {117, 116}),
    Cycler(99, &gPrefs.hudInLogicalArea, {100, 101}),
    {.type = kMICYCLER, .text = 98, .callback = OnLanguageChanged, .target = {.value = &gPrefs.language},
     .numChoices = 7, .getChoiceText = GetLanguageNameText},
    Spacer(),
    Back(),

    Sentinel(MenuID("vide")),
    Title(93),
    Spacer(),
    Cycler(104, &gPrefs.fullscreen, {91, 90}, OnDisplayModeChanged),
    Cycler(106, &gPrefs.vsync, {91, 90}, OnDisplayModeChanged),
    Cycler(107, &gPrefs.antialiasingLevel, {91, 108, 109, 110}),
    {.type = kMICYCLER, .text = 102, .callback = OnDisplayModeChanged,
     .target = {.value = &gPrefs.displayNum}, .getNumChoices = GetNumDisplays,
     .getChoiceText = FormatDisplayName},
    Cycler(111, &gPrefs.anaglyph, {91, 112, 113}, OnAnaglyphChanged),
    Spacer(),
    Back(),

    Sentinel(MenuID("keyb")),
    Title(129),
    Subtitle(130),
    Spacer(),
    KeyRow(NEED_UP), KeyRow(NEED_DOWN), KeyRow(NEED_LEFT), KeyRow(NEED_RIGHT),
    Spacer(),
    KeyRow(NEED_FORWARD), KeyRow(NEED_JUMP), KeyRow(NEED_KICK), KeyRow(NEED_GRAB), KeyRow(NEED_BUDDY),
    Spacer(),
    KeyRow(NEED_CAMERA_LEFT), KeyRow(NEED_CAMERA_RIGHT), KeyRow(NEED_CAMERA_MODE),
    Spacer(),
    Pick(155, 0, 0, ResetKeyboardBindings),
    Spacer(),
    Back(),

    Sentinel(MenuID("gpad")),
    {.type = kMITITLE, .getLabel = GetControllerNameText},
    Subtitle(133),
    Spacer(),
    PadRow(NEED_UP), PadRow(NEED_DOWN), PadRow(NEED_LEFT), PadRow(NEED_RIGHT),
    Spacer(),
    PadRow(NEED_JUMP), PadRow(NEED_KICK), PadRow(NEED_BUDDY), PadRow(NEED_GRAB),
    Spacer(),
    PadRow(NEED_CAMERA_STICK_LEFT), PadRow(NEED_CAMERA_STICK_RIGHT), PadRow(NEED_CAMERA_MODE),
    Spacer(),
    Pick(155, 0, 0, ResetGamepadBindings),
    Spacer(),
    Cycler(137, &gPrefs.rumble, {138, 139, 140, 141}, TestRumble),
    Spacer(),
    Back(),

    Sentinel(MenuID("mous"), MakeMouseHintText),
    Title(135),
    Spacer(),
    Cycler(142, &gPrefs.mouseControl, {143, 144}),
    Cycler(146, &gPrefs.mouseSensitivity, {147, 148, 149, 150, 151, 152, 153, 154}),
    Spacer(),
    MouseRow(NEED_JUMP), MouseRow(NEED_KICK), MouseRow(NEED_GRAB), MouseRow(NEED_BUDDY), MouseRow(NEED_FORWARD),
    MouseRow(NEED_CAMERA_MODE),
    Spacer(),
    Pick(155, 0, 0, ResetMouseBindings),
    Spacer(),
    Back(),

    Sentinel(0),
};

// Run by DoSettingsMenu after the settings close, and only if the antialiasing level ended up
// different.
const MenuItem gAntialiasingWarningMenuTree[] = {
    Sentinel(MenuID("w_aa")), Label(105), Spacer(), Spacer(), Spacer(), Pick(88, kMenuNextBack), Sentinel(0),
};

const MenuItem gAnaglyphWarningMenuTree[] = {
    Sentinel(MenuID("w_ag")), Label(114), Spacer(), Spacer(), Spacer(), Pick(88, kMenuNextBack), Sentinel(0),
};
