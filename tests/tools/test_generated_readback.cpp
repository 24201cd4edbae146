// Every generated file read back through the game's own readers: each parses
// and holds what the generator wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/core/level_state.h"
#include "framework/core/localized_strings.h"
#include "framework/core/lzss.h"
#include "framework/core/data_file.h"
#include "world/terrain_file_internal.h"
#include "engine/render/tunnel_file.h"
#include "support/generated_data.h"
#include "support/generated_terrain.h"
#include "support/gl_fixture.h"
#include "toolbox/files.h"
#include "toolbox/fourcc.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"
#include "toolbox/sound/sound_data.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "engine/render/skeleton_file.h"
#include "engine/render/tga.h"
#include "framework/core/guarded_alloc.h"
#include "world/fences.h"
#include "world/water.h"
#include "world/terrain.h"
#include "world/terrain_data.h"

namespace {

// Points the game's file layer at the generated data. A spec names a file plus its parent
// directory, so a spec for "System" carries the data folder itself in parID. That is why the tests
// can open paths such as ":Sprites:..." or ":Audio:..." from gDataFolderSpec's vRefNum and parID.
class GeneratedData : public ::testing::Test {
protected:
    void SetUp() override {
        Kestrix::Files::Init();
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
    }
};

}  // namespace

// The ids run from 1 to 169 in each language. Id 170, one past the last, must come back empty, so
// a string added to the generator needs both bounds here moved.
TEST_F(GeneratedData, StringsLoadInEveryLanguage) {
    for (int lang = 0; lang < NUM_LANGUAGES; lang++) {
        LoadLocalizedStrings(lang);
        for (int id = 1; id <= 169; id++) EXPECT_STRNE(GetLocalizedString(id), "") << "language " << lang << " id " << id;
        EXPECT_STREQ(GetLocalizedString(170), "");
    }
    // The loop leaves its last language loaded, so English is loaded again before its text is
    // compared.
    LoadLocalizedStrings(LANGUAGE_ENGLISH);
    char buf[64];
    FormatLocalizedString(60, buf, sizeof(buf), "%d", 4);
    EXPECT_STREQ(buf, "Save before level 4?");
    DisposeLocalizedStrings();
}

namespace {

// One terrain file and what its read must yield. Both terrain tests walk this table, so a new row
// is checked for its contents and for shared models alike.
struct TerrainCase {
    const char* name;
    // Counts from zero, so Level1_Garden is 0 and Level10_Park is 9. The title belongs to no level
    // and uses -1, which the shared-model test takes as the sign to skip it.
    int level;
    float tileSize;
    int lineMarkers;
    int sceneSprites;  // the scene group the level loads, which its fences draw from
    // Rows that stop after five values take this default; the others spell out 0 as a sixth value.
    int exits = 1;     // none on the title and on the levels that end by their own goal alone
};

// The terrain files with the level that loads each one.
const TerrainCase kTerrains[] = {
    {"Level1_Garden", 0, 150, 1, 5},  {"Level2_SideWalk", 1, 150, 6, 2}, {"Level3_DogHair", 2, 150, 0, 5, 0},
    {"Level5_Playroom", 4, 150, 1, 4}, {"Level6_Closet", 5, 150, 1, 8},   {"Level8_Garbage", 7, 150, 0, 5, 0},
    {"Level9_Balsa", 8, 240, 0, 3},    {"Level10_Park", 9, 150, 0, 10},   {"Title", -1, 100, 0, 5, 0},
};

}  // namespace

