/*
 * Draws sprites as textured quads. The placing functions work out four corners from a position, a
 * width and the texture's shape, then hand them to the routine in gDrawSpriteQuad. By default that
 * is DrawSpriteQuad, which adds the quad to an open batch or, with none open, draws it at once.
 */
#include "engine/render/sprite_2d.h"

#include <SDL_opengl.h>

#include "engine/render/draw_batch.h"
#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/sprites.h"

SpriteQuadRoutine gDrawSpriteQuad = DrawSpriteQuad;

namespace {

// A sprite index outside its group, or a group not loaded, draws nothing:
// callers pick scene sprites by level and must not reach past the group.
const SpriteRecord* FindSprite(int group, int sprite) {
    // The group is checked before the count and the list are indexed with it.
    if (group < 0 || group >= MAX_SPRITE_GROUPS || !gSpriteGroupList[group]) return nullptr;
    if (sprite < 0 || sprite >= gNumSpritesInGroupList[group]) return nullptr;
    const SpriteRecord* record = &gSpriteGroupList[group][sprite];
    // A record whose material has not been made counts as not loaded.
    return record->materialObject ? record : nullptr;
}

}  // namespace

void DrawSpriteQuad(int group, int sprite, const Point2D corners[4]) {
    const SpriteRecord* record = FindSprite(group, sprite);
    if (!record) return;
    static const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    if (SpriteBatchOpen()) {
        BatchVertex v[4];
        for (int i = 0; i < 4; i++) v[i] = {corners[i].x, corners[i].y, 0, uv[i][0], uv[i][1], {255, 255, 255, 255}};
        // The batch is given the material along with the vertices, so nothing is bound here and
        // gTriangleCount is left alone.
        BatchVertices({record->materialObject, GL_QUADS, false, false, 0, 0, false}, v, 4);
        return;
    }
    MO_DrawMaterial(record->materialObject);
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; i++) {
        glTexCoord2f(uv[i][0], uv[i][1]);
        glVertex3f(corners[i].x, corners[i].y, 0);
    }
    glEnd();
    // A quad counts as two triangles.
    gTriangleCount += 2;
}

float SpriteAspect(int group, int sprite) {
    const SpriteRecord* record = FindSprite(group, sprite);
    // Also keeps the division below from dividing by zero.
    if (!record || record->width <= 0) return 1;
    return float(record->height) / float(record->width);
}

void DrawSprite2D(float x, float y, float width, int group, int sprite) {
    // A 128 x 32 texture has aspect 0.25, so a width of 64 gives a height of 16.
    const float height = width * SpriteAspect(group, sprite);
    const Point2D corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    gDrawSpriteQuad(group, sprite, corners);
}

void DrawSprite2DCentered(float x, float y, float width, int group, int sprite) {
    const float height = width * SpriteAspect(group, sprite);
    // Centre (100, 50), width 64 and height 16 put the top-left corner at (68, 42).
    DrawSprite2D(x - width / 2, y - height / 2, width, group, sprite);
}

void DrawSprite2DRotated(float x, float y, float width, int group, int sprite, float angle) {
    const float hw = width / 2, hh = width * SpriteAspect(group, sprite) / 2;
    // The corners lie around the origin, so that the rotation turns the sprite about its own
    // centre.
    Point2D corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    Matrix3x3 m;
    SetMatrix3x3Rotate(&m, angle);
    // Elements 6 and 7 hold the translation. They are set after the rotation has filled the
    // matrix, and move the turned quad to (x, y).
    m.value[6] = x;
    m.value[7] = y;
    TransformPoints2D(corners, &m, corners, 4);
    gDrawSpriteQuad(group, sprite, corners);
}
