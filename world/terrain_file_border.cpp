/*
 * Builds a cell's bordered texture image by copying its own texels into the middle and the
 * touching edge texels of up to eight neighbours around them. Neighbours are found through the
 * supertile texture grid, which must be filled first.
 */
#include <cstring>

#include "world/terrain_file_internal.h"
#include "world/terrain_data.h"

namespace {

constexpr int32_t N = SUPERTILE_TEXMAP_SIZE;
constexpr int32_t B = SUPERTILE_BORDERED_SIZE;

// The texels of a neighbouring cell, or null off the grid or without texture.
const uint16_t* CellTexels(const uint16_t* texels, int32_t row, int32_t col) {
    if (row < 0 || col < 0 || row >= gNumSuperTilesDeep || col >= gNumSuperTilesWide) return nullptr;
    const int16_t t = gSuperTileTextureGrid[row][col];
    if (t < 0 || t >= gNumUniqueSuperTiles) return nullptr;
    // Textures lie end to end, 16384 texels each, so texture 2 starts at texel 32768.
    return texels + size_t(t) * N * N;
}

}  // namespace

// The image must have room for 130 x 130 texels. A cell without texture gives a fully cleared
// image and false.
bool AssembleSuperTileImage(const uint16_t* texels, int32_t row, int32_t col, uint16_t* image) {
    const uint16_t* self = CellTexels(texels, row, col);
    if (!self) {
        std::memset(image, 0, sizeof(uint16_t) * B * B);
        return false;
    }
    // Only the border is cleared: the inside is overwritten whole.
    std::memset(image, 0, sizeof(uint16_t) * B);
    std::memset(&image[(B - 1) * B], 0, sizeof(uint16_t) * B);
    for (int32_t y = 0; y < N; y++) {
        uint16_t* line = &image[(y + 1) * B];
        // Left and right borders start clear, so a missing neighbour leaves them transparent.
        line[0] = line[B - 1] = 0;
        std::memcpy(line + 1, &self[y * N], sizeof(uint16_t) * N);
    }

    // Texture rows run with z and columns with x.
    int32_t neighbours = 0;
    if (const uint16_t* low = CellTexels(texels, row - 1, col)) {
        // The last row of the cell above lands in image row 0, starting at column 1 because column
        // 0 is a corner.
        std::memcpy(&image[1], &low[(N - 1) * N], sizeof(uint16_t) * N);
        neighbours++;
    }
    if (const uint16_t* high = CellTexels(texels, row + 1, col)) {
        std::memcpy(&image[(B - 1) * B + 1], &high[0], sizeof(uint16_t) * N);
        neighbours++;
    }
    if (const uint16_t* left = CellTexels(texels, row, col - 1)) {
        for (int32_t y = 0; y < N; y++) image[(y + 1) * B] = left[y * N + N - 1];
        neighbours++;
    }
    if (const uint16_t* right = CellTexels(texels, row, col + 1)) {
        // For y = 0 this writes image[259], the last texel of image row 1.
        for (int32_t y = 0; y < N; y++) image[(y + 1) * B + B - 1] = right[y * N];
        neighbours++;
    }
    // A diagonal neighbour gives just the one texel that touches this cell's corner.
    if (const uint16_t* d = CellTexels(texels, row - 1, col - 1)) {
        image[0] = d[(N - 1) * N + N - 1];
        neighbours++;
    }
    if (const uint16_t* d = CellTexels(texels, row - 1, col + 1)) {
        image[B - 1] = d[(N - 1) * N];
        neighbours++;
    }
    if (const uint16_t* d = CellTexels(texels, row + 1, col - 1)) {
        image[(B - 1) * B] = d[N - 1];
        neighbours++;
    }
    if (const uint16_t* d = CellTexels(texels, row + 1, col + 1)) {
        image[(B - 1) * B + B - 1] = d[0];
        neighbours++;
    }
    return neighbours == 8;
}
