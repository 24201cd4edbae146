#include "world/terrain_file.h"

#include "framework/core/guarded_alloc.h"
#include "world/terrain_file_internal.h"
#include "toolbox/files.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"
#include "world/terrain.h"
#include "world/terrain_items.h"

void ReadDataFromPlayfieldFile(const FSSpec* spec) {
    const int16_t fRefNum = FSpOpenResFile(spec, fsRdPerm);
    TERRAIN_CHECK(fRefNum != -1, "fRefNum != -1");
    UseResFile(fRefNum);
    ReadPlayfieldResources([](ResType type, int16_t id, std::vector<uint8_t>* bytes) {
        Handle hand = GetResource(type, id);
        if (!hand) return false;
        bytes->assign(reinterpret_cast<uint8_t*>(*hand), reinterpret_cast<uint8_t*>(*hand) + GetHandleSize(hand));
        ReleaseResource(hand);
        return true;
    });
    CloseResFile(fRefNum);

    int16_t refNum = -1;
    const OSErr iErr = FSpOpenDF(spec, fsRdPerm, &refNum);
    TERRAIN_CHECK(!iErr, "!iErr");
    uint16_t* texels = DecodeSuperTileTextures(refNum);
    FSClose(refNum);
    MakeSuperTileMaterials(texels);
    SafeDisposePtr(texels);
}

void LoadPlayfield(const FSSpec* spec) {
    gSuperTilesDrawAtOnce = true;
    ReadDataFromPlayfieldFile(spec);
    CreateSuperTileMemoryList();
    CalcTileSplitDiagonals();
    AllocSuperTileGrid();
    BuildTerrainItemList();
    CalcItemShadowsOnTerrain();
}