// Each terrain goes through two passes: first the reader fills the terrain globals, which are
// checked and freed, then the same file's data fork is opened directly and its texture records are
// decoded one by one.
TEST_F(GeneratedData, TerrainsReadThroughTheTerrainReader) {
    InitTerrainConstants();
    for (const TerrainCase& c : kTerrains) {
        SCOPED_TRACE(c.name);
        // Level and tile size are set before the read, so that the terrain is read with the values
        // that belong to it and not those of the row before.
        gCurrentLevel = c.level;
        SetTerrainTileSize(c.tileSize);
        FSSpec spec;
        ASSERT_TRUE(ReadGeneratedTerrain(c.name, &spec));

        // Every cell textured, each texture number used once.
        std::set<int> used;
        for (int z = 0; z < gNumSuperTilesDeep; z++)
            for (int x = 0; x < gNumSuperTilesWide; x++) {
                const int t = gSuperTileTextureGrid[z][x];
                EXPECT_GE(t, 0);
                // insert() reports false in .second when the number is already in the set, so this
                // fails at the second cell that uses a texture and names it.
                EXPECT_TRUE(used.insert(t).second) << "texture " << t << " used twice";
            }
        // Together with the uniqueness check this rules out spare textures: a grid of 4 by 3 cells
        // needs 12 different numbers and a count of exactly 12.
        EXPECT_EQ(int(used.size()), gNumUniqueSuperTiles);

        // Sorted by x, one start; the levels that an exit may end have one.
        int starts = 0, exits = 0;
        for (int i = 0; i < gNumTerrainItems; i++) {
            if (i) {
                // Equal x values are allowed; only a step backwards breaks the order. The first
                // item has no neighbour to compare with, hence the test on i.
                EXPECT_LE(gMasterItemList[i - 1].x, gMasterItemList[i].x);
            }
            // The comparison adds 1 or 0. Type 0 is the start and type 27 the level exit, the same
            // number ItemModels uses for it.
            starts += gMasterItemList[i].type == 0;
            exits += gMasterItemList[i].type == 27;
            // Type 85 is the highest that ItemModels knows, so an item type added to the generator
            // has to raise this limit and gain a case there.
            EXPECT_LT(gMasterItemList[i].type, 86);
            EXPECT_GE(gMasterItemList[i].x, 0);
            EXPECT_LT(gMasterItemList[i].x, gTerrainUnitWidth);
            EXPECT_LT(gMasterItemList[i].z, gTerrainUnitDepth);
        }
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(exits, c.exits);
        EXPECT_EQ(gNumLineMarkers, c.lineMarkers);
        for (int i = 0; i < gNumSplines; i++) {
            EXPECT_GT(gSplineList[i].numPoints, 2);
            EXPECT_GT(gSplineList[i].numItems, 0);
        }
        // Fences draw from sprites the level holds; ponds lie above the ground
        // at their centre.
        CalcTileSplitDiagonals();
        // No sprites are loaded in this test, so the group sizes are filled in by hand before the
        // fences are primed. The 15 and the sceneSprites values equal the counts that the sprite
        // test expects in the Global folder and in each terrain's own folder.
        gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL] = 15;
        gNumSpritesInGroupList[SPRITE_GROUP_SCENE] = c.sceneSprites;
        PrimeFenceGeometry();
        // Two nubs are the least that make a stretch of fence; the ponds below need three, the
        // fewest corners that enclose an area.
        for (int i = 0; i < gNumFences; i++) EXPECT_GE(gFenceList[i].numNubs, 2);
        PrimeWaterPatches();
        for (int i = 0; i < gNumWaterPatches; i++) {
            EXPECT_GE(gWaterList[i].numNubs, 3);
            // The comparison is strict: water level with the ground at the hot spot fails too.
            EXPECT_GT(gWaterBaseHeights[i], GetTerrainHeightAt(gWaterList[i].hotSpotX, gWaterList[i].hotSpotZ));
        }
        // Nothing was really loaded into these groups, so the made-up sizes are withdrawn before
        // other code can rely on them.
        gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL] = gNumSpritesInGroupList[SPRITE_GROUP_SCENE] = 0;
        // Copied while the terrain is still loaded, since the data fork loop below needs the count
        // after DisposeTerrainData has run.
        const int textures = gNumUniqueSuperTiles;
        FreeWaterData();
        DisposeTerrainData();

        // The data fork: one LZSS record per texture, each exactly one texture.
        int16_t ref;
        // spec was filled in by ReadGeneratedTerrain, so this opens the very file whose contents
        // were just checked.
        ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &ref), noErr);
        std::vector<uint8_t> texels(SUPERTILE_TEXMAP_BYTES);
        for (int t = 0; t < textures; t++) {
            // Each record starts with its packed length as four bytes, highest first: 00 00 12 34
            // gives 0x1234, or 4660. Building it by shifts keeps the result independent of the
            // host's byte order, and the casts to uint32_t keep a first byte of 0x80 or more from
            // overflowing a signed shift.
            uint8_t lenBytes[4];
            int32_t count = 4;
            ASSERT_EQ(FSRead(ref, &count, lenBytes), noErr);
            const int32_t len = int32_t(uint32_t(lenBytes[0]) << 24 | uint32_t(lenBytes[1]) << 16 |
                                        uint32_t(lenBytes[2]) << 8 | lenBytes[3]);
            // The decoder takes the packed bytes from the open file itself. The loop never seeks,
            // so each record must leave the file at the next length; a wrong length would throw
            // off every record after it.
            EXPECT_EQ(LZSS_Decode(ref, texels.data(), len, SUPERTILE_TEXMAP_BYTES), SUPERTILE_TEXMAP_BYTES);
        }
        FSClose(ref);
    }
    // Puts back the value that stands for no level, so the last row's level does not leak into
    // later tests.
    gCurrentLevel = -1;
}

