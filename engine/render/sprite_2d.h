// Sprites of a sprite group drawn as single quads in the logical 2D space,
// shaped by their texture: height = width x texture height / texture width.
// The caller has set the 2D projection up.
#pragma once
#include "engine/engine.h"

// Corners in the order top-left, top-right, lower-right, lower-left; the
// texture's v runs from 1 at the top edge to 0 at the lower edge. Every 2D
// sprite quad ends here, so a test can swap the routine and record the quads.
// Between BeginSpriteBatch and EndSpriteBatch (draw_batch.h) alike quads
// that follow each other share one draw.
using SpriteQuadRoutine = void (*)(int group, int sprite, const Point2D corners[4]);
extern SpriteQuadRoutine gDrawSpriteQuad;
void DrawSpriteQuad(int group, int sprite, const Point2D corners[4]);

// The sprite's height over its width (1 for a sprite that is not loaded).
float SpriteAspect(int group, int sprite);

// Top-left corner at (x, y).
void DrawSprite2D(float x, float y, float width, int group, int sprite);
// Centred on (x, y).
void DrawSprite2DCentered(float x, float y, float width, int group, int sprite);
// Centred on (x, y), turned by the angle.
void DrawSprite2DRotated(float x, float y, float width, int group, int sprite, float angle);
