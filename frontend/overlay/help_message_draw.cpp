/*
 * Draws the hint panel, icon and sentence from gShownHelpMessage. DrawHelpMessage also steps that
 * state, before it tests whether a menu hides the panel, so a hidden message still runs down
 * unless the game is paused.
 */
#include <SDL_opengl.h>

#include "engine/render/atlas.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sprites.h"
#include "framework/core/localized_strings.h"
#include "framework/objects.h"
#include "frontend/overlay/help_messages_internal.h"
#include "toolbox/types.h"

int32_t (*gHelpMessageMenuQuery)() = nullptr;

namespace {

constexpr int kPanelSprite = 7;
constexpr int kFontAtlas = 1;
constexpr int32_t kPauseMenuID = int32_t(FourCC("paus"));

bool HiddenByMenu() {
    // Until a query is registered, the panel behaves as if no menu were up.
    if (!gHelpMessageMenuQuery) return false;
    const int32_t menu = gHelpMessageMenuQuery();
    return menu != 0 && menu != kPauseMenuID;
}

}  // namespace

void DrawHelpMessage(float x, float y) {
    // Once a frame, also when the anaglyph passes draw the HUD twice.
    if (!gGamePaused && OGL_IsFirstEyePass()) UpdateHelpMessage();
    if (gShownHelpMessage.message == 0 || HiddenByMenu()) return;

    glColor4f(1, 1, 1, 1);
    OGL_Enable(GL_COLOR_MATERIAL);
    gDrawTransparency = gShownHelpMessage.fade;

    DrawSprite2D(x - 260, y, 530, SPRITE_GROUP_INFOBAR, kPanelSprite);
    const HelpMessageIcon icon = gShownHelpMessage.icon;
    if (icon.group != -1) DrawSprite2D(x - 254, y + 6, 50, icon.group, icon.sprite);

    OGL_Enable(GL_BLEND);
    // Additive blending lets the text brighten the panel instead of covering it.
    OGL_BlendFunc(GL_SRC_ALPHA, GL_ONE);
    gDrawColorFilter = {1, 1, 0.8f};
    Atlas_DrawString(kFontAtlas, GetLocalizedString(gShownHelpMessage.message), x - 180, y + 29, 0.24f, 0.24f,
                     TEXTMESH_FLAG_ALIGN_LEFT);

    // Filter, transparency and blend function are shared drawing state; left as set, they would
    // carry over to later drawing.
    gDrawColorFilter = {1, 1, 1};
    gDrawTransparency = 1;
    OGL_BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