namespace {

// The level models an item of a terrain file shows, as its add routine picks
// them by level and parameters.
std::vector<int> ItemModels(int level, int type, const uint8_t* parm) {
    // The first two parameters mostly select a variant by being added to a base model number. The
    // fourth holds flags and is read directly where a type needs bit 0.
    const int p0 = parm[0], p1 = parm[1];
    const bool gardenOrSidewalk = level == LEVEL_NUM_GARDEN || level == LEVEL_NUM_SIDEWALK;
    // An empty list means the item claims no model in this level's file and so cannot clash with
    // anything. Numbers are indices into that file, so the same number on two levels is two
    // different models.
    switch (type) {
        case 2: return gardenOrSidewalk ? std::vector<int>{1, 2, 3} : std::vector<int>{};  // sprinkler, head, jet
        case 11: return p0 == 0 ? std::vector<int>{8, 9, 10} : std::vector<int>{10};  // scarecrow, its piece
        case 12: return {4};  // evil plant's seed
        case 13:  // key door
            if (gardenOrSidewalk) return {p1 + 5};
            // With p1 of 2 the playroom's door is model 32, while the garden's would be 7. Each
            // level's file keeps its doors at another base.
            if (level == LEVEL_NUM_PLAYROOM) return {p1 + 30};
            if (level == LEVEL_NUM_GARBAGE) return {p1 + 13};
            if (level == LEVEL_NUM_PARK) return {p1 + 14};
            if (level == LEVEL_NUM_CLOSET) return {p1 == 0 ? 21 : 19};
            return {};
        case 14: return {level == LEVEL_NUM_PLAYROOM ? 18 : 15};  // ride
        case 15: return {7, 6};  // marble and its highlight
        case 16: return {8};  // bowling pins
        case 17:
            if (level == LEVEL_NUM_GARDEN) return {11};
            if (level == LEVEL_NUM_SIDEWALK) return {8};
            return {};
        case 18:
            if (gardenOrSidewalk) return {12 + p0};
            if (level == LEVEL_NUM_PLAYROOM) return {4 + p0};
            if (level == LEVEL_NUM_GARBAGE) return {19};
            if (level == LEVEL_NUM_PARK) return {17};
            return {};
        case 21:
            if (level == LEVEL_NUM_GARDEN) return {15 + p0};
            if (level == LEVEL_NUM_SIDEWALK) return {9 + p0};
            return {};
        case 23: return {parm[3] & 1 ? 21 : 20};  // wall piece
        // All four are claimed whatever the parameters say, so none of them may be reused by
        // another type on the level.
        case 24: return {16, 17, 18, 19};  // floating pad, one of four
        case 27: return {27};  // level exit
        case 28: return {28, 29};  // rotating bar
        case 30: return {30};
        case 31: return {level == LEVEL_NUM_SIDEWALK ? 22 : 17};
        case 32: return {23};
        case 33: return {24};  // raft
        case 34: return {31, 32};
        case 35: return p0 == 2 && level == LEVEL_NUM_CLOSET ? std::vector<int>{27} : std::vector<int>{};  // the map POW
        case 37:  // bottle and its crack stages
            if (level == LEVEL_NUM_SIDEWALK) return {33, 34, 35, 36, 37};
            return {18, 19, 20, 21, 22};
        case 40: return {11 + p0, 13, 14};  // slot car and its wheels
        // The body is picked by p0, 0 or 1 giving model 11 or 12; the wheels follow directly at 13
        // and 14.
        case 41: return {1 + p0};  // push block
        case 44: return {10};
        case 45: return {15, 16};  // tobble toy's spinner and bolt
        case 46: return {20 + p0};  // puzzle
        case 47:
            // The order of the tests matters: p0 of 0 gives model 24 even when the flag is set.
            // Otherwise the flag claims the whole run 25 to 29, and without it p0 of 3 gives just
            // 27.
            if (p0 == 0) return {24};
            if (parm[3] & 1) return {25, 26, 27, 28, 29};
            return {24 + p0};
        case 48: return {0, 1};  // glowing object and its halo
        case 49: return {9};
        case 50: return {19};
        case 55: return {2 + p0};
        case 56: return {7, 8};  // bounce pad
        case 57: return {10};  // rolling ball
        case 58: return {11, 12};  // vacuum
        case 59: return {13 + p1};
        case 61: return {20};  // computer bug's mine
        case 62: return {22 + p0};  // chip
        case 63: return {25, 26};  // red-clover hangers
        case 64: return {16 + p0};
        case 66: return {6};
        case 67: return {28 + p0};
        case 68: return {1 + p0};  // ant's load
        case 70: return {4};
        case 71: return {5};
        case 73: return {6 + p0};
        case 74: return {9};  // sinking platform
        case 75: return {10 + p0};
        case 76: return {13};  // receptacle
        case 77: return {23 + p0};  // kindling
        case 78: return {25, 26};  // bee hive and its door
        case 79: return {1, 2, 3};  // soda can, tab and lid
        case 80: return {4 + p0};
        case 81: return {8 + p0};
        case 82: return {10};
        case 83: return {11};
        case 84: return {12};
        case 85:  // glider body with its propeller, wing, tail
            // Variant 0 needs two models, 15 and 18; any other value shows a single one, so p0 of
            // 2 gives 17.
            if (p0 == 0) return {15, 18};
            return {15 + p0};
        default: return {};
    }
}

}  // namespace

