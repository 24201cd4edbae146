#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <filesystem>
#include <string>

#include "toolbox/core.h"

TEST(ToolboxCore, MicrosecondsNeverDecrease) {
    UnsignedWide a, b;
    Microseconds(&a);
    for (int i = 0; i < 1000; i++) {
        Microseconds(&b);
        // The two 32-bit halves are joined first, since lo alone falls back to 0 whenever hi goes
        // up.
        uint64_t ua = (uint64_t(a.hi) << 32) | a.lo, ub = (uint64_t(b.hi) << 32) | b.lo;
        ASSERT_LE(ua, ub);
        a = b;
    }
}

TEST(ToolboxCore, TickCountFollowsMicroseconds) {
    // Ticks are sixtieths of a second, rounded down: 16666 * 60 / 1000000 is 0.99996 and gives 0,
    // while 16667 gives 1.00002 and so 1.
    EXPECT_EQ(TicksFromMicroseconds(16666), 0u);
    EXPECT_EQ(TicksFromMicroseconds(16667), 1u);
    EXPECT_EQ(TicksFromMicroseconds(1000000), 60u);
    // Taken before the microseconds it is compared with, so time passing between the calls cannot
    // break the check.
    uint32_t t = TickCount();
    EXPECT_LE(t, TicksFromMicroseconds(MicrosecondsSinceStart()));
}

TEST(ToolboxCore, DateTimeCountsFrom1904) {
    uint32_t secs;
    GetDateTime(&secs);
    // 2082844800 is the number of seconds from 1904 to 1970, where time() starts counting.
    uint32_t expected = uint32_t(uint64_t(std::time(nullptr)) + 2082844800u);
    EXPECT_LE(expected - secs, 2u);
}

TEST(ToolboxCore, NumToStringTable) {
    struct Case { int32_t n; const char* text; } cases[] = {
        {0, "0"}, {7, "7"}, {-1, "-1"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        Str255 s;
        NumToString(c.n, s);
        // The first byte of the string holds its length, and the text follows without relying on a
        // terminator.
        EXPECT_EQ(s[0], std::strlen(c.text));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(s + 1), s[0]), c.text);
    }
}

TEST(ToolboxCore, UppercaseCopyOnlyTouchesAsciiLetters) {
    EXPECT_EQ(UppercaseCopy("Song.aiff"), "SONG.AIFF");
    // The bytes above 0x7f stay as they are, whether a lone \xe9 or the UTF-8 pair \xc3\xa9.
    EXPECT_EQ(UppercaseCopy("\xe9t\xc3\xa9-1"), "\xe9T\xc3\xa9-1");
}

TEST(ToolboxCore, ReportTodoLevels) {
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(ReportTodo("Quiet", "", 0));
    std::string yellow = testing::internal::GetCapturedStderr();
    EXPECT_EQ(yellow, "\x1b[33m[TODO] \x1b[1mQuiet\x1b[22m\x1b[0m\n");

    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(ReportTodo("Loud", "detail", 1));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\x1b[31m[TODO] \x1b[1mLoud\x1b[22m: detail\x1b[0m\n");

    testing::internal::CaptureStderr();
    try {
        ReportTodo("Fatal", "why", 2);
        ADD_FAILURE() << "level 2 must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "[TODO] \x1b[1mFatal\x1b[22m: why");
    }
    testing::internal::GetCapturedStderr();
}

TEST(ToolboxCore, ExitToShellUnwindsNestedCalls) {
    struct Guard {
        bool* ran;
        ~Guard() { *ran = true; }
    };
    bool destructorRan = false;
    auto nested = [&] {
        // ExitToShell throws QuitRequest, so the guard's destructor runs on the way out to the
        // catch.
        Guard g{&destructorRan};
        ExitToShell();
    };
    try {
        nested();
    } catch (const Kestrix::QuitRequest& q) {
        EXPECT_STREQ(q.what(), "the user has requested to quit the application");
    }
    EXPECT_TRUE(destructorRan);
}

TEST(ToolboxCore, PreferencesBaseFollowsXdg) {
    namespace fs = std::filesystem;
    fs::path tmp = fs::temp_directory_path() / ("prefsbase-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    // Copied into strings because setenv may invalidate the pointers getenv returned.
    std::string oldXdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    setenv("XDG_CONFIG_HOME", (tmp / "xdg").c_str(), 1);
    EXPECT_EQ(Kestrix::Files::GetHostPreferencesFolder(), tmp / "xdg");
    EXPECT_TRUE(fs::is_directory(tmp / "xdg"));

    // A relative XDG_CONFIG_HOME is ignored, and the folder falls back to .config under HOME.
    setenv("XDG_CONFIG_HOME", "relative/path", 1);
    setenv("HOME", (tmp / "home").c_str(), 1);
    EXPECT_EQ(Kestrix::Files::GetHostPreferencesFolder(), tmp / "home" / ".config");

    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_TRUE(Kestrix::Files::GetHostPreferencesFolder().empty());

    // Both variables are unset at this point, so one that was not set before stays that way.
    if (!oldXdg.empty()) setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
    if (!oldHome.empty()) setenv("HOME", oldHome.c_str(), 1);
    fs::remove_all(tmp);
}
