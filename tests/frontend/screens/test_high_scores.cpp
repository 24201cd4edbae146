// The high-score table: its file in the preferences folder (missing, damaged,
// unreadable, a write that fails), the insertion rules and the name entry.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/frame_timing.h"
#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "framework/objects/sound_effects.h"
#include "frontend/screens/high_scores.h"
#include "frontend/screens/high_scores_internal.h"
#include "support/alert_log.h"
#include "support/damaged_copies.h"
#include "support/file_size_limit.h"
#include "support/menu_fixture.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"
#include "writers/bytes.h"

namespace fs = std::filesystem;

namespace {

// Fills the table in memory without touching the file. Rows beyond the given scores are zeroed,
// and the scores go in as given, unsorted, so a caller must pass them in the order it wants and no
// more than NUM_HIGH_SCORES of them.
void SetTable(const std::vector<uint32_t>& scores) {
    std::memset(gHighScores, 0, sizeof(gHighScores));
    for (size_t i = 0; i < scores.size(); i++) {
        std::snprintf(gHighScores[i].name, HIGH_SCORE_NAME_SIZE, "P%zu", i);
        gHighScores[i].score = scores[i];
    }
}

// Returns all fifteen rows, unused zero rows included, so an expected list has to be padded to the
// same length.
std::vector<uint32_t> Scores() {
    std::vector<uint32_t> s;
    for (const HighScoreEntry& e : gHighScores) s.push_back(e.score);
    return s;
}

// Looks at all 16 bytes of a name, not just the text before its NUL, so leftovers behind an early
// NUL also count as not empty.
bool TableIsEmpty() {
    for (const HighScoreEntry& e : gHighScores) {
        for (char c : e.name) {
            if (c) return false;
        }
        if (e.score) return false;
    }
    return true;
}

class HighScoreFile : public ::testing::Test {
protected:
    fs::path File() const { return folder / "config" / "Bramblet2" / "HighScores4"; }
    void Write(const std::vector<uint8_t>& bytes) {
        fs::create_directories(File().parent_path());
        ASSERT_TRUE(fw::WriteFile(File().string(), bytes));
    }
    // A file image built from the layout: 16 name bytes, then the score
    // little-endian, fifteen times.
    static std::vector<uint8_t> Image(const char* firstName, uint32_t firstScore) {
        fw::Bytes b;
        for (int i = 0; i < NUM_HIGH_SCORES; i++) {
            char name[16] = {};
            // Copies at most 16 bytes, so a name of 16 or more characters fills the field and
            // leaves no NUL in it.
            if (i == 0) std::memcpy(name, firstName, std::min<size_t>(16, std::strlen(firstName)));
            for (char c : name) b.u8(uint8_t(c));
            const uint32_t score = i == 0 ? firstScore : uint32_t(1000 - i);
            // The bytes are shifted out one by one, which makes the image little-endian whatever
            // the host's own byte order is.
            b.u8(uint8_t(score)).u8(uint8_t(score >> 8)).u8(uint8_t(score >> 16)).u8(uint8_t(score >> 24));
        }
        return b.data;
    }

    // The order of these members matters: home is built from folder, and members are destroyed in
    // reverse, so the preferences path is released before the folder it points into.
    TempFolder folder;
    ScopedConfigHome home{folder / "config"};
    AlertLog alerts;
};

}  // namespace

// The table is filled first to show that loading clears old rows rather than leaving them when
// there is nothing to read. A missing file is a normal first start, so it raises no alert.
TEST_F(HighScoreFile, AMissingFileGivesAnEmptyTableWrittenToANewFile) {
    SetTable({5, 4, 3});
    LoadHighScores();
    EXPECT_TRUE(TableIsEmpty());
    EXPECT_EQ(ReadHostFile(File()), std::string(HIGH_SCORES_FILE_SIZE, '\0'));
    EXPECT_TRUE(alerts.alerts().empty());
}

