#include <SDL_opengl.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/lzss.h"
#include "world/terrain_file_internal.h"
#include "toolbox/files.h"
#include "world/terrain.h"

uint16_t* DecodeSuperTileTextures(int16_t refNum) {
    const int32_t texelsPerTexture = SUPERTILE_TEXMAP_SIZE * SUPERTILE_TEXMAP_SIZE;
    TerrainBlockGuard storeGuard;
    storeGuard.p = AllocPtr(int32_t(sizeof(uint16_t)) * texelsPerTexture * std::max<int32_t>(gNumUniqueSuperTiles, 1));
    auto* store = static_cast<uint16_t*>(storeGuard.p);

    // The rest of the fork in one read: a seek or a size query per texture
    // makes the stream drop its buffer and read the same bytes again.
    int32_t eof = 0, position = 0;
    TERRAIN_CHECK(GetEOF(refNum, &eof) == noErr && GetFPos(refNum, &position) == noErr, "!iErr");
    const size_t forkBytes = size_t(std::max(eof - position, 0));
    TerrainBlockGuard forkGuard;
    forkGuard.p = AllocPtr(int32_t(std::max<size_t>(forkBytes, 1)));
    const auto* fork = static_cast<const uint8_t*>(forkGuard.p);
    if (gNumUniqueSuperTiles > 0 && forkBytes > 0) {
        int32_t count = int32_t(forkBytes);
        const OSErr iErr = FSRead(refNum, &count, forkGuard.p);
        TERRAIN_CHECK(iErr == noErr && size_t(count) == forkBytes, "!iErr");
    }

    size_t at = 0;
    for (int32_t t = 0; t < gNumUniqueSuperTiles; t++) {
        TERRAIN_CHECK(forkBytes - at >= 4, "!iErr");
        const uint8_t* lengthBytes = fork + at;
        const uint32_t length = uint32_t(lengthBytes[0]) << 24 | uint32_t(lengthBytes[1]) << 16 |
                                uint32_t(lengthBytes[2]) << 8 | lengthBytes[3];
        at += 4;
        TERRAIN_CHECK(length <= forkBytes - at, "compressed size within the data fork");

        uint16_t* slot = store + size_t(t) * texelsPerTexture;
        const size_t size = SUPERTILE_TEXMAP_BYTES;
        const size_t decompressedSize = LZSS_DecodeBuffer(fork + at, length, reinterpret_cast<uint8_t*>(slot), size);
        TERRAIN_CHECK(decompressedSize == size, "decompressedSize == size");
        at += length;
        // Big-endian 1-5-5-5 texels to native order with the alpha bit set,
        // in place, one plain loop over the 16-bit texels.
        for (int32_t i = 0; i < texelsPerTexture; i++) {
            uint16_t v = slot[i];
            if constexpr (std::endian::native == std::endian::little) v = uint16_t(v >> 8 | v << 8);
            slot[i] = uint16_t(v | 0x8000);
        }
    }
    return static_cast<uint16_t*>(storeGuard.release());
}

void MakeSuperTileMaterials(const uint16_t* texels) {
    std::memset(gSuperTileTextureObjects, 0, sizeof(gSuperTileTextureObjects));
    TerrainBlockGuard imageGuard;
    imageGuard.p = AllocPtr(int32_t(sizeof(uint16_t)) * SUPERTILE_BORDERED_SIZE * SUPERTILE_BORDERED_SIZE);
    auto* image = static_cast<uint16_t*>(imageGuard.p);
    for (int32_t row = 0; row < gNumSuperTilesDeep; row++) {
        for (int32_t col = 0; col < gNumSuperTilesWide; col++) {
            const int16_t t = gSuperTileTextureGrid[row][col];
            if (t == -1) continue;
            if (gSuperTileTextureObjects[t]) ShowFatalAlert("supertile isn't unique!");
            // Where every texel is opaque (a cell with a neighbour on every
            // side: its border is theirs, not clear black; the decoded texels
            // all have their alpha bit set) the material has no alpha and
            // draws unblended. GL keeps the texels as they come (their alpha
            // bits all set, so they sample the same): turning them into a
            // store without alpha costs the driver a slow conversion of every
            // texel at set-up.
            const bool opaque = AssembleSuperTileImage(texels, row, col, image);
            const GLint format = opaque ? GL_RGB : GL_RGBA;

            MOMaterialData data{};
            data.flags = MO_MATERIAL_TEXTURED | MO_MATERIAL_CLAMPU | MO_MATERIAL_CLAMPV;
            data.diffuseColor = {1, 1, 1, 1};
            data.numMipmaps = 1;
            data.width = data.height = SUPERTILE_BORDERED_SIZE;
            data.srcPixelFormat = GL_BGRA;
            data.destPixelFormat = format;
            data.textureName[0] = OGL_TextureMap_Load(image, SUPERTILE_BORDERED_SIZE, SUPERTILE_BORDERED_SIZE, GL_BGRA,
                                                      GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV);
            OGL_CheckError_Impl("ReadDataFromPlayfieldFile", __LINE__);
            gSuperTileTextureObjects[t] = static_cast<MOMaterialObject*>(MO_CreateNewObjectOfType(MO_TYPE_MATERIAL, &data));
        }
    }
}
