#include "datagen/scene_sprites.h"
#include "datagen/sprite_shapes.h"

namespace datagen {

// Where the next letter of the name goes: a glowing block with an underline.
void PaintNameCursor(Canvas& c) {
    c.Box(10, 8, 90, 84, 10, {1, 0.9f, 0.3f, 0.45f});
    c.Box(6, 84, 94, 96, 4, {1, 0.95f, 0.5f, 1});
}

}  // namespace datagen
