// Turns ShowFatalAlert into an exception carrying its text, so tests can
// check the exact messages without a message box or an exit.
#pragma once
#include <stdexcept>
#include <string>

struct FatalAlertError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Installs the throwing handler for the lifetime of the object, then puts
// back the one it replaced.
class FatalAlertCapture {
public:
    FatalAlertCapture();
    ~FatalAlertCapture();
    FatalAlertCapture(const FatalAlertCapture&) = delete;
    FatalAlertCapture& operator=(const FatalAlertCapture&) = delete;

private:
    void (*previous_)(const char*);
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

// Same, for messages that carry a source line: checks that the text
// starts with `prefix` and ends with `suffix`.
#define EXPECT_FATAL_AROUND(statement, prefix, suffix)                           \
    do {                                                                         \
        FatalAlertCapture capture_;                                              \
        try {                                                                    \
            statement;                                                           \
            ADD_FAILURE() << "expected a fatal alert: " << (prefix);             \
        } catch (const FatalAlertError& e) {                                     \
            std::string text_ = e.what();                                        \
            EXPECT_EQ(text_.rfind(prefix, 0), 0u) << text_;                      \
            std::string suffix_ = (suffix);                                      \
            EXPECT_TRUE(text_.size() >= suffix_.size() &&                        \
                        text_.compare(text_.size() - suffix_.size(), suffix_.size(), suffix_) == 0) \
                << text_;                                                        \
        }                                                                        \
    } while (0)