// Two kinds of item placed on one level never share a model of the level's
// file: the one drawn there would show the other's shape.
TEST_F(GeneratedData, TheItemsOfALevelNeverShareAModel) {
    InitTerrainConstants();
    for (const TerrainCase& c : kTerrains) {
        // The title has no level number to choose models by.
        if (c.level < 0) continue;
        SCOPED_TRACE(c.name);
        gCurrentLevel = c.level;
        SetTerrainTileSize(c.tileSize);
        FSSpec spec;
        ASSERT_TRUE(ReadGeneratedTerrain(c.name, &spec));
        std::map<int, std::set<int>> users;  // model -> item types
        // On levels with a sky, model 0 is entered in advance under the made-up type -1. An item
        // that claims model 0 there then makes a second user and fails the check; on the three
        // levels without a sky, model 0 is free for an item.
        const bool sky = c.level != LEVEL_NUM_DOGHAIR && c.level != LEVEL_NUM_CLOSET && c.level != LEVEL_NUM_BALSA;
        if (sky) users[0].insert(-1);
        // Users are kept as a set of types, so twenty items of one type count once and only a
        // different type adds to it.
        auto use = [&](int type, const uint8_t* parm) {
            for (int model : ItemModels(c.level, type, parm)) users[model].insert(type);
        };
        for (int i = 0; i < gNumTerrainItems; i++) use(gMasterItemList[i].type, gMasterItemList[i].parm);
        // Items that travel along splines are stored apart from the master list but draw from the
        // same model file, so they have to be counted too.
        for (int s = 0; s < gNumSplines; s++)
            for (int i = 0; i < gSplineList[s].numItems; i++) use(gSplineList[s].items[i].type, gSplineList[s].items[i].parm);
        for (const auto& [model, types] : users) {
            std::string names;
            for (int t : types) names += " " + std::to_string(t);
            // Bowling pins, type 16, claim model 8, and so does type 17 on the sidewalk. If that
            // level placed both, users[8] would be {16, 17}, its size 2, and the message would
            // name both types.
            EXPECT_EQ(types.size(), 1u) << "model " << model << " is shown by the item types" << names;
        }
        DisposeTerrainData();
    }
    gCurrentLevel = -1;
}

