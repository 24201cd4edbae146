#include <gtest/gtest.h>

#include <string>

#include "framework/core/alerts.h"

TEST(AlertText, LongLinesBreakAtSpacesAndLongWordsStayWhole) {
    struct Case {
        const char* what;
        std::string text;
        int width;
        std::string wrapped;
    } cases[] = {
        {"short", "Couldn't load the saved game.", 72, "Couldn't load the saved game."},
        {"at spaces", "one two three four", 8, "one two\nthree\nfour"},
        {"exactly the width", "abcd efgh", 4, "abcd\nefgh"},
        {"a word longer than a line", "see /a/very/long/path/name here", 8, "see\n/a/very/long/path/name\nhere"},
        {"existing breaks start new lines", "ab\ncd ef gh", 5, "ab\ncd ef\ngh"},
        {"empty", "", 10, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        WrapAlertText(text.data(), c.width);
        EXPECT_EQ(text, c.wrapped) << c.what;
    }
}
