/*
 * Decodes the resource fork of a terrain file into the shared terrain tables. The header is read
 * first, because its counts and sizes decide how long every later resource must be, and each
 * length is checked before the bytes are indexed. Header, texture grid, heights and items are
 * required; splines, fences, water and line markers may be absent and then leave an empty table.
 * The world scales must be set beforehand, since sizes, heights, item positions and line markers
 * are converted with them.
 */
#include <cmath>
#include <cstring>

#include "framework/core/alerts.h"
#include "framework/core/alloc_2d_array.h"
#include "framework/core/bigendian.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "world/terrain_file_internal.h"
#include "world/fences.h"
#include "world/terrain.h"

namespace {

// Record sizes as stored in the file. They are kept apart from sizeof, since the structs in memory
// also hold pointers and padding.
constexpr size_t kHeaderBytes = 48;
constexpr int32_t kMaxTiles = 32768;  // keeps sizes in world units within 32 bits
constexpr size_t kItemBytes = 16;
constexpr size_t kSplineBytes = 32;
constexpr size_t kSplinePointBytes = 8;
constexpr size_t kSplineItemBytes = 12;
constexpr size_t kFenceBytes = 16;
constexpr size_t kFenceNubBytes = 8;
// 20 bytes up to the nubs, 100 nubs of 8 bytes, 8 for the hot spot and 8 for the box.
constexpr size_t kWaterBytes = 836;
constexpr size_t kLineMarkerBytes = 20;

// A resource the reader cannot do without.
std::vector<uint8_t> Required(const TerrainResourceFetch& fetch, const char (&type)[5], int16_t id) {
    std::vector<uint8_t> bytes;
    // Only a missing resource fails here. An empty one passes, so the caller still has to check
    // the length.
    TERRAIN_CHECK(fetch(FourCC(type), id, &bytes), "hand");
    return bytes;
}

// Room for `count` records of `recordBytes` each, computed without overflow.
bool Holds(const std::vector<uint8_t>& bytes, int64_t count, size_t recordBytes) {
    // Dividing rounds down, so 50 bytes hold three 16-byte records and the last two bytes are
    // ignored. A count of zero fits even an empty resource.
    return count >= 0 && uint64_t(count) <= bytes.size() / recordBytes;
}

// File positions are map units; anything past the i32 range is off every map.
int32_t MapToWorld(uint32_t mapUnits) {
    // With 150-unit tiles, 16 map units give 150. The value is unsigned, so a stored -1 reads as a
    // huge position and is clamped; without the clamp, converting it to int32_t would be
    // undefined.
    const double world = double(mapUnits) * double(gMapToUnitValue);
    return world >= double(INT32_MAX) ? INT32_MAX : int32_t(world);
}

template <typename T>
T* AllocTable(int64_t count, const char* what) {
    // The product is formed in 64 bits and must fit the 32-bit size passed to the allocator.
    TERRAIN_CHECK(count >= 0 && count * int64_t(sizeof(T)) <= INT32_MAX, what);
    return static_cast<T*>(AllocPtrClear(int32_t(count * int64_t(sizeof(T)))));
}

}  // namespace

void TerrainFileFailure(int line, const char* condition) {
    // The function name is fixed while the line comes from TERRAIN_CHECK, so a failure inside a
    // helper such as Required shows the helper's line.
    ShowFatalAlert("%s:%d: %s", "ReadDataFromPlayfieldFile", line, condition);
}

