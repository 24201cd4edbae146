// The strings table: the CSV field parser, loading a language with its
// fall-backs, lookups, the '#' formatter and the default language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "framework/core/localized_strings.h"
#include "framework/core/data_file.h"
#include "support/fatal_condition.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"

namespace {

// Every field of a text as the parser cuts it, rows separated.
std::vector<std::vector<std::string>> ParseAll(std::string text) {
    // CSVIterator cuts the fields in place and needs a closing NUL, so it works on a writable
    // copy. The fields are copied into strings before the buffer goes away.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    std::vector<std::vector<std::string>> rows;
    char* cursor = buffer.data();
    std::vector<std::string> row;
    while (cursor) {
        bool endOfRow = false;
        char* field = CSVIterator(&cursor, &endOfRow);
        // A null field means the end of the text was reached with nothing left to return. For
        // "c,d" without a line break, "d" comes back with endOfRow false, and the following null
        // call closes the row.
        if (field) row.push_back(field);
        if (endOfRow) {
            // After a final line break the row is already stored and cleared when the end-of-text
            // call arrives, so no empty last row is added.
            if (!row.empty()) rows.push_back(row);
            row.clear();
        }
    }
    return rows;
}

using Rows = std::vector<std::vector<std::string>>;

TEST(CSVIteratorTest, FieldTable) {
    struct Case {
        const char* text;
        Rows rows;
    };
    const Case cases[] = {
        {"a,b,c\n", {{"a", "b", "c"}}},
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},                 // no final line break
        {"\"x, y\",z\n", {{"x, y", "z"}}},                      // quoted comma
        {"\"two\nlines\",z\n", {{"two\nlines", "z"}}},          // quoted line break
        {"\"two\r\nlines\"\r\n", {{"two\nlines"}}},             // CR LF inside quotes becomes LF
        {",,\n", {{"", "", ""}}},
        {"a,\"\"\n", {{"a", ""}}},                              // empty quoted field
        {"a,\"", {{"a", ""}}},                                  // quote at the very end
        {"say \"hi\",x\n", {{"say \"hi\"", "x"}}},              // quotes inside an unquoted field
        {"a\rb,c\n", {{"a\rb", "c"}}},                          // a lone CR is text
        {"\"q\",\"r\"", {{"q", "r"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseAll(c.text), c.rows) << c.text;
}

TEST(CSVIteratorTest, EndOfTextClearsTheCursor) {
    char text[] = "a";
    char* cursor = text;
    // Starts at true so that the first call has to write false for the check below to pass.
    bool endOfRow = true;
    EXPECT_STREQ(CSVIterator(&cursor, &endOfRow), "a");
    EXPECT_FALSE(endOfRow);
    EXPECT_EQ(CSVIterator(&cursor, &endOfRow), nullptr);
    EXPECT_TRUE(endOfRow);
    EXPECT_EQ(cursor, nullptr);
    // A cleared cursor must not be passed in again. The two messages tell a null text from a null
    // pointer to the cursor.
    EXPECT_FATAL_CONDITION(CSVIterator(&cursor, &endOfRow), "*csvCursor");
    EXPECT_FATAL_CONDITION(CSVIterator(nullptr, &endOfRow), "csvCursor");
}

TEST(CSVIteratorTest, TextAfterAClosingQuoteIsFatal) {
    // Only a separator, a line break or the end may follow a closing quote. A doubled quote is
    // therefore no escape: in the second text the quote after "a" already closes the field.
    for (const char* bad : {"\"ab\"c,d\n", "\"a\"\"b\"\n"}) {
        std::string copy = bad;
        char* cursor = copy.data();
        bool endOfRow = false;
        EXPECT_FATAL_CONDITION(CSVIterator(&cursor, &endOfRow), "unexpected token in CSV file");
    }
}

// A data folder holding ":System:strings.csv".
class StringsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Kestrix::Files::Init();
        std::filesystem::create_directories(folder / "System");
        // The loader finds the strings file through this global, so the fixture points it into its
        // own temporary folder before each test.
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(folder / "System");
    }
    void WriteStrings(const std::string& csv) {
        // Binary mode keeps CR LF and the byte order mark exactly as given. The temporary stream
        // closes at the end of the statement, so the file is complete before it is loaded.
        std::ofstream(folder / "System" / "strings.csv", std::ios::binary) << csv;
    }
    // The loaded table is global; dropping it here lets a later test start with no strings loaded,
    // whatever order they run in.
    void TearDown() override { DisposeLocalizedStrings(); }

    // Row i of a table of n rows: "en i,fr i,...".
    static std::string Table(int rows, const std::string& firstRow = "") {
        // A given firstRow stands in for row 1 and the numbering goes on at 2, so the file still
        // has `rows` rows: Table(169, x) is x followed by en2 to en169.
        std::string csv = firstRow;
        for (int i = firstRow.empty() ? 1 : 2; i <= rows; i++) {
            csv += "en" + std::to_string(i) + ",fr" + std::to_string(i) + ",de" + std::to_string(i) + "\n";
        }
        return csv;
    }

    TempFolder folder;
};

TEST_F(StringsFileTest, LanguageColumnsAndFallBacks) {
    // The text opens with a UTF-8 byte order mark, which must not end up in string 1.
    std::string csv = "\xEF\xBB\xBF" "Hello,Bonjour,Hallo\r\n";
    csv += "Only English,,Nur Deutsch\r\n";
    csv += ",,\r\n";                                   // skipped, takes no id
    csv += ",Seulement,\r\n";                          // no English: first non-empty cell
    csv += "\"Quoted, with comma\",\"Deux\nlignes\"\r\n";
    // Four strings come before this loop, as the row of empty cells takes no id. So "row5" gets id
    // 5, "row168" id 168 and "last" id 169, the exact number of rows the loader accepts.
    for (int i = 5; i < 169; i++) csv += "row" + std::to_string(i) + "\r\n";
    csv += "last,dernier";                             // no final line break
    WriteStrings(csv);

    struct Case {
        int language, id;
        const char* text;
    };
    // An empty or absent cell falls back to English, as for Dutch, which has no column here. Ids 0
    // and 170 lie just outside the rows of the file and still give a fixed text; one step further
    // the id is illegal.
    const Case cases[] = {
        {LANGUAGE_ENGLISH, 1, "Hello"},
        {LANGUAGE_FRENCH, 1, "Bonjour"},
        {LANGUAGE_GERMAN, 1, "Hallo"},
        {LANGUAGE_DUTCH, 1, "Hello"},
        {LANGUAGE_FRENCH, 2, "Only English"},
        {LANGUAGE_GERMAN, 2, "Nur Deutsch"},
        {LANGUAGE_ENGLISH, 3, "Seulement"},
        {LANGUAGE_ENGLISH, 4, "Quoted, with comma"},
        {LANGUAGE_FRENCH, 4, "Deux\nlignes"},
        {LANGUAGE_ENGLISH, 5, "row5"},
        {LANGUAGE_ENGLISH, 169, "last"},
        {LANGUAGE_FRENCH, 169, "dernier"},
        {LANGUAGE_ENGLISH, 0, "???"},
        {LANGUAGE_ENGLISH, 170, ""},
        {LANGUAGE_ENGLISH, 171, "ILLEGAL STRING ID"},
        {LANGUAGE_ENGLISH, -1, "ILLEGAL STRING ID"},
    };
    for (const Case& c : cases) {
        // Loads again for each case without disposing first, so a load must also replace the table
        // of the language before it.
        LoadLocalizedStrings(c.language);
        EXPECT_STREQ(GetLocalizedString(c.id), c.text) << "language " << c.language << " id " << c.id;
    }
}

TEST_F(StringsFileTest, WrongRowCountsAreFatal) {
    // One row too few is noticed when the text ends, one too many as soon as the extra row turns
    // up; hence the two different conditions.
    WriteStrings(Table(168));
    EXPECT_FATAL_CONDITION(LoadLocalizedStrings(LANGUAGE_ENGLISH), "row == NUM_LOCALIZED_STRINGS\n:System:strings.csv");
    WriteStrings(Table(170));
    EXPECT_FATAL_CONDITION(LoadLocalizedStrings(LANGUAGE_ENGLISH), "row < NUM_LOCALIZED_STRINGS\n:System:strings.csv");
    // Blank lines and rows of empty cells after the last string are not counted, so this is still
    // a table of 169.
    WriteStrings(Table(169) + ",,\n\n,\n");
    LoadLocalizedStrings(LANGUAGE_GERMAN);
    EXPECT_STREQ(GetLocalizedString(169), "de169");
}

TEST_F(StringsFileTest, MissingFileAndBadLanguageAreFatal) {
    // An absent file fails the same row count check as a short one; there is no separate message
    // for it.
    EXPECT_FATAL_CONDITION(LoadLocalizedStrings(LANGUAGE_ENGLISH), "row == NUM_LOCALIZED_STRINGS");
    WriteStrings(Table(169));
    EXPECT_FATAL_CONDITION(LoadLocalizedStrings(-1), "languageID >= 0");
    EXPECT_FATAL_CONDITION(LoadLocalizedStrings(NUM_LANGUAGES), "languageID < NUM_LANGUAGES");
}

TEST_F(StringsFileTest, LookupsBeforeLoadingAndAfterDisposal) {
    EXPECT_STREQ(GetLocalizedString(1), "STRINGS NOT LOADED");
    WriteStrings(Table(169));
    LoadLocalizedStrings(LANGUAGE_FRENCH);
    EXPECT_STREQ(GetLocalizedString(7), "fr7");
    DisposeLocalizedStrings();
    EXPECT_STREQ(GetLocalizedString(7), "STRINGS NOT LOADED");
}

TEST_F(StringsFileTest, FormatReplacesTheFirstHashAndKeepsToTheBuffer) {
    WriteStrings(Table(169, "Level # of #,Niveau #,\n"));
    LoadLocalizedStrings(LANGUAGE_ENGLISH);
    char buffer[80];
    struct Case {
        size_t size;
        const char* expected;
    };
    // "Level # of #" with "%d" and 3.
    const Case cases[] = {
        {64, "Level 3 of #"},
        {9, "Level 3 "},  // the rest cut at the end of the buffer
        {7, "Level "},    // room for the text before '#' only: formatted text dropped
        {6, "Level"},     // too small for the text before '#': copied unformatted
        {1, ""},
    };
    for (const Case& c : cases) {
        // The fill shows a write past the given size at buffer[c.size]. The largest size is 64, so
        // that index stays inside the 80 bytes.
        std::memset(buffer, 'X', sizeof(buffer));
        int length = FormatLocalizedString(1, buffer, c.size, "%d", 3);
        EXPECT_STREQ(buffer, c.expected) << "size " << c.size;
        // The result is the length actually stored, not the length that was wanted as with
        // snprintf. Size 9 holds 8 characters: six of "Level ", the 3 and one space.
        EXPECT_EQ(length, int(std::strlen(c.expected))) << "size " << c.size;
        EXPECT_EQ(buffer[c.size], 'X') << "wrote past the buffer, size " << c.size;
    }
    // A long argument is clamped to the buffer, not reported as written.
    EXPECT_EQ(FormatLocalizedString(1, buffer, 12, "%s", "a very long name"), 11);
    // Size 12 leaves 11 characters: "Level " takes 6 and the name gets the other 5.
    EXPECT_STREQ(buffer, "Level a ver");
    // Size 0 writes nothing.
    buffer[0] = 'X';
    EXPECT_EQ(FormatLocalizedString(1, buffer, 0, "%d", 3), 0);
    EXPECT_EQ(buffer[0], 'X');
    // A string without '#' is copied as it is.
    EXPECT_EQ(FormatLocalizedString(2, buffer, sizeof(buffer), "%d", 3), 3);
    EXPECT_STREQ(buffer, "en2");
}

TEST_F(StringsFileTest, PercentSignsInTheTextAreNotFormatted) {
    // Only the caller's format may be formatted. If the table text went through printf as well,
    // its "%s" would ask for an argument that nobody passed.
    WriteStrings(Table(169, "100% of %s #!\n"));
    LoadLocalizedStrings(LANGUAGE_ENGLISH);
    char buffer[64];
    FormatLocalizedString(1, buffer, sizeof(buffer), "%d", 7);
    EXPECT_STREQ(buffer, "100% of %s 7!");
}

// SDL reads the preferred locales from LANG, then LANGUAGE.
TEST(DefaultLanguageTest, FirstSpokenLocaleWins) {
    struct Case {
        const char* lang;
        const char* language;
        int expected;
    };
    // Region and encoding do not matter, so de_CH is German. Locales without a strings language
    // are passed over: ja and zh are skipped and it_IT wins over es_ES because it comes first.
    // English is left when none fits.
    const Case cases[] = {
        {"pt_BR.UTF-8", "de_CH", LANGUAGE_GERMAN},
        {"sv_SE.UTF-8", "", LANGUAGE_SWEDISH},
        {"nl_NL", "fr_FR:de_DE", LANGUAGE_DUTCH},
        {"ja_JP.UTF-8", "zh_CN:it_IT:es_ES", LANGUAGE_ITALIAN},
        {"ja_JP.UTF-8", "", LANGUAGE_ENGLISH},
        {"", "", LANGUAGE_ENGLISH},
        {"es", "", LANGUAGE_SPANISH},
    };
    for (const Case& c : cases) {
        // The last argument makes setenv overwrite, so each case replaces the values of the one
        // before.
        setenv("LANG", c.lang, 1);
        setenv("LANGUAGE", c.language, 1);
        EXPECT_EQ(GetDefaultLanguage(), c.expected) << c.lang << " / " << c.language;
    }
}

}  // namespace