TEST_F(HighScoreFile, AWholeFileIsReadWithEveryNameEndedAtItsLastByte) {
    Write(Image("ABCDEFGHIJKLMNOPQRS", 0xFEDCBA98u));  // no NUL in the first name
    LoadHighScores();
    EXPECT_STREQ(gHighScores[0].name, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(gHighScores[0].score, 0xFEDCBA98u) << "unsigned, little-endian";
    // Row 14 holds 1000 - 14, which shows that the last row was read from its own place.
    EXPECT_EQ(gHighScores[14].score, 986u);

    // Saved back, it is the same image but for the forced NUL.
    ASSERT_TRUE(SaveHighScores());
    std::vector<uint8_t> expected = Image("ABCDEFGHIJKLMNOPQRS", 0xFEDCBA98u);
    // Byte 15 is the 16th letter, P, of the first name. Loading replaces it with the NUL that ends
    // the name, and saving writes that NUL out.
    expected[15] = 0;
    const std::string file = ReadHostFile(File());
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.end()), expected);
    EXPECT_TRUE(alerts.alerts().empty());
}

// Damage is a wrong size, a name the game could not have stored or scores that rise from one row
// to the next. Any of these rejects the whole table; no rows are rescued.
TEST_F(HighScoreFile, ADamagedFileIsKeptAsideSaidOnceAndTheTableStartsEmpty) {
    const std::vector<uint8_t> good = Image("KEEPME", 5000);
    // Overwrites bytes of the good image at an offset. Row r starts at 20 * r and its score at 20
    // * r + 16. So offset 7 lies just behind the NUL that ends KEEPME, offset 16 sets the first
    // score to 0 under a second row of 999, and 20 * 9 + 16 raises row 9 to 65535.
    const auto with = [&good](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + long(at));
        return b;
    };
    // Cuts the image short or pads it with the letter A. Size 0 leaves a file that exists but is
    // empty, which counts as damaged, not as missing.
    const auto sized = [&good](size_t size) {
        std::vector<uint8_t> b = good;
        b.resize(size, 0x41);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", sized(0)},
        {"one row", sized(20)},
        {"one byte short", sized(299)},
        {"one byte long", sized(301)},
        {"twice as long", sized(600)},
        {"lower-case name", Image("keepme", 5000)},
        {"control character", with(2, {'\n'})},
        {"byte above 126", with(20, {0xC3, 0xA9})},
        {"text after the NUL", with(7, {'X'})},
        {"rows out of order", with(16, {0x00, 0x00, 0x00, 0x00})},
        {"a later row above an earlier one", with(20 * 9 + 16, {0xFF, 0xFF, 0x00, 0x00})},
    };
    const fs::path kept = File().parent_path() / DamagedCopyName("HighScores4");
    for (const Case& c : cases) {
        std::error_code ec;
        // Frees the plain copy name for the next case. With the last copy still there, the new one
        // would get a numbered name and the comparison with kept would fail.
        fs::remove(kept, ec);
        Write(c.bytes);
        SetTable({9, 8});
        alerts.clear();
        LoadHighScores();
        EXPECT_TRUE(TableIsEmpty()) << c.what;
        // Unlike a missing file, a damaged one is not replaced by an empty table straight away;
        // the file comes back with the next save.
        EXPECT_FALSE(fs::exists(File())) << c.what;
        EXPECT_EQ(DamagedCopies(File()), std::vector<fs::path>{kept}) << c.what;
        const std::string copy = ReadHostFile(kept);
        EXPECT_EQ(std::vector<uint8_t>(copy.begin(), copy.end()), c.bytes) << c.what;
        EXPECT_EQ(alerts.alerts(), std::vector<std::string>{"The high scores in " + File().string() +
                                                             " could not be read; the file was kept as " +
                                                             kept.string() + " and the table starts empty."})
            << c.what;

        // The next score is saved into a sound file beside the copy.
        InsertHighScore(777, false, 0);
        // Copies the NUL as well. InsertHighScore has zeroed the rest of the name, which matters
        // because text behind the NUL would make the saved file count as damaged when it is loaded
        // again.
        std::memcpy(gHighScores[0].name, "NEW", 4);
        ASSERT_TRUE(SaveHighScores()) << c.what;
        LoadHighScores();
        EXPECT_EQ(gHighScores[0].score, 777u) << c.what;
        EXPECT_STREQ(gHighScores[0].name, "NEW") << c.what;
        // The count is still 1, so neither the save nor the second load raised an alert.
        EXPECT_EQ(alerts.alerts().size(), 1u) << c.what;
        EXPECT_EQ(ReadHostFile(kept), copy) << c.what;
    }
}

