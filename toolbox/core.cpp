/*
 * Implements the core services: start and stop, the beep, the preferences base folder, clocks and
 * small text helpers. The elapsed-time clocks share one steady start instant, and TickCount is
 * derived from the same microsecond count that Microseconds splits into two words. GetDateTime
 * reads the wall clock instead. Quitting is done by throwing, so it passes through every caller up
 * to the catch.
 */
#include "toolbox/core.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <system_error>

#include "toolbox/files.h"
#include "toolbox/sound/sound_manager.h"

namespace {

// The steady clock never runs backwards, so a change to the system time does not disturb the
// elapsed counts.
int64_t SteadyNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// Taken while the program is loaded, before main; every clock counts from it.
const int64_t gStartInstant = SteadyNanoseconds();

}  // namespace

namespace Kestrix {

void Init() {
    Files::Init();
    Sound::InitMidiFrequencyTable();
    Sound::Init();
}

// Stops sound only; the file tables and any forks still open stay as they are.
void Shutdown() {
    Sound::Shutdown();
}

void HostBeep() {
    // The terminal bell is the one beep every Linux desktop session has.
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

namespace Files {

// A variable counts only if it holds an absolute path. A relative XDG_CONFIG_HOME falls through to
// HOME.
std::filesystem::path HostPreferencesFolderPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return std::filesystem::path(home) / ".config";
}

std::filesystem::path GetHostPreferencesFolder() {
    const std::filesystem::path base = HostPreferencesFolderPath();
    if (base.empty()) return {};
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    // Kept apart from ec, so that the reason the folder could not be made survives this second
    // check.
    std::error_code statError;
    if (std::filesystem::is_directory(base, statError)) return base;
    // Something other than a folder in its place gives no error of its own.
    NoteHostError(ec && ec.value() != EEXIST ? ec.value() : ENOTDIR);
    return {};
}

}  // namespace Files

}  // namespace Kestrix

// QuitRequest derives from std::exception, so a handler for that type on the way up would stop the
// quit.
void ExitToShell() {
    throw Kestrix::QuitRequest();
}

uint64_t MicrosecondsSinceStart() {
    return uint64_t((SteadyNanoseconds() - gStartInstant) / 1000);
}

// For example, 5,000,000,000 microseconds gives hi 1 and lo 705,032,704.
void Microseconds(UnsignedWide* out) {
    uint64_t us = MicrosecondsSinceStart();
    out->lo = uint32_t(us);
    out->hi = uint32_t(us >> 32);
}

// Multiplies before dividing to keep fractions of a second: 50,000 microseconds gives 3 ticks,
// where dividing first would give 0. The 32-bit result wraps after about 828 days.
uint32_t TicksFromMicroseconds(uint64_t micros) {
    return uint32_t(micros * 60 / 1000000);
}

uint32_t TickCount() {
    return TicksFromMicroseconds(MicrosecondsSinceStart());
}

void GetDateTime(uint32_t* secs) {
    // Seconds from 1 January 1904 to 1 January 1970.
    *secs = uint32_t(uint64_t(std::time(nullptr)) + 2082844800u);
}

void SysBeep(int16_t) {
    Kestrix::HostBeep();
}

// Writes a Pascal string, with the length in byte 0 and the text from byte 1: -120 becomes 4
// followed by "-120".
void NumToString(int32_t n, Str255 out) {
    int len = std::snprintf(reinterpret_cast<char*>(out + 1), 254, "%ld", long(n));
    out[0] = (len < 0 || len > 253) ? 0 : uint8_t(len);
}

// Changes ASCII letters only, whatever the locale; the bytes of accented characters pass through.
std::string UppercaseCopy(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return out;
}

// Level 0 or less prints in yellow and level 1 in red, and both return. Level 2 or more, the
// default, prints in red and then throws.
void ReportTodo(const char* functionName, const std::string& message, int level) {
    std::string text = "[TODO] \x1b[1m";
    text += functionName;
    text += "\x1b[22m";
    if (!message.empty()) {
        text += ": ";
        text += message;
    }
    std::cerr << (level > 0 ? "\x1b[31m" : "\x1b[33m") << text << "\x1b[0m" << std::endl;
    if (level > 1) throw std::runtime_error(text);
}