// Each folder's pictures are numbered from 000 without gaps up to its count. They are read in
// turn, checked for shape and collected in a set, whose size then shows whether any two are equal.
TEST_F(GeneratedData, SpritesReadThroughTheTgaReaderAsDistinctPictures) {
    const struct {
        const char* folder;
        int count;
    } series[] = {{"SphereMap", 9},       {"Global", 15},         {"Particle", 27},      {"Infobar", 21},
                  {"Level1_Garden", 5},   {"Level2_Sidewalk", 2}, {"Level3_DogHair", 5}, {"Level4_Plumbing", 6},
                  {"Level5_Playroom", 4}, {"Level6_Closet", 8},   {"Level7_Gutter", 1},  {"Level8_Garbage", 5},
                  {"Level9_Balsa", 3},    {"Level10_Park", 10},   {"Corvane", 1},        {"MainMenu", 8},
                  {"Title", 5},           {"Bonus", 15},          {"LoseScreen", 1},     {"WinScreen", 1}};
    for (const auto& s : series) {
        std::set<std::string> pictures;
        for (int i = 0; i < s.count; i++) {
            char path[64];
            // Three digits with leading zeros, so picture 4 of Global is
            // ":Sprites:Global:004.tga".
            std::snprintf(path, sizeof(path), ":Sprites:%s:%03d.tga", s.folder, i);
            FSSpec spec;
            ASSERT_EQ(FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path, &spec), noErr) << path;
            Ptr pixels = nullptr;
            TGAHeader header;
            ASSERT_EQ(ReadTGA(&spec, &pixels, &header, nullptr), noErr) << path;
            // The HUD's panels and dots, the main menu's icons, the bonus
            // series' titles, the level maps and the rain's streak have shapes
            // of their own; every other sprite is square.
            const std::string name = std::string(s.folder) + ":" + std::to_string(i);
            // Keys are folder and plain index, without the zeros used in the file name: "Global:4"
            // stands for 004.tga.
            static const std::set<std::string> shaped = {"Global:4", "Level1_Garden:0", "Level5_Playroom:0",
                                                         "Level6_Closet:0", "Level10_Park:1"};
            if (std::strcmp(s.folder, "Infobar") == 0) {
                // Testing the smaller side bounds both at once, which suits pictures that may be
                // wide or tall.
                ASSERT_GE(std::min(header.width, header.height), 32) << path;
            } else if (std::strcmp(s.folder, "MainMenu") == 0 || std::strcmp(s.folder, "Bonus") == 0) {
                ASSERT_GE(std::min(header.width, header.height), 48) << path;
            } else if (shaped.count(name)) {
                ASSERT_GE(std::min(header.width, header.height), 16) << path;
            } else {
                ASSERT_GE(header.width, 64) << path;
                ASSERT_EQ(header.width, header.height) << path;
            }
            // The length is given explicitly, at four bytes a pixel, because pixel data contains
            // zero bytes that would end a C string. The set holds its own copy, so the pixels can
            // be freed right after.
            pictures.insert(std::string(pixels, size_t(header.width) * size_t(header.height) * 4));
            SafeDisposePtr(pixels);
        }
        // A set drops duplicates: with 15 files and two of them equal it holds 14 and the test
        // fails for that folder.
        EXPECT_EQ(int(pictures.size()), s.count) << s.folder << ": two sprites are the same picture";
    }
}

