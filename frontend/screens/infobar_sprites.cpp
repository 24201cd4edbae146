/*
 * Draws HUD sprites at a plain, centred or rotated position by fixing the sprite group to the
 * infobar's, so callers pass only the number within that group.
 */
#include "engine/render/sprite_2d.h"
#include "engine/render/sprites.h"
#include "frontend/screens/infobar.h"

void DrawInfobarSprite(float x, float y, float width, int sprite) {
    DrawSprite2D(x, y, width, SPRITE_GROUP_INFOBAR, sprite);
}

void DrawInfobarSpriteCentered(float x, float y, float width, int sprite) {
    DrawSprite2DCentered(x, y, width, SPRITE_GROUP_INFOBAR, sprite);
}

void DrawInfobarSpriteRotated(float x, float y, float width, int sprite, float angle) {
    DrawSprite2DRotated(x, y, width, SPRITE_GROUP_INFOBAR, sprite, angle);
}