// These sit at the edge of the rules. Punctuation on both sides of the lower-case letters is
// allowed, and a name may be all spaces, as the name entry starts out. A first score of 999 ties
// with row 1, so scores need only not rise. The lower-case q is in the 16th byte, which becomes
// the NUL and so is not held against the name.
TEST_F(HighScoreFile, TablesTheGameCouldHaveWrittenAreKept) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"typed name", Image("A-Z 0~9 @[`{|}", 5000)},
        {"fifteen spaces", Image("               ", 5000)},
        {"equal scores", Image("TIE", 999)},
        {"a name only in the last byte", Image("ABCDEFGHIJKLMNOq", 5000)},
    };
    for (const Case& c : cases) {
        Write(c.bytes);
        LoadHighScores();
        EXPECT_FALSE(TableIsEmpty()) << c.what;
        EXPECT_TRUE(DamagedCopies(File()).empty()) << c.what;
    }
    EXPECT_TRUE(alerts.alerts().empty());
}

// The two files differ in content, so the checks can tell which copy holds which: the first keeps
// the plain name, and the second gets the number 2 instead of replacing it.
TEST_F(HighScoreFile, ASecondDamagedFileOnTheSameDayKeepsTheFirstCopy) {
    Write({1});
    LoadHighScores();
    Write({2, 2});
    LoadHighScores();
    const fs::path folder = File().parent_path();
    EXPECT_EQ(DamagedCopies(File()), (std::vector<fs::path>{folder / DamagedCopyName("HighScores4"),
                                                            folder / DamagedCopyName("HighScores4", 2)}));
    EXPECT_EQ(ReadHostFile(folder / DamagedCopyName("HighScores4")), std::string("\1"));
    EXPECT_EQ(ReadHostFile(folder / DamagedCopyName("HighScores4", 2)), std::string("\2\2"));
    EXPECT_EQ(alerts.alerts().size(), 2u);
}

TEST_F(HighScoreFile, AFileThatCannotBeReadIsKeptAsideAndTheNextScoreStartsANewTable) {
    const std::vector<uint8_t> table = Image("SECRET", 5000);
    const fs::path kept = File().parent_path() / DamagedCopyName("HighScores4");
    // The file expected after the save: one row of 500 with a blank name and fourteen zero rows,
    // so nothing of the unreadable table may turn up in it.
    HighScoreEntry onlyTheNew[NUM_HIGH_SCORES] = {};
    onlyTheNew[0].score = 500;
    uint8_t expected[HIGH_SCORES_FILE_SIZE];
    EncodeHighScores(onlyTheNew, expected);
    for (const UnreadableFile& form : kUnreadableFiles) {
        const std::string before = PutUnreadableFile(File(), form, std::string(table.begin(), table.end()));
        // Runs as an ordinary user because root can read files whatever their permission bits say.
        // The outcome is gathered into one text and compared afterwards.
        const std::string said = AsOrdinaryUser(folder / "config", true, [&] {
            alerts.clear();
            SetTable({9});
            LoadHighScores();
            std::string seen = alerts.alerts().size() == 1 ? alerts.alerts()[0] : "not one alert";
            seen += TableIsEmpty() ? "; empty" : "; not empty";
            InsertHighScore(500, false, 0);
            return seen + (SaveHighScores() ? ", saved" : ", not saved");
        });
        EXPECT_EQ(said, "The high scores in " + File().string() + " could not be read (" + form.reason +
                            "); the file was kept as " + kept.string() + " and the table starts empty.; empty, saved")
            << form.what;
        EXPECT_EQ(DescribeHostFile(kept), before) << form.what;
        EXPECT_EQ(ReadHostFile(File()), std::string(reinterpret_cast<const char*>(expected), sizeof(expected)))
            << form.what;
    }
}