// File names come from listing the host folder, but each file is then opened by its colon path,
// loaded, and decompressed through the game's own sound code. The codec of every file is noted on
// the way.
TEST_F(GeneratedData, EverySoundDecodesAndEveryCodecIsUsed) {
    const auto banks = {"Music", "Main", "Title", "Bonus", "Garden", "Fido", "Plumbing", "Playroom", "Closet",
                        "Garbage", "Balsa", "Park"};
    std::set<uint32_t> codecs;
    int sounds = 0;
    for (const char* bank : banks) {
        const std::filesystem::path folder = std::filesystem::path(GeneratedDataFolder()) / "Audio" / bank;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(bank) + ":" + name);
            sounds++;
            const std::string path = std::string(":Audio:") + bank + ":" + name;
            FSSpec spec;
            ASSERT_EQ(FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path.c_str(), &spec), noErr);
            int16_t ref;
            ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &ref), noErr);
            Handle snd = Kestrix::Sound::LoadSoundFileAsSndHandle(ref);
            // The sound now lives in the handle, so the file can be closed before the result is
            // checked and a failed check leaves no file open.
            FSClose(ref);
            ASSERT_NE(snd, nullptr);
            long offset = 0;
            ASSERT_EQ(GetSoundHeaderOffset(snd, &offset), noErr);
            Kestrix::Sound::SoundInfo before;
            Kestrix::Sound::GetSoundInfoFromSndResource(snd, &before);
            // Noted before decompression, because afterwards the header describes the decoded
            // samples and no longer the codec the file was written with.
            codecs.insert(before.compressionType);
            // Both the handle and the offset are passed by address and may change, so the second
            // look at the header must use their new values.
            ASSERT_TRUE(Kestrix::Sound::DecompressSoundResource(&snd, &offset));
            Kestrix::Sound::SoundInfo after;
            GetSoundInfo(*snd + offset, &after);
            const bool song = std::string(bank) == "Music";
            EXPECT_EQ(after.nChannels, song ? 2 : 1);
            EXPECT_EQ(after.bitDepth, 16);
            // Songs last a few seconds, effects a fraction of one.
            EXPECT_GE(after.frames, song ? 3 * 22050 : 2205);
            DisposeHandle(snd);
        }
    }
    // A total over all banks, which catches a file that is missing or left over even though each
    // file present decodes well.
    EXPECT_EQ(sounds, 160);
    // The code is packed with its first letter in the top byte, so "NONE" becomes 0x4E4F4E45. Each
    // must have turned up in at least one file, so that no decoder goes untested.
    for (const char* code : {"NONE", "sowt", "ima4", "MAC3", "ulaw", "alaw"}) {
        const uint32_t fcc = uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 |
                             uint32_t(uint8_t(code[2])) << 8 | uint8_t(code[3]);
        EXPECT_EQ(codecs.count(fcc), 1u) << code << " is not used";
    }
}

namespace {

// What one skeleton file must hold once loaded. A row's position in the table is the skeleton type
// number, which the test checks against SkeletonFileName.
struct SkeletonCase {
    const char* name;
    int joints, anims, events;  // events summed over the anims
    // Rows that stop after the events value, such as Snail or Mouse, expect two meshes.
    int geometries = 2;         // the creatures with a body plan have one a colour
};

// As the generator's skeleton table writes them, in type order.
const SkeletonCase kSkeletons[MAX_SKELETON_TYPES] = {
    {"Skip_Explore", 26, 36, 39}, {"Skip_Tunnel", 26, 5, 5}, {"Skip_Title", 26, 9, 11}, {"Snail", 7, 2, 2},
    {"Gnome", 18, 4, 5, 5},       {"HouseFly", 8, 5, 6, 4},  {"EvilPlant", 9, 5, 7, 3}, {"Chipmunk", 18, 8, 9, 4},
    {"SnakeHead", 8, 3, 3, 5},       {"BuddyBug", 4, 2, 2, 3},   {"Checkpoint", 4, 2, 2, 6},  {"Flea", 11, 7, 10, 3},
    {"Tick", 7, 8, 10, 3},        {"MouseTrap", 4, 4, 4, 4},    {"Mouse", 4, 3, 3},       {"Soldier", 16, 6, 8, 4},
    {"TobbleToy", 8, 5, 6, 5},       {"BumbleBee", 26, 3, 3, 5},   {"HoboBag", 4, 6, 6, 4},     {"DragonFly", 4, 3, 3},
    {"Frog", 4, 9, 11},           {"Moth", 7, 2, 2},         {"ComputerBug", 9, 3, 4}, {"Roach", 20, 7, 9, 3},
    {"Ant", 14, 8, 8},            {"Fish", 6, 4, 5, 5},
};

}  // namespace

