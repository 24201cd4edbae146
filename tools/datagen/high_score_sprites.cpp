#include "datagen/scene_sprites.h"
#include "datagen/sprite_shapes.h"

namespace datagen {

// Over the table the rows are drawn on: the heading on a translucent plate.
void PaintHighScoresTitle(Canvas& c) {
    c.Box(1, 8, 99, 92, 20, {0.15f, 0.08f, 0, 0.7f});
    c.Box(2, 12, 98, 88, 18, {0.98f, 0.8f, 0.2f, 0.25f});
    c.Text("High Scores", 50, 50, 52, 90, {0.98f, 0.8f, 0.2f, 1});
}

// Where the next letter of the name goes: a glowing block with an underline.
void PaintNameCursor(Canvas& c) {
    c.Box(10, 8, 90, 84, 10, {1, 0.9f, 0.3f, 0.45f});
    c.Box(6, 84, 94, 96, 4, {1, 0.95f, 0.5f, 1});
}

}  // namespace datagen
