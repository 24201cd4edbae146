// The stages of the terrain reader, separated from the Toolbox calls so each
// can be fed bytes directly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "toolbox/types.h"

constexpr int32_t SUPERTILE_TEXMAP_SIZE = 128;
constexpr int32_t SUPERTILE_TEXMAP_BYTES = SUPERTILE_TEXMAP_SIZE * SUPERTILE_TEXMAP_SIZE * 2;
constexpr int32_t SUPERTILE_BORDERED_SIZE = SUPERTILE_TEXMAP_SIZE + 2;

// Gives a resource's bytes, or false when the file has none of that type and ID.
using TerrainResourceFetch = std::function<bool(ResType type, int16_t id, std::vector<uint8_t>* bytes)>;

// Steps 1-9 of the reader: the header and every table of the resource fork.
void ReadPlayfieldResources(const TerrainResourceFetch& fetch);

// The 130 x 130 image of a supertile cell: its 128 x 128 texels inside a
// one-texel border repeating the neighbouring cells' edge texels (transparent
// black toward the map's edge or a cell without texture). `texels` holds
// gNumUniqueSuperTiles textures of 128 x 128 host-order texels. True when
// every border texel came from a neighbour: with opaque texels in `texels`,
// the whole image is then opaque.
bool AssembleSuperTileImage(const uint16_t* texels, int32_t row, int32_t col, uint16_t* image);

// Frees a block however the reader leaves it, including the unwinding of a
// fatal check (tests and fuzzing carry on after one).
struct TerrainBlockGuard {
    void* p = nullptr;
    ~TerrainBlockGuard();
    void* release() {
        void* r = p;
        p = nullptr;
        return r;
    }
};

// Fatal check in the reader's own name, as "%s:%d: %s".
[[noreturn]] void TerrainFileFailure(int line, const char* condition);
#define TERRAIN_CHECK(condition, text)                           \
    do {                                                         \
        if (!(condition)) TerrainFileFailure(__LINE__, (text));  \
    } while (0)

// Step 10: reads every texture of the open data fork into one new block of
// gNumUniqueSuperTiles x 128 x 128 host-order texels, each made opaque.
uint16_t* DecodeSuperTileTextures(int16_t refNum);
// Step 11: one bordered, uploaded material per textured cell.
void MakeSuperTileMaterials(const uint16_t* texels);
