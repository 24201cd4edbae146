// Fatal checks made with GAME_ASSERT carry "function:line: condition"; these
// macros compare only the condition text, so the tests do not pin line numbers.
// A condition given with its "\n:file" line is compared with it.
#pragma once
#include <string>

#include "support/fatal_capture.h"

// The condition ends the alert's first line; the data file being read, when
// there is one, follows on the next.
inline bool FatalTextEndsWith(const std::string& fullText, const std::string& tail) {
    const size_t lineEnd = tail.find('\n') == std::string::npos ? fullText.find('\n') : std::string::npos;
    const std::string text = fullText.substr(0, lineEnd);
    std::string wanted = ": " + tail;
    return text.size() >= wanted.size() && text.compare(text.size() - wanted.size(), wanted.size(), wanted) == 0;
}

#define EXPECT_FATAL_CONDITION(statement, condition)                             \
    do {                                                                         \
        FatalAlertCapture capture_;                                              \
        try {                                                                    \
            statement;                                                           \
            ADD_FAILURE() << "expected a fatal check: " << (condition);         \
        } catch (const FatalAlertError& e) {                                     \
            EXPECT_TRUE(FatalTextEndsWith(e.what(), (condition)))                \
                << "fatal text was: " << e.what();                               \
        }                                                                        \
    } while (0)