TEST_F(HighScoreFile, AnUnreadableFileThatCannotBeMovedIsNeverSavedOver) {
    const fs::path gameFolder = File().parent_path();
    const std::vector<uint8_t> table = Image("SECRET", 5000);
    for (const UnreadableFile& form : kUnreadableFiles) {
        const std::string before = PutUnreadableFile(File(), form, std::string(table.begin(), table.end()));
        // Renaming a file needs write permission on its folder, so taking that away makes moving
        // the file aside fail.
        fs::permissions(gameFolder, fs::perms::owner_write, fs::perm_options::remove);
        const std::string said = AsOrdinaryUser(folder / "config", true, [&] {
            alerts.clear();
            LoadHighScores();
            // The folder is made writable again before the save. A refusal can then come only from
            // the game remembering that the file was unreadable, not from the folder's
            // permissions.
            fs::permissions(gameFolder, fs::perms::owner_write, fs::perm_options::add);
            InsertHighScore(500, false, 0);
            const bool saved = SaveHighScores();
            std::string seen;
            for (const std::string& text : alerts.alerts()) seen += text + "\n";
            return seen + (saved ? "saved" : "not saved");
        });
        // Gives the owner full access again, so that the checks below can list the folder whatever
        // happened inside the call.
        fs::permissions(gameFolder, fs::perms::owner_all);
        EXPECT_EQ(said, "The high scores in " + File().string() + " could not be read (" + form.reason +
                            "), nor moved aside (permission denied); the table starts empty, and the file is left as "
                            "it is: nothing is saved over it until the game is started again.\n"
                            "Unable to Save High Scores file: " + File().string() +
                            ": the file there could not be read and is kept as it is.\nnot saved")
            << form.what;
        EXPECT_EQ(DescribeHostFile(File()), before) << form.what;
        // One entry means that there is neither a copy nor a leftover temporary file beside the
        // original.
        EXPECT_EQ(std::distance(fs::directory_iterator(gameFolder), fs::directory_iterator()), 1) << form.what;
    }
}

TEST_F(HighScoreFile, AFailedWriteIsReportedAndLeavesTheOldFileByteForByte) {
    const std::vector<uint8_t> old = Image("OLDTABLE", 123);
    Write(old);
    SetTable({999999});
    {
        // The table needs 300 bytes, so a limit of 100 stops the write partway. The limit sits in
        // its own block so that it is gone before the checks read the file back.
        FileSizeLimit limit(100);
        EXPECT_FALSE(SaveHighScores());
    }
    EXPECT_EQ(alerts.alerts(), std::vector<std::string>{"Unable to Save High Scores file: " + File().string() +
                                                         ": the file-size limit was reached."});
    EXPECT_EQ(ReadHostFile(File()), std::string(old.begin(), old.end()));
    EXPECT_EQ(std::distance(fs::directory_iterator(File().parent_path()), fs::directory_iterator()), 1)
        << "no temporary file left";
}

TEST_F(HighScoreFile, ClearingZeroesAndSaves) {
    Write(Image("SOMEONE", 50));
    LoadHighScores();
    // Clearing also writes the file, with no separate SaveHighScores call: 300 zero bytes end up
    // on disk.
    ClearHighScores();
    EXPECT_TRUE(TableIsEmpty());
    EXPECT_EQ(ReadHostFile(File()), std::string(HIGH_SCORES_FILE_SIZE, '\0'));
}

