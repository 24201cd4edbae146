// Fatal checks made with GAME_ASSERT carry "function:line: condition"; these
// macros compare only the condition text, so the tests do not pin line numbers.
#pragma once
#include <string>

#include "support/fatal_capture.h"

inline bool FatalTextEndsWith(const std::string& text, const std::string& tail) {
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
