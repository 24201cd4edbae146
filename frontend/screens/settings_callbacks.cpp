// The settings rows' callbacks and getters: what applies at once applies here.
#include "frontend/screens/settings_menu.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>

#include "engine/render/atlas.h"
#include "engine/render/ogl.h"
#include "framework/objects/text_mesh.h"
#include "framework/objects/input.h"
#include "framework/core/localized_strings.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "framework/objects/sound_effects.h"
#include "framework/core/window.h"
#include "framework/core/utilities.h"
#include "framework/core/window.h"
#include "frontend/menu/menu.h"

namespace {

// Every reset row ends the same way: held keys wait for a release, a sound,
// and the rows show the new bindings.
void FinishReset() {
    IgnoreHeldInputs();
    PlayEffect(EFFECT_BOTTLECRACK);
    LayoutCurrentMenuAgain();
}

}  // namespace

void OnLanguageChanged() {
    // The strings must be loaded before the new layout, or the rows would be built from the old
    // language's texts.
    LoadLocalizedStrings(gPrefs.language);
    LayoutCurrentMenuAgain();
}

// Ignores the value it is given: string 87 is read from the language now loaded, so the name
// changes once OnLanguageChanged has run.
const char* GetLanguageNameText(char*, size_t, int) { return GetLocalizedString(87); }

void OnDisplayModeChanged() { SetFullscreenMode(true); }

uint8_t GetNumDisplays() {
    int n = SDL_GetNumVideoDisplays();
    // SDL reports failure as a negative number, which counts as one display here. The upper limit
    // keeps the count within a byte: 300 would become 255.
    if (n < 1) return 1;
    return n > 255 ? 255 : uint8_t(n);
}

const char* FormatDisplayName(char* buffer, size_t bufferSize, int value) {
    // Displays are stored from 0 but shown from 1, so value 0 reads as number 1.
    std::snprintf(buffer, bufferSize, "%s %d", GetLocalizedString(103), value + 1);
    return buffer;
}

void OnAnaglyphChanged() {
    gAnaglyphPass = 0;
    // Repeated with a swap each time so that the several buffers behind the window are all
    // cleared, not just the current one. The colour mask is opened first because glClear obeys it,
    // and a channel left masked would keep its old picture.
    for (int i = 0; i < 4; i++) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (gSDLWindow) SDL_GL_SwapWindow(gSDLWindow);
    }
}

void TestRumble() { RumbleController(1, 1, 300); }

void ResetKeyboardBindings() {
    for (int need = 0; need < NUM_REMAPPABLE_NEEDS; need++) {
        for (int k = 0; k < KEYBINDING_MAX_KEYS; k++) gPrefs.bindings[need].key[k] = kDefaultKeyBindings[need].key[k];
    }
    FinishReset();
}

void ResetGamepadBindings() {
    for (int need = 0; need < NUM_REMAPPABLE_NEEDS; need++) {
        for (int k = 0; k < KEYBINDING_MAX_GAMEPAD; k++) {
            gPrefs.bindings[need].gamepad[k] = kDefaultKeyBindings[need].gamepad[k];
        }
    }
    FinishReset();
}

void ResetMouseBindings() {
    // Indexed by need, so a change to the order or number of remappable needs must be carried over
    // here; the other two resets read kDefaultKeyBindings instead.
    static const uint8_t kButtons[NUM_REMAPPABLE_NEEDS] = {0, 0, 0, 0, 1, 2, 0, 3, 4, 5, 0, 0, 0, 0};
    for (int need = 0; need < NUM_REMAPPABLE_NEEDS; need++) gPrefs.bindings[need].mouseButton = kButtons[need];
    // Also switches mouse control back on, which brings back a hidden hint text.
    gPrefs.mouseControl = 1;
    FinishReset();
}

const char* GetControllerNameText() {
    SDL_GameController* controller = GetOpenController();
    const char* name = controller ? SDL_GameControllerName(controller) : nullptr;
    // Covers both no open controller and a controller for which SDL has no name.
    return name ? name : GetLocalizedString(136);
}

void MakeMouseHintText() {
    NewObjectDefinition def = {};
    def.group = 1;
    def.coord = {320, 470, 0};
    def.flags = STATUS_BIT_MOVE_IN_PAUSE;
    def.slot = 3950;
    def.moveCall = MoveMouseHintText;
    def.scale = 0.2f;
    TextMesh_New(GetLocalizedString(145), TEXTMESH_FLAG_ALIGN_LOWER, &def);
}

void MoveMouseHintText(ObjNode* node) {
    // The hint outlives the layout that made it, so it removes itself once another menu is
    // current. The return is needed because the node must not be touched after deletion.
    if (GetCurrentMenuID() != MenuID("mous")) {
        DeleteObject(node);
        return;
    }
    if (gPrefs.mouseControl) {
        node->StatusBits &= ~STATUS_BIT_HIDDEN;
    } else {
        node->StatusBits |= STATUS_BIT_HIDDEN;
    }
}