// InsertHighScore returns the row taken, or -1 when the score does not enter. A new score goes
// below equal ones: 200 into 300, 200, 100 lands in row 2. With the restored flag set, a score
// that equals the restored one and is already listed is not entered again. If it has changed
// since, as from 200 to 250, it gets a row of its own and the old 200 stays.
TEST(HighScoreTable, InsertionKeepsTheBestFirstAndFifteenRows) {
    struct Case {
        const char* what;
        std::vector<uint32_t> before;
        uint32_t score;
        bool restored;
        uint32_t restoredScore;
        int16_t row;
        std::vector<uint32_t> after;  // the first rows; the rest 0
    };
    const std::vector<uint32_t> full = {150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
    const Case cases[] = {
        {"empty table", {}, 5, false, 0, 0, {5}},
        {"equal places below", {300, 200, 100}, 200, false, 0, 2, {300, 200, 200, 100}},
        {"new best", {300, 200}, 301, false, 0, 0, {301, 300, 200}},
        {"below the last of a full table", full, 9, false, 0, -1, full},
        {"zero never enters", {}, 0, false, 0, -1, {}},
        {"top of a full table drops the 15th", full, 1000, false, 0, 0,
         {1000, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20}},
        {"restored and already listed", {300, 200}, 200, true, 200, -1, {300, 200}},
        {"restored, changed since", {300, 200}, 250, true, 200, 1, {300, 250, 200}},
        {"restored, not listed", {300}, 200, true, 200, 1, {300, 200}},
        {"not restored, listed", {300, 200}, 200, false, 200, 2, {300, 200, 200}},
        {"unsigned compare", {0x80000000u}, 0xFFFFFFFFu, false, 0, 0, {0xFFFFFFFFu, 0x80000000u}},
    };
    for (const Case& c : cases) {
        SetTable(c.before);
        EXPECT_EQ(InsertHighScore(c.score, c.restored, c.restoredScore), c.row) << c.what;
        std::vector<uint32_t> after = c.after;
        // The cases list only the leading rows; padding with zeros makes the comparison cover all
        // fifteen, so a stray score further down is caught too.
        after.resize(NUM_HIGH_SCORES, 0);
        EXPECT_EQ(Scores(), after) << c.what;
        if (c.row >= 0) {
            // Compares all 16 bytes, not just the text up to a NUL. The row may have held another
            // player's name before the rows moved down, and none of it may remain.
            EXPECT_EQ(std::string(gHighScores[c.row].name, 16), std::string(16, '\0')) << c.what;
        }
    }
}

TEST(HighScoreTable, NamesAreDrawnOnlyAsPrintableText) {
    // The two bytes of the accented letter are replaced one by one, and the newline too, which
    // gives three question marks. The X behind the NUL is not drawn.
    char name[HIGH_SCORE_NAME_SIZE] = {'A', char(0xC3), char(0xA9), '\n', 'z', '~', 0, 'X'};
    char out[HIGH_SCORE_NAME_SIZE];
    MakeDrawableHighScoreName(name, out);
    EXPECT_STREQ(out, "A???z~");
    // Without a NUL the copy has to stop by itself after 15 characters, which leaves the last byte
    // of out for the terminator.
    std::memset(name, 'Q', sizeof(name));  // no NUL at all
    MakeDrawableHighScoreName(name, out);
    EXPECT_EQ(std::strlen(out), 15u);
}

namespace {

// The name entry against the real need tables, one frame a call.
class NameEntry : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        std::memset(name, ' ', 15);
        name[15] = 0;
        // The cursor, the done flag and the repeat timer are globals that outlive a test, so they
        // are reset here along with the name.
        gHighScoreCursor = 0;
        gHighScoresDone = false;
        gHighScoreRepeatTimer = 0;
        gSecondsPerFrame = 1.0f / 60;
    }
    // One frame of the screen: the key states are applied first, because the name entry acts on
    // them, and the typed text is cleared afterwards so that one character is not taken again in
    // the next frame.
    void Step() {
        InputFrameSample sample = {keys, SDL_NUM_SCANCODES, 0, 0, 0};
        ApplyInputFrame(sample);
        NavigateHighScoreNameEntry(name);
        gTextInput[0] = 0;
    }
    // Feeds one character a frame, as a one-letter string placed before the step that reads it.
    void Type(const char* text) {
        for (const char* c = text; *c; c++) {
            gTextInput[0] = *c;
            gTextInput[1] = 0;
            Step();
        }
    }
    // Takes two frames, one with the key down and one with it up, so that the next tap of the same
    // key is a new press and not a held key.
    void Tap(SDL_Scancode key) {
        keys[key] = 1;
        Step();
        keys[key] = 0;
        Step();
    }
    char name[HIGH_SCORE_NAME_SIZE];
};

}  // namespace