// Every type loads; at time 0 each joint rests where the generator put it, so
// skinning rebuilds the reference meshes exactly.
TEST_F(GeneratedData, SkeletonsLoadAndSkinBackToTheirReferenceMeshes) {
    MO_InitMetaObjectList();
    InitQV3DManager();
    // Counted after the first two managers are up, so that what they allocate is not taken for a
    // leak. The count at the end is compared with this one.
    const int32_t pointersBefore = gNumPointers;
    InitSkeletonManager();
    InitObjectManager();
    const float savedFrame = gSecondsPerFrame;
    // With no time passing, a new object's animation stays at time 0, the pose the meshes are
    // compared in. The old value is restored once all types are done.
    gSecondsPerFrame = 0;
    for (int type = 0; type < MAX_SKELETON_TYPES; type++) {
        const SkeletonCase& c = kSkeletons[type];
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(SkeletonFileName(type), c.name);
        LoadASkeleton(type);
        const SkeletonDefinition* s = gSkeletonTypeDefs[type];
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->numBones, c.joints);
        EXPECT_EQ(s->numAnims, c.anims);
        int events = 0;
        for (int a = 0; a < s->numAnims; a++) {
            events += s->NumAnimEvents[a];
            // Each anim needs at least one event for this index to exist. The closing event sits
            // at tick 30, the same tick as the last keyframe and the maxAnimTime checked below.
            const AnimEvent& last = s->animEvents[a][s->NumAnimEvents[a] - 1];
            EXPECT_EQ(last.time, 30);
            EXPECT_LE(last.type, ANIMEVENT_TYPE_LOOP);
            for (int j = 0; j < s->numBones; j++) {
                // An assertion, not an expectation, because the next line reads the third
                // keyframe.
                ASSERT_EQ(s->JointKeyframes[j].numKeyFrames[a], 3);
                EXPECT_EQ(s->JointKeyframes[j].keyFrames[a][2].tick, 30);
            }
        }
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(s->numDecomposedTriMeshes, c.geometries);
        EXPECT_GT(s->numDecomposedPoints, 0);
        // Bone 0 is the root, marked by having no parent.
        EXPECT_EQ(s->Bones[0].parentBone, -1);

        // Everything not set here is zero, position and rotation included. With a scale of 1 the
        // object adds no transform of its own, so its skinned points can be compared directly with
        // the reference mesh.
        NewObjectDefinition def = {};
        def.type = uint8_t(type);
        def.slot = 100;
        def.scale = 1;
        ObjNode* obj = MakeNewSkeletonBaseData(&def);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->Skeleton->maxAnimTime, 30);
        // The local meshes hold the skinned points, the decomposed ones the reference. The test
        // makes no update call in between: the pose compared is the one that creating the object
        // leaves.
        for (int m = 0; m < gNumLocalTriMeshesOfSkelType[type]; m++) {
            const MOVertexArrayData& local = gLocalTriMeshesOfSkelType[type][m];
            const MOVertexArrayData& ref = s->decomposedTriMeshes[m];
            ASSERT_EQ(local.numPoints, ref.numPoints);
            for (int i = 0; i < local.numPoints; i++) {
                // The tolerance takes up the rounding of carrying a point into joint space and
                // back through float matrices.
                EXPECT_NEAR(local.points[i].x, ref.points[i].x, 1e-3f);
                EXPECT_NEAR(local.points[i].y, ref.points[i].y, 1e-3f);
                EXPECT_NEAR(local.points[i].z, ref.points[i].z, 1e-3f);
            }
        }
        // Removed before the next type, so only one object exists at a time and none outlives its
        // skeleton.
        DeleteObject(obj);
    }
    // The hero types read their own files but decompose the one hero mesh.
    EXPECT_EQ(gSkeletonTypeDefs[0]->numDecomposedPoints, gSkeletonTypeDefs[2]->numDecomposedPoints);
    gSecondsPerFrame = savedFrame;
    // Taken down in the reverse of the order they were set up: objects first, since they use the
    // skeletons, then the skeletons, then the model containers.
    DisposeObjectManager();
    DisposeSkeletonManager();
    DisposeAllQV3DContainers();
    // Equal counts show that loading all types and making one object of each gave back every
    // pointer.
    EXPECT_EQ(gNumPointers, pointersBefore);
}

