/*
 * Ties temporary folders and a changed environment variable to the lifetime of objects, so that a
 * test leaves neither behind when it ends.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bramblet-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `pattern` holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

ScopedConfigHome::ScopedConfigHome(const std::filesystem::path& folder) {
    // Remembers whether the variable existed at all, since unset and empty are different states to
    // restore.
    if (const char* old = getenv("XDG_CONFIG_HOME")) {
        hadValue_ = true;
        oldValue_ = old;
    }
    setenv("XDG_CONFIG_HOME", std::filesystem::absolute(folder).c_str(), 1);
}

ScopedConfigHome::~ScopedConfigHome() {
    if (hadValue_) {
        setenv("XDG_CONFIG_HOME", oldValue_.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

std::string ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::filesystem::path& ScratchFolder() {
    static TempFolder folder;
    return folder.path();
}
