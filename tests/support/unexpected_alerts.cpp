// Linked into every test program and fuzz target above the toolbox: an alert
// that no test expects (no AlertLog, no FatalAlertCapture) fails the test at
// once with its text, instead of opening a box that waits for a click or
// starting a dialog program. Outside a test (a fuzz target, a global set-up)
// it ends the program with the text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "framework/core/alerts.h"
#include "support/fatal_capture.h"

namespace {

bool InTest() {
    return ::testing::UnitTest::GetInstance()->current_test_info() != nullptr;
}

[[noreturn]] void Abort(const char* what, const char* text) {
    std::fprintf(stderr, "%s: %s\n", what, text);
    std::fflush(stderr);
    std::abort();
}

void UnexpectedAlert(const char* text) {
    if (!InTest()) Abort("Unexpected alert", text);
    ADD_FAILURE() << "Unexpected alert: " << text;
}

[[noreturn]] void UnexpectedFatalAlert(const char* text) {
    if (!InTest()) Abort("Unexpected fatal alert", text);
    ADD_FAILURE() << "Unexpected fatal alert: " << text;
    // Ends the test; the code after a fatal check must not run.
    throw FatalAlertError(text);
}

const bool gInstalled = [] {
    SetAlertBoxHandler(UnexpectedAlert);
    SetFatalAlertHandler(UnexpectedFatalAlert);
    return true;
}();

}  // namespace
