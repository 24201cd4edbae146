/*
 * Loads a terrain level from one file: the resource fork gives the tables, the data fork the
 * textures, and LoadPlayfield then derives pool, splits, grids and items from them. Each stage
 * uses what earlier ones left in the terrain globals, so their order matters.
 */
#include "world/terrain_file.h"

#include "framework/core/guarded_alloc.h"
#include "world/terrain_file_internal.h"
#include "toolbox/files.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "framework/core/data_file.h"

namespace {

// Closes the forks however the read ends, so a fatal check that unwinds
// (tests, fuzzing) leaves no file open in the resource chain.
struct ForkGuard {
    int16_t resFile = -1;
    int16_t dataFork = -1;
    ~ForkGuard() {
        if (resFile != -1) CloseResFile(resFile);
        if (dataFork != -1) FSClose(dataFork);
    }
};

}  // namespace

TerrainBlockGuard::~TerrainBlockGuard() {
    if (p) SafeDisposePtr(p);
}

void ReadDataFromPlayfieldFile(const FSSpec* spec) {
    ForkGuard forks;
    const int16_t fRefNum = FSpOpenResFile(spec, fsRdPerm);
    TERRAIN_CHECK(fRefNum != -1, "fRefNum != -1");
    forks.resFile = fRefNum;
    UseResFile(fRefNum);
    // The bytes are copied out before the resource is released, so the reader never holds a
    // pointer into a handle.
    ReadPlayfieldResources([](ResType type, int16_t id, std::vector<uint8_t>* bytes) {
        Handle hand = GetResource(type, id);
        if (!hand) return false;
        bytes->assign(reinterpret_cast<uint8_t*>(*hand), reinterpret_cast<uint8_t*>(*hand) + GetHandleSize(hand));
        ReleaseResource(hand);
        return true;
    });
    CloseResFile(fRefNum);
    // Back to -1, or the guard would close the file a second time.
    forks.resFile = -1;

    int16_t refNum = -1;
    const OSErr iErr = FSpOpenDF(spec, fsRdPerm, &refNum);
    TERRAIN_CHECK(!iErr, "!iErr");
    forks.dataFork = refNum;
    TerrainBlockGuard texels;
    // The texture count comes from the header, so the resource fork has to be read first.
    texels.p = DecodeSuperTileTextures(refNum);
    FSClose(refNum);
    forks.dataFork = -1;
    MakeSuperTileMaterials(static_cast<const uint16_t*>(texels.p));
}

void LoadPlayfield(const FSSpec* spec) {
    DataFileScope scope(spec);
    gSuperTilesDrawAtOnce = true;
    ReadDataFromPlayfieldFile(spec);
    CreateSuperTileMemoryList();
    CalcTileSplitDiagonals();
    AllocSuperTileGrid();
    BuildTerrainItemList();
    CalcItemShadowsOnTerrain();
}
