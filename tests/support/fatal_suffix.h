// Fatal checks whose text starts with the function and line ("F:123: cond"):
// the tests compare the condition part only, so moving code keeps them valid.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "support/fatal_capture.h"

#define EXPECT_FATAL_ENDING(statement, expectedEnd)                                       \
    do {                                                                                  \
        FatalAlertCapture capture_;                                                       \
        try {                                                                             \
            statement;                                                                    \
            ADD_FAILURE() << "expected a fatal alert ending in: " << (expectedEnd);      \
        } catch (const FatalAlertError& e) {                                              \
            std::string text_ = e.what(), end_ = (expectedEnd);                          \
            EXPECT_TRUE(text_.size() >= end_.size() &&                                    \
                        text_.compare(text_.size() - end_.size(), end_.size(), end_) == 0) \
                << "fatal text: " << text_ << "\nexpected ending: " << end_;             \
        }                                                                                 \
    } while (0)
