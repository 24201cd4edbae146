#include "datagen/datagen.h"

namespace datagen {

Texture MakeCheckerTexture(const std::array<float, 4>& colour, int size, int cells) {
    Texture t{size, std::vector<uint8_t>(size_t(size) * size_t(size) * 4)};
    const int cell = size / cells > 0 ? size / cells : 1;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            const float shade = ((x / cell + y / cell) % 2) ? 1.0f : 0.7f;
            uint8_t* px = &t.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            for (int c = 0; c < 3; c++) px[c] = uint8_t(colour[size_t(c)] * shade * 255.0f + 0.5f);
            px[3] = uint8_t(colour[3] * 255.0f + 0.5f);
        }
    return t;
}

}  // namespace datagen