void ReadPlayfieldResources(const TerrainResourceFetch& fetch) {
    // Tables of an earlier level must be disposed of first. The code below overwrites these
    // pointers, so a block still held would be lost.
    TERRAIN_CHECK(!gSuperTileTextureGrid, "!gSuperTileTextureGrid");
    TERRAIN_CHECK(!gMapYCoords, "!gMapYCoords");
    TERRAIN_CHECK(!gMapYCoordsOriginal, "!gMapYCoordsOriginal");
    TERRAIN_CHECK(!gMasterItemList, "!gMasterItemList");
    TERRAIN_CHECK(!gSplineList, "!gSplineList");
    TERRAIN_CHECK(!gFenceList, "!gFenceList");
    TERRAIN_CHECK(!gWaterList, "!gWaterList");

    // Header.
    const std::vector<uint8_t> hedr = Required(fetch, "Hedr", 1000);
    // The last field read starts at byte 44 and ends at 48, so this check has to come before any
    // of them.
    TERRAIN_CHECK(hedr.size() >= kHeaderBytes, "header size >= 48");
    const uint8_t* h = hedr.data();
    const int32_t numItems = ByteSwapInt32(h + 4);
    const int32_t width = ByteSwapInt32(h + 8);
    const int32_t depth = ByteSwapInt32(h + 12);
    const float fileTileSize = ByteSwapFloat(h + 16);
    const int32_t numSplines = ByteSwapInt32(h + 28);
    const int32_t numFences = ByteSwapInt32(h + 32);
    const int32_t numUnique = ByteSwapInt32(h + 36);
    const int32_t numWater = ByteSwapInt32(h + 40);
    const int32_t numLineMarkers = ByteSwapInt32(h + 44);

    // The map must divide into whole supertiles, or the divisions by SUPERTILE_SIZE below would
    // drop the remaining tiles.
    if (width % SUPERTILE_SIZE != 0) ShowFatalAlert("ReadDataFromPlayfieldFile: terrain width not a supertile multiple");
    if (depth % SUPERTILE_SIZE != 0) ShowFatalAlert("ReadDataFromPlayfieldFile: terrain depth not a supertile multiple");
    // Zero and negative multiples such as -8 pass the remainder tests, so the range needs its own
    // check.
    TERRAIN_CHECK(width > 0 && depth > 0 && width <= kMaxTiles && depth <= kMaxTiles, "terrain size within 32768 tiles");
    // This size divides the height scale further down; zero, NaN and infinity must not reach it.
    TERRAIN_CHECK(std::isfinite(fileTileSize) && fileTileSize > 0, "file tile size > 0");
    TERRAIN_CHECK(numUnique >= 0 && numUnique <= MAX_SUPERTILE_TEXTURES, "numUniqueSuperTiles <= MAX_SUPERTILE_TEXTURES");
    TERRAIN_CHECK(numItems >= 0 && numItems <= INT16_MAX, "numTerrainItems <= 32767");
    TERRAIN_CHECK(numSplines >= 0 && numFences >= 0 && numWater >= 0 && numLineMarkers >= 0, "counts >= 0");

    // Sizes are published only once the whole header has passed. A map 64 tiles wide with 150-unit
    // tiles is 9600 units and 8 supertiles wide.
    gTerrainTileWidth = width;
    gTerrainTileDepth = depth;
    gTerrainUnitWidth = int32_t(double(width) * gTerrainPolygonSize);
    gTerrainUnitDepth = int32_t(double(depth) * gTerrainPolygonSize);
    gNumSuperTilesWide = width / SUPERTILE_SIZE;
    gNumSuperTilesDeep = depth / SUPERTILE_SIZE;
    gNumUniqueSuperTiles = numUnique;

    // Supertile texture grid.
    const std::vector<uint8_t> stgd = Required(fetch, "STgd", 1000);
    const int64_t cells = int64_t(gNumSuperTilesWide) * gNumSuperTilesDeep;
    TERRAIN_CHECK(Holds(stgd, cells, 2), "STgd holds every supertile");
    gSuperTileTextureGrid = Alloc_2d_array<int16_t>(gNumSuperTilesDeep, gNumSuperTilesWide);
    for (int32_t row = 0; row < gNumSuperTilesDeep; row++) {
        for (int32_t col = 0; col < gNumSuperTilesWide; col++) {
            // Cells are stored row by row: on a map 8 supertiles wide, row 2, column 3 is entry
            // 19, at bytes 38 and 39.
            const int16_t t = ByteSwapInt16(&stgd[size_t(row * gNumSuperTilesWide + col) * 2]);
            // The drawing code indexes the material array with this number after testing only for
            // negatives, so the upper limit has to be enforced here.
            TERRAIN_CHECK(t == -1 || (t >= 0 && t < numUnique), "texture number -1 or below the unique count");
            gSuperTileTextureGrid[row][col] = t;
        }
    }

    // Heights.
    const std::vector<uint8_t> ycrd = Required(fetch, "YCrd", 1000);
    // Heights belong to tile corners, one more than the tiles in each direction: 64 x 64 tiles
    // need 65 x 65 = 4225 floats, or 16900 bytes.
    TERRAIN_CHECK(Holds(ycrd, (int64_t(depth) + 1) * (int64_t(width) + 1), 4), "YCrd holds every tile corner");
    gMapYCoords = Alloc_2d_array<float>(depth + 1, width + 1);
    gMapYCoordsOriginal = Alloc_2d_array<float>(depth + 1, width + 1);
    // Heights grow with the tile edge, so slopes keep their shape. A file tile size of 100 against
    // 150 gives 1.5, which turns a height of 20 into 30, or 60 on the park level.
    float scale = gTerrainPolygonSize / fileTileSize;
    if (gCurrentLevel == LEVEL_NUM_PARK) scale *= 2.0f;
    for (int32_t row = 0; row <= depth; row++) {
        for (int32_t col = 0; col <= width; col++) {
            const float y = ByteSwapFloat(&ycrd[(size_t(row) * size_t(width + 1) + size_t(col)) * 4]) * scale;
            gMapYCoords[row][col] = gMapYCoordsOriginal[row][col] = y;
        }
    }

    // Terrain items.
    const std::vector<uint8_t> itms = Required(fetch, "Itms", 1000);
    // The resource must exist even when the header counts no items.
    TERRAIN_CHECK(Holds(itms, numItems, kItemBytes), "Itms holds every terrain item");
    gNumTerrainItems = numItems;
    gMasterItemList = AllocTable<TerrainItem>(numItems, "gMasterItemList");
    for (int32_t i = 0; i < numItems; i++) {
        const uint8_t* r = &itms[size_t(i) * kItemBytes];
        TerrainItem& item = gMasterItemList[i];
        item.x = MapToWorld(ByteSwapUInt32(r));
        item.z = MapToWorld(ByteSwapUInt32(r + 4));
        item.type = ByteSwapUInt16(r + 8);
        std::memcpy(item.parm, r + 10, 4);
        // A saved editor state must not mark items as already made.
        item.flags = uint16_t(ByteSwapUInt16(r + 14) & ~ITEM_FLAG_IN_USE);
    }

    // Splines.
    std::vector<uint8_t> spln;
    // A header count of zero skips the fetch, and a missing resource is treated like a count of
    // zero.
    if (numSplines > 0 && fetch(FourCC("Spln"), 1000, &spln)) {
        TERRAIN_CHECK(Holds(spln, numSplines, kSplineBytes), "Spln holds every spline");
        // An object keeps its spline's index in a byte.
        TERRAIN_CHECK(numSplines <= 256, "numSplines <= 256");
        gNumSplines = numSplines;
        gSplineList = AllocTable<Spline>(numSplines, "gSplineList");
        for (int32_t i = 0; i < numSplines; i++) {
            const uint8_t* r = &spln[size_t(i) * kSplineBytes];
            Spline& s = gSplineList[i];
            // The points and items pointers stay null in this pass; the next one fills them.
            s.numPoints = ByteSwapInt32(r + 8);
            s.numItems = ByteSwapInt16(r + 16);
            for (int k = 0; k < 4; k++) s.bBox[k] = ByteSwapInt16(r + 24 + 2 * k);
            TERRAIN_CHECK(s.numPoints >= 2, "spline numPoints >= 2");
            TERRAIN_CHECK(s.numItems >= 0, "spline numItems >= 0");
        }
        // A second pass, so every spline's counts have been checked before any point block is
        // allocated.
        for (int32_t i = 0; i < numSplines; i++) {
            Spline& s = gSplineList[i];
            // Sub-resources are numbered from 1000 in list order: spline 3 takes its points from
            // SpPt 1003 and its items from SpIt 1003.
            const std::vector<uint8_t> pts = Required(fetch, "SpPt", int16_t(1000 + i));
            TERRAIN_CHECK(Holds(pts, s.numPoints, kSplinePointBytes), "SpPt holds every point");
            s.points = AllocTable<SplinePoint>(s.numPoints, "spline points");
            for (int32_t p = 0; p < s.numPoints; p++) {
                // Unlike the terrain items, points are copied without scaling, so they are not
                // world positions until primed.
                s.points[p].x = ByteSwapFloat(&pts[size_t(p) * 8]);
                s.points[p].z = ByteSwapFloat(&pts[size_t(p) * 8 + 4]);
            }
            const std::vector<uint8_t> its = Required(fetch, "SpIt", int16_t(1000 + i));
            TERRAIN_CHECK(Holds(its, s.numItems, kSplineItemBytes), "SpIt holds every item");
            // A spline without items still gets a block of one record, which avoids a request for
            // zero bytes.
            s.items = AllocTable<SplineItem>(std::max<int32_t>(s.numItems, 1), "spline items");
            for (int32_t k = 0; k < s.numItems; k++) {
                const uint8_t* r = &its[size_t(k) * kSplineItemBytes];
                SplineItem& item = s.items[k];
                item.placement = ByteSwapFloat(r);
                item.type = ByteSwapUInt16(r + 4);
                std::memcpy(item.parm, r + 6, 4);
                // Only the in-use bit is dropped: stored flags of 3 become 2, so ITEM_FLAG_DONE
                // survives.
                item.flags = uint16_t(ByteSwapUInt16(r + 10) & ~ITEM_FLAG_IN_USE);
            }
        }
    } else {
        gNumSplines = 0;
        gSplineList = nullptr;
    }

    // Fences.
    std::vector<uint8_t> fenc;
    if (numFences > 0 && fetch(FourCC("Fenc"), 1000, &fenc)) {
        TERRAIN_CHECK(Holds(fenc, numFences, kFenceBytes), "Fenc holds every fence");
        TERRAIN_CHECK(numFences <= MAX_FENCES, "gNumFences <= MAX_FENCES");
        gFenceList = static_cast<Fence*>(AllocPtrClear(int32_t(sizeof(Fence)) * numFences));
        TERRAIN_CHECK(gFenceList, "gFenceList");
        gNumFences = numFences;
        for (int32_t i = 0; i < numFences; i++) {
            gFenceList[i].type = ByteSwapUInt16(&fenc[size_t(i) * kFenceBytes]);
            gFenceList[i].numNubs = ByteSwapInt16(&fenc[size_t(i) * kFenceBytes + 2]);
            TERRAIN_CHECK(gFenceList[i].numNubs >= 0, "fence numNubs >= 0");
        }
        // As with the splines, all nub counts are checked before the first nub list is allocated.
        for (int32_t i = 0; i < numFences; i++) {
            Fence& f = gFenceList[i];
            const std::vector<uint8_t> nubs = Required(fetch, "FnNb", int16_t(1000 + i));
            TERRAIN_CHECK(Holds(nubs, f.numNubs, kFenceNubBytes), "FnNb holds every nub");
            f.nubList = static_cast<Point3D*>(AllocPtrClear(int32_t(sizeof(Point3D)) * std::max<int32_t>(f.numNubs, 1)));
            TERRAIN_CHECK(f.nubList, "gFenceList[i].nubList");
            for (int32_t k = 0; k < f.numNubs; k++) {
                // A nub is stored as two whole numbers, x and z, with no height, so y starts at
                // zero. No scaling happens here.
                f.nubList[k] = {float(ByteSwapInt32(&nubs[size_t(k) * 8])), 0.0f,
                                float(ByteSwapInt32(&nubs[size_t(k) * 8 + 4]))};
            }
        }
    } else {
        gNumFences = 0;
        gFenceList = nullptr;
    }

    // Water patches.
    std::vector<uint8_t> liqd;
    if (numWater > 0 && fetch(FourCC("Liqd"), 1000, &liqd)) {
        TERRAIN_CHECK(Holds(liqd, numWater, kWaterBytes), "Liqd holds every water patch");
        gNumWaterPatches = numWater;
        gWaterList = AllocTable<WaterPatch>(numWater, "gWaterList");
        for (int32_t i = 0; i < numWater; i++) {
            const uint8_t* r = &liqd[size_t(i) * kWaterBytes];
            WaterPatch& w = gWaterList[i];
            w.type = ByteSwapUInt16(r);
            w.flags = ByteSwapUInt32(r + 4);
            w.height = ByteSwapInt32(r + 8);
            w.numNubs = ByteSwapInt16(r + 12);
            TERRAIN_CHECK(w.numNubs >= 0, "water numNubs >= 0");
            // The record has room for 100 nubs, so a count of 120 is cut to 100. Past that, the
            // loop would read the hot spot as nubs and write beyond the array.
            if (w.numNubs > MAX_WATER_NUBS_IN_FILE) w.numNubs = MAX_WATER_NUBS_IN_FILE;
            for (int32_t k = 0; k < w.numNubs; k++) {
                w.nubs[k].x = ByteSwapFloat(r + 20 + 8 * k);
                // The y member of a nub holds its z position.
                w.nubs[k].y = ByteSwapFloat(r + 24 + 8 * k);
            }
            w.hotSpotX = ByteSwapFloat(r + 820);
            w.hotSpotZ = ByteSwapFloat(r + 824);
            for (int k = 0; k < 4; k++) w.bBox[k] = ByteSwapInt16(r + 828 + 2 * k);
        }
    } else {
        gNumWaterPatches = 0;
        gWaterList = nullptr;
    }

    // Line markers.
    gNumLineMarkers = 0;
    if (numLineMarkers > 0) {
        // The list is a fixed array, so the header count is limited even if the resource turns out
        // to hold fewer.
        TERRAIN_CHECK(numLineMarkers <= MAX_LINEMARKERS, "gNumLineMarkers <= MAX_LINEMARKERS");
        std::vector<uint8_t> ckpt;
        if (fetch(FourCC("CkPt"), 1000, &ckpt)) {
            // A short resource lowers the count instead of failing: 4 markers announced with 50
            // bytes present give 2.
            const int32_t present = int32_t(std::min<size_t>(size_t(numLineMarkers), ckpt.size() / kLineMarkerBytes));
            for (int32_t i = 0; i < present; i++) {
                const uint8_t* r = &ckpt[size_t(i) * kLineMarkerBytes];
                // Both x values come before both z values, in the file as in the struct. The first
                // four bytes of a record are skipped.
                gLineMarkerList[i] = {ByteSwapFloat(r + 4) * gMapToUnitValue, ByteSwapFloat(r + 8) * gMapToUnitValue,
                                      ByteSwapFloat(r + 12) * gMapToUnitValue, ByteSwapFloat(r + 16) * gMapToUnitValue};
            }
            gNumLineMarkers = present;
        }
    }
}