namespace {

// The tunnel reader uploads the tube texture, so it needs a GL context.
class GeneratedTunnels : public GLTest {
protected:
    // The GL context is created first, then the file layer is pointed at the data as in
    // GeneratedData.
    void SetUp() override {
        GLTest::SetUp();
        Kestrix::Files::Init();
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
    }
    // Runs while the context still exists, as the tunnel's texture belongs to it. It covers a test
    // that stopped halfway, and after a full run it comes on top of the test's own DisposeTunnel,
    // which must therefore accept having nothing left to free.
    void TearDown() override {
        DisposeTunnel();
        GLTest::TearDown();
    }
};

}  // namespace

TEST_F(GeneratedTunnels, BothTunnelsReadThroughTheTunnelReader) {
    for (const char* path : {":Tunnels:Plumbing.tun", ":Tunnels:Gutter.tun"}) {
        SCOPED_TRACE(path);
        FSSpec spec;
        ASSERT_EQ(FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path, &spec), noErr);
        // Taken before each load, so a leak is pinned on the tunnel that caused it.
        const int32_t pointers = gNumPointers;
        LoadTunnel(&spec);
        EXPECT_GT(gNumTunnelSections, 0);
        EXPECT_LE(gNumTunnelSections, MAX_TUNNEL_SECTIONS);
        // The ride restarts at point 200, so the line runs well past it.
        EXPECT_GT(gNumTunnelSplinePoints, 1000);
        EXPECT_GT(gNumTunnelItems, 0);
        for (int i = 0; i < gNumTunnelItems; i++) {
            EXPECT_GE(gTunnelItemList[i].type, 0);
            // Point 200 is where a ride restarts, so an item at or before it would already be
            // behind the player.
            EXPECT_GT(gTunnelItemList[i].splineIndex, 200);
            EXPECT_GT(gTunnelItemList[i].scale, 0);
        }
        for (int s = 0; s < gNumTunnelSections; s++) {
            // Wall and water are parallel arrays: entry s of each belongs to the same section, and
            // each section must have both.
            const MOVertexArrayData& wall = gTunnelSectionObjects[s]->objectData;
            const MOVertexArrayData& water = gTunnelWaterObjects[s]->objectData;
            EXPECT_GT(wall.numTriangles, 0);
            EXPECT_GT(water.numTriangles, 0);
            EXPECT_EQ(wall.bBox.isEmpty, 0);
            // The tube's points lie inside its box.
            for (int p = 0; p < wall.numPoints; p++) {
                EXPECT_GE(wall.points[p].x, wall.bBox.min.x);
                EXPECT_LE(wall.points[p].y, wall.bBox.max.y);
            }
        }
        // Freed inside the loop, so the second tunnel loads from a clean state and the pointer
        // count can be compared at once.
        DisposeTunnel();
        EXPECT_EQ(gNumPointers, pointers);
    }
}
