// Turns ShowFatalAlert into an exception carrying its text, so tests can
// check the exact messages without a message box or an exit.
#pragma once
#include <stdexcept>
#include <string>

struct FatalAlertError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Installs the throwing handler for the lifetime of the object.
class FatalAlertCapture {
public:
    FatalAlertCapture();
    ~FatalAlertCapture();
};

#define EXPECT_FATAL(statement, expectedText)                                    \
    do {                                                                         \
        FatalAlertCapture capture_;                                              \
        try {                                                                    \
            statement;                                                           \
            ADD_FAILURE() << "expected a fatal alert: " << (expectedText);      \
        } catch (const FatalAlertError& e) {                                     \
            EXPECT_EQ(std::string(e.what()), std::string(expectedText));         \
        }                                                                        \
    } while (0)
