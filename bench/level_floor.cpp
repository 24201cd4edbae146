/*
 * Makes a supertile-sized texture and draws two reference frames with it or without it, each
 * ending in a buffer swap. MakeFloorTexture runs once the GL context exists, and its name is then
 * handed to DrawFloorFrame; nothing here deletes it. Both frames begin with ClearFrame, and both
 * save the state they change and put it back before the swap. The window and its size come from
 * the shared window globals.
 */
#include "bench/level_floor.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/ogl.h"
#include "framework/core/window.h"

namespace {

// The terrain's texture: 128 texels a supertile plus a one-texel border,
// 16-bit 1-5-5-5 as the terrain file stores it, uploaded without alpha.
constexpr int kFloorTextureSize = 130;

// How often the texture repeats across the window: about one texel a pixel
// at 640 x 480.
constexpr float kRepeatsAcross = 5, kRepeatsDown = 4;

void ClearFrame() {
    // glClear obeys the depth mask, so with depth writes left off the depth buffer would keep its
    // old contents.
    glDepthMask(GL_TRUE);
    glClearColor(0.2f, 0.3f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

GLuint MakeFloorTexture() {
    std::vector<uint16_t> texels(size_t(kFloorTextureSize) * kFloorTextureSize);
    for (int y = 0; y < kFloorTextureSize; y++) {
        for (int x = 0; x < kFloorTextureSize; x++) {
            // Red rises with x and green with y, from 0 to 30: at x = 129, 129 * 31 / 130 gives
            // 30, which fits the five bits.
            const uint16_t r = uint16_t(x * 31 / kFloorTextureSize), g = uint16_t(y * 31 / kFloorTextureSize);
            // A checkerboard of 8 x 8 texel squares in blue.
            const uint16_t b = uint16_t(((x / 8 + y / 8) & 1) ? 24 : 8);
            // The top bit is alpha, then five bits each of red, green and blue. Texel (129, 0) has
            // red 30, green 0 and blue 8, which gives 0xF808.
            texels[size_t(y) * kFloorTextureSize + size_t(x)] = uint16_t(0x8000 | (r << 10) | (g << 5) | b);
        }
    }
    glPushAttrib(GL_TEXTURE_BIT);
    // Pixel store settings are client state, which glPushAttrib does not cover.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kFloorTextureSize, kFloorTextureSize, 0, GL_BGRA,
                 GL_UNSIGNED_SHORT_1_5_5_5_REV, texels.data());
    glPopClientAttrib();
    glPopAttrib();
    return name;
}

void DrawFloorFrame(GLuint texture) {
    // The matrices are not part of the attribute stack, so each is pushed on its own below.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // With both matrices at identity, the corners at -1 and 1 are the edges of the window.
    glLoadIdentity();

    ClearFrame();
    glViewport(0, 0, gWindowWidth, gWindowHeight);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_NOTEQUAL, 0);
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 0);
    glFogf(GL_FOG_END, 2);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Turns off the other lights the level may have left on, so that one light is computed.
    for (int i = 1; i < MAX_LIGHTS; i++) glDisable(GL_LIGHT0 + i);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_NORMALIZE);

    glColor4f(1, 1, 1, 1);
    glNormal3f(0, 0, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -1, 0.5f);
    glTexCoord2f(kRepeatsAcross, 0);
    glVertex3f(1, -1, 0.5f);
    glTexCoord2f(kRepeatsAcross, kRepeatsDown);
    glVertex3f(1, 1, 0.5f);
    glTexCoord2f(0, kRepeatsDown);
    glVertex3f(-1, 1, 0.5f);
    glEnd();

    // The matrices are popped first, since this changes the matrix mode, which glPopAttrib then
    // restores.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
    SDL_GL_SwapWindow(gSDLWindow);
}

void DrawClearFrame() {
    // These two groups cover what ClearFrame sets: the clear colour and the depth mask.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ClearFrame();
    glPopAttrib();
    SDL_GL_SwapWindow(gSDLWindow);
}
