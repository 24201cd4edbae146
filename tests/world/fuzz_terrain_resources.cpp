// Hostile terrain resource forks: the reader and the item bucketing must end
// in a fatal check or a loaded terrain, never touch memory they do not own.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/fatal_capture.h"
#include "support/fuzz_refusal.h"
#include "world/terrain_file_internal.h"
#include "world/terrain.h"
#include "world/terrain_items.h"

namespace {

// The input is a run of resources: type index (1 byte), id offset (1 byte),
// length (2 bytes), then that many bytes.
const char* const kTypes[] = {"Hedr", "STgd", "YCrd", "Itms", "Spln", "SpPt", "SpIt", "Fenc", "FnNb", "Liqd", "CkPt"};

struct Entry {
    ResType type;
    int16_t id;
    std::vector<uint8_t> bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        InitTerrainConstants();
        return true;
    }();
    (void)once;

    std::vector<Entry> entries;
    size_t pos = 0;
    while (pos + 4 <= size) {
        const char* type = kTypes[data[pos] % (sizeof(kTypes) / sizeof(kTypes[0]))];
        const int16_t id = int16_t(1000 + data[pos + 1] % 4);
        const size_t length = std::min<size_t>(size_t(data[pos + 2]) << 8 | data[pos + 3], size - pos - 4);
        ResType code = 0;
        for (int k = 0; k < 4; k++) code = code << 8 | uint8_t(type[k]);
        entries.push_back({code, id, std::vector<uint8_t>(data + pos + 4, data + pos + 4 + length)});
        pos += 4 + length;
    }

    FatalAlertCapture capture;
    RunUnlessRefused([&] {
        ReadPlayfieldResources([&entries](ResType type, int16_t id, std::vector<uint8_t>* out) {
            for (const Entry& e : entries) {
                if (e.type == type && e.id == id) {
                    *out = e.bytes;
                    return true;
                }
            }
            return false;
        });
        // Keep the tables small enough for a quick run.
        if (int64_t(gTerrainTileWidth) * gTerrainTileDepth <= 256 * 256) {
            CreateSuperTileMemoryList();
            CalcTileSplitDiagonals();
            AllocSuperTileGrid();
            BuildTerrainItemList();
            CalcItemShadowsOnTerrain();
            UpdateActiveSuperTiles(float(gTerrainUnitWidth) / 2, float(gTerrainUnitDepth) / 2);
        }
    });
    DisposeTerrainData();
    return 0;
}
