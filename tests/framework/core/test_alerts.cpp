/*
 * Checks how alert text is wrapped and how alerts are caught under test. With no capture in place,
 * an alert becomes a test failure carrying its text; an AlertLog or FatalAlertCapture takes it
 * instead for as long as it is in scope. Captures nest, and the guard is back once the outermost
 * one ends.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/alerts.h"
#include "support/alert_log.h"
#include "support/fatal_capture.h"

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
        // Wrapping works in place, so each case needs its own copy. Breaks replace spaces and the
        // length stays the same: at width 8, "one two" takes 7 characters and " three" would make
        // 13, so the space before "three" becomes the break.
        std::string text = c.text;
        WrapAlertText(text.data(), c.width);
        EXPECT_EQ(text, c.wrapped) << c.what;
    }
}

namespace {

// A fatal alert that no capture takes still ends the code that raised it.
void FatalAlertUnderTheGuard(const char* text) {
    // The exception is swallowed here so that the caller can go on to check the failure that was
    // reported.
    try {
        ShowFatalAlert("%s", text);
    } catch (const FatalAlertError&) {
    }
}

}  // namespace

TEST(UnexpectedAlerts, AnAlertNoTestExpectsFailsTheTestWithItsTextAndOpensNoBox) {
    // EXPECT_NONFATAL_FAILURE takes the one failure its statement raises and matches the text, so
    // this test passes when the guard reports.
    EXPECT_NONFATAL_FAILURE(ShowAlert("The disk is %s.", "full"), "Unexpected alert: The disk is full.");
    EXPECT_NONFATAL_FAILURE(ShowMessageBox(SDL_MESSAGEBOX_WARNING, "Bramblet 2", "No mappings", nullptr),
                            "Unexpected alert: No mappings");
    EXPECT_NONFATAL_FAILURE(FatalAlertUnderTheGuard("bad count"), "Unexpected fatal alert: bad count");
}

TEST(UnexpectedAlerts, ExpectedAlertsAreTakenAndTheGuardIsBackAfterThem) {
    {
        AlertLog alerts;
        ShowAlert("one");
        {
            // The innermost log takes the alert: "two" must not show up in the outer list, which
            // carries on with "three" once this scope ends.
            AlertLog inner;
            ShowAlert("two");
            EXPECT_EQ(inner.alerts(), std::vector<std::string>{"two"});
        }
        // The log drops the trailing line break, so this is recorded as "three".
        ShowAlert("three\n");
        EXPECT_EQ(alerts.alerts(), (std::vector<std::string>{"one", "three"}));
        {
            FatalAlertCapture outer;
            EXPECT_FATAL(ShowFatalAlert("expected"), "expected");
            // A second fatal alert under the same outer capture shows that the first did not use
            // it up.
            EXPECT_FATAL(ShowFatalAlert("still expected"), "still expected");
        }
    }
    EXPECT_NONFATAL_FAILURE(ShowAlert("after"), "Unexpected alert: after");
    EXPECT_NONFATAL_FAILURE(FatalAlertUnderTheGuard("after"), "Unexpected fatal alert: after");
}
