// The text-format writers: the strings table and the controller mappings.
#include <gtest/gtest.h>

#include <stdexcept>

#include "writers/controller_db.h"
#include "writers/strings_csv.h"

// A comma or a line break inside a field puts that field in quotes; the others are written bare,
// and each row ends in a newline.
TEST(StringsCsvWriter, QuotesOnlyFieldsThatNeedIt) {
    EXPECT_EQ(fw::StringsCsv({{"Resume", "Reprendre"}, {"a, b", "two\nlines"}, {"", "only French"}}),
              "Resume,Reprendre\n\"a, b\",\"two\nlines\"\n,only French\n");
}

TEST(StringsCsvWriter, RefusesWhatTheReaderCannotTakeBack) {
    EXPECT_THROW(fw::StringsCsv({{"say \"hi\""}}), std::invalid_argument);
    // A row of empty cells would be skipped and shift every later id.
    EXPECT_THROW(fw::StringsCsv({{"one"}, {"", ""}}), std::invalid_argument);
}

// The GUID must be 32 hex digits of either case: four digits are too few, and the last one ending
// in g is long enough but not hex. It is made valid again before the name is tried, so only the
// comma, which separates the fields of a line, can be refused there.
TEST(ControllerDbWriter, WritesOneLinePerMapping) {
    fw::ControllerMapping pad{"0123456789abcdef0123456789ABCDEF", "Pad", {{"a", "b0"}, {"platform", "Linux"}}};
    EXPECT_EQ(fw::ControllerDb("note", {pad}), "# note\n0123456789abcdef0123456789ABCDEF,Pad,a:b0,platform:Linux,\n");
    pad.guid = "0123";
    EXPECT_THROW(fw::ControllerDb("", {pad}), std::invalid_argument);
    pad.guid = "0123456789abcdef0123456789abcdeg";
    EXPECT_THROW(fw::ControllerDb("", {pad}), std::invalid_argument);
    pad.guid = "0123456789abcdef0123456789abcdef";
    pad.name = "Pad, deluxe";
    EXPECT_THROW(fw::ControllerDb("", {pad}), std::invalid_argument);
}
