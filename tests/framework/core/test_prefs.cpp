/*
 * Tests saving, loading and repairing the settings. The global record gPrefs goes to disk as its
 * raw bytes; LoadPrefs takes such a file back, resets single values that are out of range, or
 * moves a damaged file aside and uses the defaults. The fixture places the file in a temporary
 * config folder and collects the alerts, so a test can set gPrefs or forge bytes, run a load or
 * save, and compare the record, the folder and the messages. Cases about permissions run their
 * calls inside a helper and bring the findings back as one string.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/core/localized_strings.h"
#include "framework/core/prefs.h"
#include "support/alert_log.h"
#include "support/damaged_copies.h"
#include "support/file_size_limit.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"
#include "toolbox/errors.h"
#include "writers/bytes.h"

namespace fs = std::filesystem;

namespace {

class Preferences : public ::testing::Test {
protected:
    fs::path PrefsFile() const { return folder / "config" / "Bramblet2" / "Preferences4"; }

    // The bytes of the default record.
    static std::string DefaultImage() {
        // Leaves gPrefs holding the defaults, so a test that wants other contents in the global
        // has to set them after this call.
        SetDefaultPrefs();
        return std::string(reinterpret_cast<const char*>(&gPrefs), sizeof(gPrefs));
    }

    // A valid record that differs from the defaults in every setting.
    static Prefs CustomPrefs() {
        // Also resets gPrefs. The values stay in range, several at the upper limit, such as
        // language 6 and sensitivity 7, so a load must not correct them. The bindings remain the
        // default ones.
        SetDefaultPrefs();
        Prefs p = gPrefs;
        p.language = 6;
        p.holdBackEnemies = 1;
        p.anaglyph = 2;
        p.music = 0;
        p.buddyBuzz = 0;
        p.displayNum = 3;
        p.antialiasingLevel = 3;
        p.vsync = 0;
        p.fullscreen = 0;
        p.hudInLogicalArea = 1;
        p.mouseControl = 0;
        p.mouseSensitivity = 7;
        p.rumble = 0;
        return p;
    }

    void WritePrefsBytes(const std::string& bytes) { ASSERT_TRUE(fw::WriteFile(PrefsFile().string(), bytes)); }
    void WritePrefsRecord(const Prefs& p) {
        WritePrefsBytes(std::string(reinterpret_cast<const char*>(&p), sizeof(p)));
    }

    // Compares raw memory, padding bytes included. This works because the records here are copied
    // whole and then changed field by field.
    bool PrefsEqual(const Prefs& a, const Prefs& b) { return std::memcmp(&a, &b, sizeof(Prefs)) == 0; }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        // Directory order is not fixed, so a test that expects more than one name sorts the result
        // first.
        for (const auto& entry : fs::directory_iterator(PrefsFile().parent_path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Joins the alerts into one string, one per line, which is the form the permission helpers can
    // hand back.
    std::string AlertTexts() const {
        std::string texts;
        for (const std::string& text : alerts.alerts()) texts += text + "\n";
        return texts;
    }

    TempFolder folder;
    // Declared after `folder` because it is built from it; members are destroyed in reverse order,
    // so the config home is given up before the folder goes away.
    ScopedConfigHome home{folder / "config"};
    AlertLog alerts;
};

}  // namespace

TEST_F(Preferences, DefaultsAreWrittenAsTheRecordLiesInMemory) {
    SetDefaultPrefs();
    EXPECT_EQ(gPrefs.language, GetDefaultLanguage());
    ASSERT_EQ(SavePrefs(), noErr);
    const std::string bytes = ReadHostFile(PrefsFile());
    // The layout checked here: four bytes of version, the language at 4, thirteen one-byte
    // settings at 5 to 17, then the bindings from 18 on. Moving a field would make existing files
    // unreadable.
    ASSERT_EQ(bytes.size(), 576u);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(bytes.data());
    EXPECT_EQ(std::vector<uint8_t>(b, b + 4), (std::vector<uint8_t>{0xE2, 0xA0, 0x00, 0x00}));
    EXPECT_EQ(b[4], GetDefaultLanguage());
    const std::vector<uint8_t> settings = {0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 4, 3, 0};
    EXPECT_EQ(std::vector<uint8_t>(b + 5, b + 18), settings);
    // Bindings in host order: need 0's first key is the Left arrow.
    EXPECT_EQ(b[18], SDL_SCANCODE_LEFT);
    // A key takes two bytes, low byte first, so this is the high byte of the Left arrow's code.
    EXPECT_EQ(b[19], 0);
    EXPECT_EQ(std::memcmp(b + 18, kDefaultKeyBindings, sizeof(kDefaultKeyBindings)), 0);
    // Nothing else may remain in the folder, such as a temporary file from the save.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Preferences4"});
    EXPECT_TRUE(alerts.alerts().empty());
}

TEST_F(Preferences, LoadingKeepsSettingsAndOnlyTheUsersBindings) {
    Prefs custom = CustomPrefs();
    // Key slots 0 and 1, gamepad slots 0 and 1 and the mouse button belong to the user. Key slot 2
    // and gamepad slot 3 are fixed and are changed here only to see them come back as defaults.
    KeyBinding& jump = custom.bindings[NEED_JUMP];
    jump.key[0] = SDL_SCANCODE_J;
    jump.key[1] = SDL_SCANCODE_K;
    jump.key[2] = SDL_SCANCODE_L;
    jump.gamepad[0] = {kInputTypeButton, SDL_CONTROLLER_BUTTON_Y};
    jump.gamepad[1] = {kInputTypeAxisMinus, SDL_CONTROLLER_AXIS_RIGHTY};
    jump.gamepad[3] = {kInputTypeButton, SDL_CONTROLLER_BUTTON_X};
    jump.mouseButton = 30;
    // This whole binding is fixed: a stored change to it must be dropped on loading.
    custom.bindings[NEED_UI_CONFIRM].key[0] = SDL_SCANCODE_Q;
    gPrefs = custom;
    ASSERT_EQ(SavePrefs(), noErr);

    // Wipes the record first, so a load that did nothing could not pass.
    SetDefaultPrefs();
    ASSERT_EQ(LoadPrefs(), noErr);
    Prefs expected = custom;
    expected.bindings[NEED_JUMP].key[2] = kDefaultKeyBindings[NEED_JUMP].key[2];
    expected.bindings[NEED_JUMP].gamepad[3] = kDefaultKeyBindings[NEED_JUMP].gamepad[3];
    expected.bindings[NEED_UI_CONFIRM] = kDefaultKeyBindings[NEED_UI_CONFIRM];
    EXPECT_TRUE(PrefsEqual(gPrefs, expected));
    EXPECT_EQ(gPrefs.bindings[NEED_JUMP].key[0], SDL_SCANCODE_J);
    EXPECT_EQ(gPrefs.bindings[NEED_JUMP].mouseButton, 30);
    EXPECT_EQ(gPrefs.bindings[NEED_UI_CONFIRM].key[0], SDL_SCANCODE_RETURN);
}

TEST_F(Preferences, AMissingFileGivesTheDefaultsAndNothingIsSaid) {
    // Starts from other settings, so the defaults have to be put in by the load itself.
    gPrefs = CustomPrefs();
    EXPECT_EQ(LoadPrefs(), fnfErr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&gPrefs), sizeof(gPrefs)), DefaultImage());
    EXPECT_TRUE(DamagedCopies(PrefsFile()).empty());
    EXPECT_TRUE(alerts.alerts().empty());
}

TEST_F(Preferences, ADamagedFileIsKeptAsideSaidOnceAndTheDefaultsAreUsed) {
    const std::string defaults = DefaultImage();
    Prefs custom = CustomPrefs();
    const std::string good(reinterpret_cast<const char*>(&custom), sizeof(custom));
    // The size and the settings are right and just the first version byte differs, from 0xE2 to
    // 0xE1. That is enough to refuse the file.
    std::string otherVersion = good;
    otherVersion[0] = char(0xE1);
    // The result does not tell whether the file was accepted: only a file shorter than 576 bytes
    // gives eofErr, while a longer one or a wrong version gives noErr and is still set aside. The
    // swapped version bytes are passed with a length because the literal starts with NUL.
    struct Case {
        const char* what;
        std::string bytes;
        OSErr result;
    } cases[] = {
        {"empty", "", eofErr},
        {"short", good.substr(0, 100), eofErr},
        {"one byte short", good.substr(0, 575), eofErr},
        {"one byte long", good + "x", noErr},
        {"long", good + std::string(4000, 'y'), noErr},
        {"other version", otherVersion, noErr},
        {"big-endian version", std::string("\0\0\xA0\xE2", 4) + good.substr(4), noErr},
    };
    const fs::path kept = PrefsFile().parent_path() / DamagedCopyName("Preferences4");
    for (const Case& c : cases) {
        std::error_code ec;
        // Removes the copy of the case before. If it stayed, the next damaged file would be kept
        // under a numbered name.
        fs::remove(kept, ec);
        WritePrefsBytes(c.bytes);
        gPrefs = custom;
        alerts.clear();
        EXPECT_EQ(LoadPrefs(), c.result) << c.what;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&gPrefs), sizeof(gPrefs)), defaults) << c.what;
        EXPECT_FALSE(fs::exists(PrefsFile())) << c.what;
        EXPECT_EQ(DamagedCopies(PrefsFile()), std::vector<fs::path>{kept}) << c.what;
        EXPECT_EQ(ReadHostFile(kept), c.bytes) << c.what;
        const std::string expected = "The settings in " + PrefsFile().string() + " could not be read; the file was kept as " +
                                     kept.string() + " and the default settings are used.";
        EXPECT_EQ(alerts.alerts(), std::vector<std::string>{expected}) << c.what;

        // Read again, nothing more is said; the next save writes a sound file beside the copy.
        LoadPrefs();
        // The first load moved the file away, so the second finds none, which is not worth an
        // alert.
        EXPECT_EQ(alerts.alerts().size(), 1u) << c.what;
        ASSERT_EQ(SavePrefs(), noErr);
        // The load left the defaults in gPrefs, and those are what the save writes; the kept copy
        // is not touched.
        EXPECT_EQ(ReadHostFile(PrefsFile()), defaults) << c.what;
        EXPECT_EQ(ReadHostFile(kept), c.bytes) << c.what;
    }
}

TEST_F(Preferences, ASecondDamagedFileOnTheSameDayKeepsTheFirstCopy) {
    WritePrefsBytes("first");
    LoadPrefs();
    WritePrefsBytes("second");
    LoadPrefs();
    WritePrefsBytes("third");
    LoadPrefs();
    // The first copy has the plain name and later ones count from 2, so no copy takes the place of
    // an older one.
    const fs::path folder = PrefsFile().parent_path();
    EXPECT_EQ(DamagedCopies(PrefsFile()),
              (std::vector<fs::path>{folder / DamagedCopyName("Preferences4"), folder / DamagedCopyName("Preferences4", 2),
                                     folder / DamagedCopyName("Preferences4", 3)}));
    EXPECT_EQ(ReadHostFile(folder / DamagedCopyName("Preferences4")), "first");
    EXPECT_EQ(ReadHostFile(folder / DamagedCopyName("Preferences4", 2)), "second");
    EXPECT_EQ(ReadHostFile(folder / DamagedCopyName("Preferences4", 3)), "third");
    ASSERT_EQ(alerts.alerts().size(), 3u);
    // The alert has to name the copy just made. The " and" that follows in the message pins the
    // end of the name.
    EXPECT_NE(alerts.alerts()[2].find(DamagedCopyName("Preferences4", 3) + " and"), std::string::npos);
}

TEST_F(Preferences, ADamagedFileThatCannotBeMovedIsLeftAndReportedOnce) {
    WritePrefsBytes("short");
    // Moving a file needs write permission on its folder, so without it the file must stay where
    // it is. Two loads run, yet the text expected below holds one message.
    const std::string said = WithFolderReadOnly(PrefsFile().parent_path(), [this] {
        LoadPrefs();
        LoadPrefs();
        std::string texts;
        for (const std::string& text : alerts.alerts()) texts += text + "\n";
        return texts;
    });
    EXPECT_EQ(said, "The settings in " + PrefsFile().string() +
                        " could not be read, nor moved aside (permission denied); the default settings are used, and "
                        "the file is left as it is: nothing is saved over it until the game is started again.\n");
    EXPECT_EQ(ReadHostFile(PrefsFile()), "short");
    EXPECT_TRUE(DamagedCopies(PrefsFile()).empty());
}

TEST_F(Preferences, AFileThatCannotBeReadIsKeptAsideAndTheDefaultsAreUsed) {
    const Prefs custom = CustomPrefs();
    const std::string customBytes(reinterpret_cast<const char*>(&custom), sizeof(custom));
    const std::string defaults = DefaultImage();
    const fs::path kept = PrefsFile().parent_path() / DamagedCopyName("Preferences4");
    for (const UnreadableFile& form : kUnreadableFiles) {
        // `before` describes the file as it was put there, to be compared with the kept copy
        // afterwards.
        const std::string before = PutUnreadableFile(PrefsFile(), form, customBytes);
        // Permission bits do not stop root, so the load runs as an ordinary user. The verdict on
        // gPrefs is put into the returned text along with the alerts.
        const std::string said = AsOrdinaryUser(folder / "config", true, [&] {
            gPrefs = custom;
            alerts.clear();
            LoadPrefs();
            std::string seen = AlertTexts();
            seen += std::string(reinterpret_cast<const char*>(&gPrefs), sizeof(gPrefs)) == defaults ? "defaults" : "not defaults";
            // The save comes after the comparison and has to succeed, since moving the unreadable
            // file aside has freed its name.
            return seen + (SavePrefs() == noErr ? ", saved" : ", not saved");
        });
        EXPECT_EQ(said, "The settings in " + PrefsFile().string() + " could not be read (" + form.reason +
                            "); the file was kept as " + kept.string() + " and the default settings are used.\n" +
                            "defaults, saved")
            << form.what;
        EXPECT_EQ(DescribeHostFile(kept), before) << form.what;
        EXPECT_EQ(ReadHostFile(PrefsFile()), defaults) << form.what;
    }
}

TEST_F(Preferences, AnUnreadableFileThatCannotBeMovedIsNeverSavedOver) {
    const fs::path gameFolder = PrefsFile().parent_path();
    for (const UnreadableFile& form : kUnreadableFiles) {
        const std::string before = PutUnreadableFile(PrefsFile(), form, "the player's own settings");
        // Without write permission on the folder the file can be neither read nor moved away.
        fs::permissions(gameFolder, fs::perms::owner_write, fs::perm_options::remove);
        const std::string said = AsOrdinaryUser(folder / "config", true, [&] {
            alerts.clear();
            LoadPrefs();
            // The folder may be written to again later in the run.
            fs::permissions(gameFolder, fs::perms::owner_write, fs::perm_options::add);
            // The folder is writable again by now, so a save could go through. It must still give
            // fLckdErr, because the failed load is remembered, and not just the state of the
            // folder.
            const OSErr saved = SavePrefs();
            // Adds no alert of its own: the expected text has only the message from the load,
            // which already said that nothing will be saved.
            SavePrefsOrAlert();
            return AlertTexts() + "save: " + std::to_string(saved);
        });
        // Gives the folder its rights back, so that it can be inspected here and filled again for
        // the next form.
        fs::permissions(gameFolder, fs::perms::owner_all);
        EXPECT_EQ(said, "The settings in " + PrefsFile().string() + " could not be read (" + form.reason +
                            "), nor moved aside (permission denied); the default settings are used, and the file is "
                            "left as it is: nothing is saved over it until the game is started again.\n"
                            "save: " + std::to_string(fLckdErr))
            << form.what;
        EXPECT_EQ(DescribeHostFile(PrefsFile()), before) << form.what;
        EXPECT_TRUE(DamagedCopies(PrefsFile()).empty()) << form.what;
        // One entry means that neither a temporary file nor a copy was left beside the original.
        EXPECT_EQ(std::distance(fs::directory_iterator(gameFolder), fs::directory_iterator()), 1) << form.what;
    }
}

TEST_F(Preferences, SettingsOutsideTheirRangeTakeTheirDefaults) {
    SetDefaultPrefs();
    const Prefs defaults = gPrefs;
    // Most limits are tried from both sides: language 6 stays and 7 falls back, likewise anaglyph
    // 2 and 3, antialiasing 3 and 4, sensitivity 7 and 8. The display number has no such limit, so
    // 200 is kept.
    struct Case {
        const char* what;
        uint8_t Prefs::*field;
        uint8_t value;
        bool kept;
    } cases[] = {
        {"language 6", &Prefs::language, 6, true},          {"language 7", &Prefs::language, 7, false},
        {"anaglyph 2", &Prefs::anaglyph, 2, true},          {"anaglyph 3", &Prefs::anaglyph, 3, false},
        {"antialiasing 3", &Prefs::antialiasingLevel, 3, true},
        {"antialiasing 4", &Prefs::antialiasingLevel, 4, false},
        {"sensitivity 7", &Prefs::mouseSensitivity, 7, true},
        {"sensitivity 8", &Prefs::mouseSensitivity, 8, false},
        {"rumble 0", &Prefs::rumble, 0, true},              {"rumble 4", &Prefs::rumble, 4, false},
        {"music 2", &Prefs::music, 2, false},               {"vsync 9", &Prefs::vsync, 9, false},
        {"fullscreen 255", &Prefs::fullscreen, 255, false}, {"holdBack 1", &Prefs::holdBackEnemies, 1, true},
        {"holdBack 2", &Prefs::holdBackEnemies, 2, false},  {"buddyBuzz 7", &Prefs::buddyBuzz, 7, false},
        {"hud 3", &Prefs::hudInLogicalArea, 3, false},      {"mouseControl 5", &Prefs::mouseControl, 5, false},
        {"padding 9", &Prefs::padding, 9, false},           {"display 200", &Prefs::displayNum, 200, true},
    };
    for (const Case& c : cases) {
        // Each case changes one byte of a default record, so no other field can cause the result.
        Prefs p = defaults;
        p.*c.field = c.value;
        WritePrefsRecord(p);
        ASSERT_EQ(LoadPrefs(), noErr) << c.what;
        // The stored value survives or that field takes its default; the load itself answers noErr
        // either way.
        EXPECT_EQ(gPrefs.*c.field, c.kept ? c.value : defaults.*c.field) << c.what;
    }

    // The lambdas capture nothing and so convert to plain function pointers. Key 511 is the last
    // that fits below SDL's scancode count of 512, and 30 is the last mouse slot.
    struct BindingCase {
        const char* what;
        void (*forge)(KeyBinding&);
        bool kept;
    } bindings[] = {
        {"key 511", [](KeyBinding& b) { b.key[0] = 511; }, true},
        {"key 512", [](KeyBinding& b) { b.key[0] = 512; }, false},
        {"key 65535", [](KeyBinding& b) { b.key[1] = 65535; }, false},
        {"mouse slot 30", [](KeyBinding& b) { b.mouseButton = 30; }, true},
        {"mouse slot 31", [](KeyBinding& b) { b.mouseButton = 31; }, false},
        {"gamepad kind 4", [](KeyBinding& b) { b.gamepad[0] = {4, 0}; }, false},
        {"button id past the last", [](KeyBinding& b) { b.gamepad[1] = {kInputTypeButton, 200}; }, false},
        {"last axis", [](KeyBinding& b) { b.gamepad[0] = {kInputTypeAxisPlus, SDL_CONTROLLER_AXIS_MAX - 1}; },
         true},
        {"axis past the last", [](KeyBinding& b) { b.gamepad[0] = {kInputTypeAxisMinus, SDL_CONTROLLER_AXIS_MAX}; },
         false},
        {"padding", [](KeyBinding& b) { b.padding = 7; }, false},
    };
    for (const BindingCase& c : bindings) {
        Prefs p = defaults;
        c.forge(p.bindings[NEED_KICK]);
        WritePrefsRecord(p);
        ASSERT_EQ(LoadPrefs(), noErr) << c.what;
        const KeyBinding& expected = c.kept ? p.bindings[NEED_KICK] : kDefaultKeyBindings[NEED_KICK];
        // One bad part costs the whole binding: with key slot 1 at 65535, the other slots go back
        // to their defaults as well.
        EXPECT_EQ(std::memcmp(&gPrefs.bindings[NEED_KICK], &expected, sizeof(KeyBinding)), 0) << c.what;
    }
}

TEST_F(Preferences, AFailedSaveIsReportedAndLeavesTheOldFileIntact) {
    Prefs custom = CustomPrefs();
    WritePrefsRecord(custom);
    const std::string before = ReadHostFile(PrefsFile());

    SetDefaultPrefs();
    OSErr err;
    {
        // A record is 576 bytes, so with a limit of 10 the write breaks off. The limit ends with
        // the scope, before the files are compared and the save is tried again.
        FileSizeLimit limit(10);
        err = SavePrefs();
    }
    EXPECT_NE(err, noErr);
    // The old bytes must survive a write that fails half way, so the save may not write straight
    // into the existing file.
    EXPECT_EQ(ReadHostFile(PrefsFile()), before);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Preferences4"});

    // Once the disk takes the bytes again the save goes through.
    EXPECT_EQ(SavePrefs(), noErr);
    EXPECT_EQ(ReadHostFile(PrefsFile()), DefaultImage());
}

TEST_F(Preferences, AFailedSaveFromTheMenusOrAtShutDownAlertsThePlayer) {
    WritePrefsRecord(CustomPrefs());
    const std::string before = ReadHostFile(PrefsFile());
    SetDefaultPrefs();
    {
        FileSizeLimit limit(10);
        // SavePrefs only returns the error; this call is the one that turns it into an alert with
        // the path and the reason.
        SavePrefsOrAlert();
    }
    EXPECT_EQ(ReadHostFile(PrefsFile()), before);
    EXPECT_EQ(alerts.alerts(), std::vector<std::string>{"Couldn't save the settings: " + PrefsFile().string() +
                                                         ": the file-size limit was reached."});

    alerts.clear();
    // With the limit gone the save works, and success is silent.
    SavePrefsOrAlert();
    EXPECT_EQ(ReadHostFile(PrefsFile()), DefaultImage());
    EXPECT_TRUE(alerts.alerts().empty());
}

TEST_F(Preferences, AFailedSaveNamesTheFileAndTheReason) {
    WritePrefsRecord(CustomPrefs());
    const std::string before = ReadHostFile(PrefsFile());
    const std::string said = WithFolderReadOnly(PrefsFile().parent_path(), [this] {
        SavePrefsOrAlert();
        // Returns an empty string when no alert came, so the comparison fails with a readable
        // message instead of an index out of range.
        return alerts.alerts().empty() ? std::string() : alerts.alerts()[0];
    });
    EXPECT_EQ(said, "Couldn't save the settings: " + PrefsFile().string() + ": permission denied.");
    EXPECT_EQ(ReadHostFile(PrefsFile()), before);

    // The game's folder name taken by a file.
    fs::remove_all(PrefsFile().parent_path());
    // The folder's own name is now a plain file, so the path of the settings leads through a file
    // and no folder can be made there.
    ASSERT_TRUE(fw::WriteFile(PrefsFile().parent_path().string(), "in the way"));
    alerts.clear();
    SavePrefsOrAlert();
    EXPECT_EQ(alerts.alerts(), std::vector<std::string>{"Couldn't save the settings: " + PrefsFile().string() +
                                                         ": a part of the path is a file, not a folder."});
    // A read-only file system (EROFS) is worded by the file layer's table
    // (test_file_manager); a test cannot mount one.
}

TEST_F(Preferences, OpeningTheFolderRemovesTemporaryFilesWhoseWriterIsGone) {
    WritePrefsRecord(CustomPrefs());
    // The number in NAME.number.tmp is the process that was writing. A file goes when that process
    // no longer exists or is this one, which cannot be in the middle of a save while it is
    // loading.
    const std::string gone = std::to_string(99999999);  // above any process id the system hands out
    // The parent process is certainly running, so its file must stay.
    const std::string alive = std::to_string(getppid());
    const std::string ours = std::to_string(getpid());
    // SaveA shows that the rule covers other file names too. The last three do not have the form:
    // no number, letters in the number, and no name before it; they are left alone.
    for (const std::string& name : {"Preferences4." + gone + ".tmp", "SaveA." + gone + ".tmp",
                                    "Preferences4." + ours + ".tmp", "Preferences4." + alive + ".tmp",
                                    std::string("notes.tmp"), std::string("Preferences4.x1.tmp"), std::string(".1.tmp")}) {
        ASSERT_TRUE(fw::WriteFile((PrefsFile().parent_path() / name).string(), "half"));
    }
    ASSERT_EQ(LoadPrefs(), noErr);
    std::vector<std::string> left = FolderEntries();
    // Sorted by byte value, which puts the leading dot first and the small n last.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".1.tmp", "Preferences4", "Preferences4." + alive + ".tmp",
                                              "Preferences4.x1.tmp", "notes.tmp"}));
}

TEST_F(Preferences, NoPreferencesFolderGivesDefaultsAndAWarning) {
    const char* oldHome = getenv("HOME");
    // Copied because the pointer from getenv may not outlive the change to the environment.
    const std::string savedHome = oldHome ? oldHome : "";
    // The XDG rules say a relative path is to be ignored, and with HOME unset as well there is no
    // place left for the folder.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    unsetenv("HOME");
    gPrefs = CustomPrefs();
    EXPECT_EQ(LoadPrefs(), fnfErr);
    const std::string defaults = DefaultImage();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&gPrefs), sizeof(gPrefs)), defaults);
    EXPECT_EQ(SavePrefs(), fnfErr);
    SavePrefsOrAlert();  // the folder's own warning is enough
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    // Three warnings for three calls, one load and two saves, so SavePrefsOrAlert adds no message
    // about the failed save.
    EXPECT_EQ(alerts.alerts(), (std::vector<std::string>{"Warning: Cannot locate the Preferences folder.",
                                                         "Warning: Cannot locate the Preferences folder.",
                                                         "Warning: Cannot locate the Preferences folder."}));
}

TEST_F(Preferences, APreferencesFolderThatCannotBeMadeIsNamedWithTheReason) {
    // A plain file where the path needs a folder; the other case uses a folder the ordinary user
    // may not write to.
    ASSERT_TRUE(fw::WriteFile((folder / "plain").string(), "in the way"));
    const fs::path underAFile = folder / "plain" / "config";
    const fs::path notOurs = folder / "locked" / "config";
    fs::create_directories(folder / "locked");
    struct Case {
        fs::path home;
        const char* reason;
    } cases[] = {
        {underAFile, "a part of the path is a file, not a folder"},
        {notOurs, "permission denied"},
    };
    for (const Case& c : cases) {
        // Replaces the fixture's config home for this round only.
        ScopedConfigHome elsewhere(c.home);
        const std::string said = AsOrdinaryUser(folder / "locked", false, [&] {
            alerts.clear();
            LoadPrefs();
            SavePrefsOrAlert();
            return AlertTexts();
        });
        const std::string warning = "Warning: Cannot locate the Preferences folder. " + c.home.string() +
                                    " could not be made: " + c.reason + ".\n";
        // The load and the save each try to make the folder and each warn once; the save adds
        // nothing more.
        EXPECT_EQ(said, warning + warning) << c.home;
    }
}