TEST_F(NameEntry, TypingFillsFifteenUpperCaseCharactersAndStops) {
    Type("ab-c");
    EXPECT_STREQ(name, "AB-C           ");
    EXPECT_EQ(gHighScoreCursor, 4);
    EXPECT_EQ(TakeSound().effect, EFFECT_ACORNKICKED);
    // Eighteen more letters arrive, but after AB-C there is room for eleven, so D to N go in and
    // the rest are dropped.
    Type("defghijklmnopqrstu");
    EXPECT_STREQ(name, "AB-CDEFGHIJKLMN");
    EXPECT_EQ(gHighScoreCursor, 15) << "at 15 nothing more is taken";
    Type("\x7f\x01");
    EXPECT_STREQ(name, "AB-CDEFGHIJKLMN");

    // From 15, one past the last character, backspace steps to 14 and blanks the N there. The name
    // keeps its 15 characters plus the NUL, since removed text is replaced by a space.
    Tap(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(gHighScoreCursor, 14);
    EXPECT_STREQ(name, "AB-CDEFGHIJKLM ");
    EXPECT_EQ(TakeSound().effect, EFFECT_FLYGOTKICKED);
    EXPECT_EQ(name[15], 0);
}

// The cursor ranges from 0 to 15, where 15 means the name is full. The arrow keys stop at 14, and
// only typing in the last place reaches 15.
TEST_F(NameEntry, CursorAndBackspaceStayInsideTheName) {
    Tap(SDL_SCANCODE_LEFT);
    EXPECT_EQ(gHighScoreCursor, 0);
    Tap(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(gHighScoreCursor, 0);
    // An effect of -1 means no sound: a backspace with nothing before the cursor is silent.
    EXPECT_EQ(TakeSound().effect, -1);
    for (int i = 0; i < 20; i++) Tap(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(gHighScoreCursor, 14) << "the cursor keys stop at the last character";
    // X fills place 14 and moves the cursor to 15, so Y and Z find no room.
    Type("XYZ");  // typing moves on to 15
    EXPECT_EQ(gHighScoreCursor, 15);
    EXPECT_STREQ(name, "              X");

    // Backspace in the middle pulls the rest left.
    std::memcpy(name, "HELLO WORLD    ", 15);
    // The cursor is on the W, so backspace removes the space at 5. WORLD moves one place left and
    // a space fills the end, keeping the length at 15.
    gHighScoreCursor = 6;
    Tap(SDL_SCANCODE_BACKSPACE);
    EXPECT_STREQ(name, "HELLOWORLD     ");
    EXPECT_EQ(gHighScoreCursor, 5);
}

TEST_F(NameEntry, ReturnFinishes) {
    Type("AL");
    EXPECT_FALSE(gHighScoresDone);
    // The key stays down for a single frame with no release, so the press itself ends the entry.
    keys[SDL_SCANCODE_RETURN] = 1;
    Step();
    EXPECT_TRUE(gHighScoresDone);
    EXPECT_EQ(TakeSound().effect, EFFECT_GETPOW);
}
