/*
 * Checks how saved games are written to, read from and kept in their slot files, using a temporary
 * config folder. SaveGame takes the progress from an installed routine and writes a 24-byte file,
 * and LoadSavedGame reads it and hands the progress back together with the level. The tests
 * compare bytes on disk, restored progress and the alerts shown to the player. Files that are
 * damaged or cannot be read must be moved aside or left alone, never overwritten, and failed saves
 * must leave the old slot as it was.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "framework/core/level_state.h"
#include "gameplay/player/saved_game_progress.h"
#include "support/alert_log.h"
#include "support/damaged_copies.h"
#include "support/file_size_limit.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"
#include "writers/bytes.h"

namespace fs = std::filesystem;

namespace {

class SavedGames : public ::testing::Test {
protected:
    // SaveGame and LoadSavedGame reach the player's progress through these two routines, so they
    // are installed before any test calls either.
    void SetUp() override { InstallSavedGameProgressRoutines(GetSavedGameProgress, RestoreSavedGameProgress); }

    fs::path SlotFile(char letter) const {
        return folder / "config" / "Bramblet2" / (std::string("Save") + letter);
    }

    // A slot file built field by field from the layout.
    static std::vector<uint8_t> Image(uint32_t version, uint32_t score, float health, uint8_t level, uint8_t lives,
                                      uint8_t clovers) {
        // The layout is an 8-byte time stamp written as two halves, then version, score and health
        // at 4 bytes each, then level, lives, clovers and a closing zero byte: 24 bytes, all
        // big-endian.
        fw::Bytes b;
        b.be32(0).be32(1700000000).be32(version).be32(score).befloat(health).u8(level).u8(lives).u8(clovers).u8(0);
        return b.data;
    }

    void WriteSlot(char letter, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(fw::WriteFile(SlotFile(letter).string(), bytes));
    }

    // The order of these members matters: home is built from the folder's path, and since members
    // are destroyed in reverse, the config setting is undone while the folder still exists.
    TempFolder folder;
    ScopedConfigHome home{folder / "config"};
    AlertLog alerts;
};

}  // namespace

TEST_F(SavedGames, SaveWritesTheNextLevelBigEndian) {
    // The clover value is wider than the single byte kept for it in the file, so 0x1234 is stored
    // and later loaded as 0x34.
    RestoreSavedGameProgress({123456789, 0.75f, 4, 0x1234});
    gCurrentLevel = 2;
    // The stamp cannot be known in advance, so the clock is read on both sides of the save and the
    // stamp has to lie between them.
    const uint64_t before = uint64_t(std::time(nullptr));
    ASSERT_TRUE(SaveGame(0));
    const uint64_t after = uint64_t(std::time(nullptr));

    const std::string file = ReadHostFile(SlotFile('A'));
    // The size is asserted first because the lines below index and split the bytes.
    ASSERT_EQ(file.size(), 24u);
    const std::vector<uint8_t> b(file.begin(), file.end());
    uint64_t stamp = 0;
    for (int i = 0; i < 8; i++) stamp = (stamp << 8) | b[size_t(i)];
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    const std::vector<uint8_t> rest(b.begin() + 8, b.end());
    // In order: version 1024, score 123456789 as 07 5B CD 15, health 0.75 as 3F 40 00 00, then
    // level 3, lives 4, clovers 0x34 and the zero byte. The level is one more than the current 2,
    // as a save is meant to start the next one.
    EXPECT_EQ(rest, (std::vector<uint8_t>{0x00, 0x00, 0x04, 0x00, 0x07, 0x5B, 0xCD, 0x15, 0x3F, 0x40, 0x00, 0x00,
                                          3, 4, 0x34, 0}));
    EXPECT_TRUE(alerts.alerts().empty());
    EXPECT_EQ(fs::directory_iterator(SlotFile('A').parent_path())->path().filename(), "SaveA");

    // Loading it starts the next level with the stored progress.
    RestoreSavedGameProgress({1, 0.1f, 1, 1});
    gCurrentLevel = 8;
    ASSERT_TRUE(LoadSavedGame(0));
    EXPECT_EQ(gCurrentLevel, 3);
    const SavedGameProgress p = GetSavedGameProgress();
    EXPECT_EQ(p.score, 123456789u);
    EXPECT_EQ(p.health, 0.75f);
    EXPECT_EQ(p.lives, 4);
    EXPECT_EQ(p.cloverPiecesB, 0x34);

    SavedGame game;
    ASSERT_TRUE(ReadSavedGameSlot(0, &game));
    EXPECT_EQ(game.version, SAVE_GAME_VERSION);
    EXPECT_EQ(game.level, 3);
    EXPECT_GE(game.timestamp, before);
}

// Slots 0 to 7 map to the letters A to H. Numbers on either side of that range are refused for
// both saving and reading.
TEST_F(SavedGames, SlotsAreLettersAndASaveReplacesTheOldOne) {
    RestoreSavedGameProgress({10, 1.0f, 3, 0});
    gCurrentLevel = 0;
    ASSERT_TRUE(SaveGame(7));
    EXPECT_TRUE(fs::exists(SlotFile('H')));
    RestoreSavedGameProgress({99, 0.5f, 2, 5});
    gCurrentLevel = 5;
    ASSERT_TRUE(SaveGame(7));
    SavedGame game;
    ASSERT_TRUE(ReadSavedGameSlot(7, &game));
    EXPECT_EQ(game.score, 99u);
    EXPECT_EQ(game.level, 6);
    EXPECT_FALSE(SaveGame(8));
    EXPECT_FALSE(SaveGame(-1));
    EXPECT_FALSE(ReadSavedGameSlot(8, &game));
    EXPECT_FALSE(ReadSavedGameSlot(-1, &game));
}

// Each case puts one file into slot C, reads and then loads it, and checks that an unacceptable
// file changes neither the level nor the progress. A missing file is simply an empty slot: no copy
// and no alert.
TEST_F(SavedGames, DamagedSlotsAreKeptAsideSaidOnceAndShownEmpty) {
    // Level 9 is the highest accepted, and the case with level 10 below tests the other side of
    // that limit.
    const std::vector<uint8_t> good = Image(1024, 500, 0.5f, 9, 2, 1);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    struct Case {
        const char* what;
        bool present;
        std::vector<uint8_t> bytes;
        bool valid;
    } cases[] = {
        {"good", true, good, true},
        {"missing", false, {}, false},
        {"empty", true, {}, false},
        {"23 bytes", true, std::vector<uint8_t>(good.begin(), good.end() - 1), false},
        {"25 bytes", true, longer, false},
        {"version 1023", true, Image(1023, 500, 0.5f, 9, 2, 1), false},
        {"level 10", true, Image(1024, 500, 0.5f, 10, 2, 1), false},
        {"health NaN", true, Image(1024, 500, std::nanf(""), 1, 2, 1), false},
        {"health 2", true, Image(1024, 500, 2.0f, 1, 2, 1), false},
        {"health -0.5", true, Image(1024, 500, -0.5f, 1, 2, 1), false},
    };
    const fs::path kept = SlotFile('C').parent_path() / DamagedCopyName("SaveC");
    for (const Case& c : cases) {
        std::error_code ec;
        // The overload with an error code is used because the file is often not there, and that
        // must not throw.
        fs::remove(SlotFile('C'), ec);
        fs::remove(kept, ec);
        if (c.present) WriteSlot('C', c.bytes);
        alerts.clear();
        RestoreSavedGameProgress({7, 0.25f, 1, 2});
        gCurrentLevel = 4;
        SavedGame game;
        EXPECT_EQ(ReadSavedGameSlot(2, &game), c.valid) << c.what;
        // The read above has already moved a damaged file aside, so this load finds an empty slot.
        // That is why a single alert is expected from the two calls.
        EXPECT_EQ(LoadSavedGame(2), c.valid) << c.what;
        if (!c.valid) {
            EXPECT_EQ(gCurrentLevel, 4) << c.what;
            EXPECT_EQ(GetSavedGameProgress().score, 7u) << c.what;
            EXPECT_FALSE(fs::exists(SlotFile('C'))) << c.what;
        } else {
            EXPECT_EQ(gCurrentLevel, 9);
            EXPECT_EQ(GetSavedGameProgress().score, 500u);
        }
        // Just files that exist and fail the checks count as damaged; the rest of the loop is for
        // them.
        const bool damaged = c.present && !c.valid;
        EXPECT_EQ(DamagedCopies(SlotFile('C')), damaged ? std::vector<fs::path>{kept} : std::vector<fs::path>{})
            << c.what;
        if (!damaged) {
            EXPECT_TRUE(alerts.alerts().empty()) << c.what;
            continue;
        }
        const std::string file = ReadHostFile(kept);
        // The copy must hold the same bytes as the bad file, so nothing is lost by clearing the
        // slot.
        EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.end()), c.bytes) << c.what;
        EXPECT_EQ(alerts.alerts(), std::vector<std::string>{"Saved game C in " + SlotFile('C').string() +
                                                             " could not be read; the file was kept as " +
                                                             kept.string() + " and the slot is shown as empty."})
            << c.what;

        // The emptied slot takes a new save beside the kept copy.
        RestoreSavedGameProgress({99, 1.0f, 3, 0});
        gCurrentLevel = 1;
        ASSERT_TRUE(SaveGame(2)) << c.what;
        EXPECT_TRUE(ReadSavedGameSlot(2, &game)) << c.what;
        EXPECT_EQ(game.score, 99u) << c.what;
        // The new save adds no alert, and the kept copy is still unchanged.
        EXPECT_EQ(alerts.alerts().size(), 1u) << c.what;
        EXPECT_EQ(ReadHostFile(kept), file) << c.what;
    }
}

TEST_F(SavedGames, ASecondDamagedSlotFileOnTheSameDayKeepsTheFirstCopy) {
    WriteSlot('A', {1, 2, 3});
    // No result is wanted, so null is passed; the file is refused and moved aside all the same.
    EXPECT_FALSE(ReadSavedGameSlot(0, nullptr));
    WriteSlot('A', {4, 5});
    EXPECT_FALSE(ReadSavedGameSlot(0, nullptr));
    const fs::path folder = SlotFile('A').parent_path();
    // The first copy already has the day's name, so the second gets a numbered one instead of
    // replacing it.
    EXPECT_EQ(DamagedCopies(SlotFile('A')),
              (std::vector<fs::path>{folder / DamagedCopyName("SaveA"), folder / DamagedCopyName("SaveA", 2)}));
    EXPECT_EQ(ReadHostFile(folder / DamagedCopyName("SaveA")), std::string("\1\2\3"));
    EXPECT_EQ(ReadHostFile(folder / DamagedCopyName("SaveA", 2)), std::string("\4\5"));
    EXPECT_EQ(alerts.alerts().size(), 2u);
}

TEST_F(SavedGames, AFailedSaveIsReportedAndLeavesTheOldSlotIntact) {
    const std::vector<uint8_t> old = Image(1024, 42, 1.0f, 1, 3, 0);
    WriteSlot('B', old);
    RestoreSavedGameProgress({1000, 0.5f, 1, 0});
    gCurrentLevel = 4;
    bool saved;
    {
        // Ten bytes are fewer than the 24 of a save, so the write fails partway. The inner block
        // lifts the limit again before the checks run.
        FileSizeLimit limit(10);
        saved = SaveGame(1);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(alerts.alerts(), std::vector<std::string>{"Couldn't write saved game file: " + SlotFile('B').string() +
                                                         ": the file-size limit was reached."});
    const std::string file = ReadHostFile(SlotFile('B'));
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.end()), old);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(SlotFile('B').parent_path())) {
        names.push_back(entry.path().filename().string());
    }
    // The old slot file is the only entry, so the failed save left no partial file behind.
    EXPECT_EQ(names, std::vector<std::string>{"SaveB"});
}

TEST_F(SavedGames, ASaveIntoAFolderThatCannotBeWrittenSaysSo) {
    WriteSlot('D', Image(1024, 42, 1.0f, 1, 3, 0));
    // The lambda hands back the first alert as text, so the check can be made after the folder is
    // writable again.
    const std::string said = WithFolderReadOnly(SlotFile('D').parent_path(), [this] {
        SaveGame(3);
        return alerts.alerts().empty() ? std::string() : alerts.alerts()[0];
    });
    EXPECT_EQ(said, "Couldn't create save file: " + SlotFile('D').string() + ": permission denied.");
}

TEST_F(SavedGames, MissingFoldersAreReported) {
    // The game's folder name is taken by a file: the save cannot be created.
    ASSERT_TRUE(fw::WriteFile((folder / "config" / "Bramblet2").string(), "in the way"));
    EXPECT_FALSE(SaveGame(0));
    EXPECT_EQ(alerts.alerts(), std::vector<std::string>{"Couldn't create save file: " + SlotFile('A').string() +
                                                         ": a part of the path is a file, not a folder."});
    alerts.clear();

    const char* oldHome = getenv("HOME");
    // The value is copied because the pointer from getenv need not stay valid once the variable is
    // removed.
    const std::string savedHome = oldHome ? oldHome : "";
    // A relative path does not count as a config folder, and with HOME gone there is nothing to
    // fall back on. The save and the read both fail, yet they produce one warning between them.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    unsetenv("HOME");
    EXPECT_FALSE(SaveGame(0));
    SavedGame game;
    EXPECT_FALSE(ReadSavedGameSlot(0, &game));
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(alerts.alerts(), std::vector<std::string>{"Warning: Cannot locate the Preferences folder."});
}

// Each kind of unreadable file is tried in a folder that can be written to and in one that cannot.
// In the first the file is moved aside and the slot can be used again; in the second it stays in
// place and the slot refuses saves.
TEST_F(SavedGames, ASlotThatCannotBeReadIsKeptAsideAndNeverSavedOverInPlace) {
    const std::vector<uint8_t> game = Image(1024, 777, 0.5f, 4, 2, 1);
    const fs::path gameFolder = SlotFile('B').parent_path();
    const fs::path kept = gameFolder / DamagedCopyName("SaveB");
    for (const UnreadableFile& form : kUnreadableFiles) {
        for (const bool folderWritable : {true, false}) {
            // The returned description of the file is kept, to be compared later with the moved or
            // untouched one.
            const std::string before = PutUnreadableFile(SlotFile('B'), form, std::string(game.begin(), game.end()));
            // Moving a file needs write permission on its folder, so removing it makes keeping the
            // file aside fail.
            if (!folderWritable) fs::permissions(gameFolder, fs::perms::owner_write, fs::perm_options::remove);
            const std::string said = AsOrdinaryUser(folder / "config", true, [&] {
                alerts.clear();
                SavedGame listed;
                const bool valid = ReadSavedGameSlot(1, &listed);
                // The second read must not repeat the alert; the expected text below has room for
                // just one.
                ReadSavedGameSlot(1, &listed);
                // The folder can be written to again before the save, so a refusal must come from
                // the game remembering the unreadable slot and not from the permissions.
                fs::permissions(gameFolder, fs::perms::owner_write, fs::perm_options::add);
                const bool saved = SaveGame(1);
                std::string seen = valid ? "listed\n" : "empty\n";
                for (const std::string& text : alerts.alerts()) seen += text + "\n";
                return seen + (saved ? "saved" : "not saved");
            });
            // Full rights are restored so that the next round can put its own file there.
            fs::permissions(gameFolder, fs::perms::owner_all);
            const std::string opening = "empty\nSaved game B in " + SlotFile('B').string() + " could not be read (" +
                                        form.reason + ")";
            if (folderWritable) {
                EXPECT_EQ(said, opening + "; the file was kept as " + kept.string() +
                                    " and the slot is shown as empty.\nsaved")
                    << form.what;
                EXPECT_EQ(DescribeHostFile(kept), before) << form.what;
                // A full 24 bytes in the slot show that the new save really was written beside the
                // kept copy.
                EXPECT_EQ(ReadHostFile(SlotFile('B')).size(), 24u) << form.what;
            } else {
                EXPECT_EQ(said, opening + ", nor moved aside (permission denied); the slot is shown as empty, and the "
                                          "file is left as it is: nothing is saved over it until the game is started "
                                          "again.\nCouldn't create save file: " + SlotFile('B').string() +
                                    ": the file there could not be read and is kept as it is.\nnot saved")
                    << form.what;
                EXPECT_EQ(DescribeHostFile(SlotFile('B')), before) << form.what;
                EXPECT_TRUE(DamagedCopies(SlotFile('B')).empty()) << form.what;
            }
        }
    }
}
