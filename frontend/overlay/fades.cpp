#include "frontend/overlay/fades.h"

#include "engine/render/logical_2d.h"
#include "engine/render/ogl.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/input.h"
#include "framework/objects.h"

float gFadeLevel = 1;

namespace {

// Fade units per second at speed 1, and the fixed rate of the blocking fade-out.
constexpr float kRatePerSpeed = 1.5f;
constexpr float kSceneFadeOutRate = 4.5f;

ObjNode* FindFadeObject() {
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->MoveCall == MoveFadeEvent && node->CType != INVALID_NODE_FLAG) return node;
    }
    return nullptr;
}

// The running fade object, or a new one, set to fade the given way.
ObjNode* StartFade(bool fadeIn, float rate) {
    ObjNode* node = FindFadeObject();
    if (node) {
        // Lifts the stop of a finished fade-out.
        node->StatusBits = STATUS_BIT_NO_CULL;
    } else {
        NewObjectDefinition def = {};
        def.genre = CUSTOM_GENRE;
        def.coord = {0, 0, 0};
        def.flags = STATUS_BIT_NO_CULL | STATUS_BIT_MOVE_IN_PAUSE;
        def.slot = FADE_OBJECT_SLOT;
        def.moveCall = MoveFadeEvent;
        def.drawCall = DrawFadePane;
        def.scale = 1;
        node = MakeNewObject(&def);
    }
    gFadeLevel = fadeIn ? 0.0f : 1.0f;
    node->Mode = fadeIn ? FADE_MODE_IN : FADE_MODE_OUT;
    node->FadeRate = rate;
    return node;
}

}  // namespace

void MakeFadeEvent(bool fadeIn, float speed) {
    StartFade(fadeIn, speed * kRatePerSpeed);
}

void MoveFadeEvent(ObjNode* theNode) {
    const float step = gSecondsPerFrame * theNode->FadeRate;
    switch (theNode->Mode) {
        case FADE_MODE_IN:
            gFadeLevel += step;
            if (gFadeLevel >= 1) {
                gFadeLevel = 1;
                theNode->Mode = FADE_MODE_DONE;
                DeleteObject(theNode);
            }
            break;
        case FADE_MODE_OUT:
            gFadeLevel -= step;
            if (gFadeLevel <= 0) {
                // Stays, so the screen remains black until the next fade.
                gFadeLevel = 0;
                theNode->StatusBits |= STATUS_BIT_NO_MOVE;
                theNode->Mode = FADE_MODE_DONE;
            }
            break;
        default:
            break;
    }
}

void DrawFadePane(ObjNode*) { Draw2DScreenPane(0, 0, 0, 1 - gFadeLevel); }

void FadeOutScene(void (*drawHook)(), void (*updateHook)()) {
    StartFade(false, kSceneFadeOutRate);

    // Nothing moves: the scene freezes while it darkens. The object is looked
    // up each frame so an update hook that clears the objects ends the fade
    // instead of leaving it stepping a deleted node.
    for (;;) {
        UpdateFrameTiming();
        UpdateInput();
        if (updateHook) updateHook();
        ObjNode* node = FindFadeObject();
        if (!node) break;
        MoveFadeEvent(node);
        OGL_DrawScene(drawHook);
        if (node->Mode == FADE_MODE_DONE) break;
    }

    gFadeLevel = 0;
    UpdateFrameTiming();
    UpdateInput();
    OGL_DrawScene(drawHook);
}

bool IsScreenFaded() { return gFadeLevel < 1.0f; }

bool IsSkipPressed() {
    if (gFadeLevel < 1.0f) return false;
    return GetNeedState(NEED_UI_CONFIRM) == KEYSTATE_PRESSED || GetNeedState(NEED_UI_BACK) == KEYSTATE_PRESSED ||
           GetNeedState(NEED_UI_PAUSE) == KEYSTATE_PRESSED || GetClickState(SDL_BUTTON_LEFT) == KEYSTATE_PRESSED;
}
