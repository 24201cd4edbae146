// Runs of alike small draws (sprite quads, shadows, splashes, particles)
// gathered on the CPU and sent as one material set-up and one draw, in the
// order they were added. A run ends when the next draw differs in anything
// that changes the GL state, or when the caller flushes it.
#pragma once
#include <SDL_opengl.h>

#include <cstdint>

#include "engine/engine.h"

struct MOMaterialObject;

struct BatchVertex {
    float x, y, z;
    float u, v;
    ColorRGBA8 color;  // read only by a run with vertex colours
};

// What a run shares. The material is set up as MO_DrawMaterial would with the
// colour filter, transparency and material flags current when the run starts.
struct BatchLook {
    MOMaterialObject* material;  // never null
    GLenum primitive;            // GL_QUADS or GL_TRIANGLES
    // Each vertex its own colour, as a draw with a byte colour array; otherwise
    // the run has the one colour the material set-up gives, and a draw under
    // another colour filter or transparency starts a run of its own (a colour
    // interpolated across a perspective triangle is not exactly constant).
    bool vertexColors;
    bool setsBlendFunc;  // the run sets blendSrc/blendDst; otherwise it keeps the current one
    GLenum blendSrc, blendDst;
    // Drawn with culling off and every flag, the colour and the blend
    // function put back afterwards, as a draw inside OGL_PushState/PopState.
    bool ownState;
};

// Adds the vertices (a whole number of the look's primitives) to the open
// run, first drawing the run if its look differs.
void BatchVertices(const BatchLook& look, const BatchVertex* vertices, int count);
// Draws the open run, if any.
void FlushBatch();
bool BatchPending();

// Sprite quads of sprite_2d join runs only between these two calls.
void BeginSpriteBatch();
void EndSpriteBatch();
bool SpriteBatchOpen();
