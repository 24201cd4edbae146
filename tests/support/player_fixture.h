// The player on a flat-sloped test terrain with the generated player
// skeleton, the global models and sprites, the main sound bank and a fixed
// frame time; input comes from injected key frames.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "support/fatal_capture.h"
#include "support/gl_fixture.h"

struct ObjNode;

class PlayerWorld : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ObjNode* Make(float x = 3000, float z = 3000, float rotY = 0.5f);
    // The player standing on the ground at (x, z), heading 0, in full health.
    ObjNode* MakeStandingPlayer(float x, float z);
    // The anim at once, without a morph.
    static void SetAnim(ObjNode* player, int anim);
    static float FeetY(const ObjNode* player);

    // One input frame with the keys as they are now.
    void InputFrame();
    // One input frame with the key down; the key is up again afterwards.
    void Press(SDL_Scancode key);
    void PressJump() { Press(SDL_SCANCODE_SPACE); }
    // Steering set after the input frame, which writes its own.
    static void Steer(float x, float z);
    // Whether a sound channel is playing the effect.
    static bool EffectPlaying(int effectNum);

    uint8_t keys_[SDL_NUM_SCANCODES];
    FatalAlertCapture fatalAsFailure_;
};
