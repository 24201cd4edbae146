// A fresh folder under the system's temp folder, removed with everything in
// it when the object goes away; optionally the per-user configuration folder
// ($XDG_CONFIG_HOME) for the same lifetime.
#pragma once
#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// One folder for the whole process (a fuzz target's inputs), removed with
// everything in it when the process exits.
const std::filesystem::path& ScratchFolder();

// Points $XDG_CONFIG_HOME at a folder until destroyed, then restores it.
class ScopedConfigHome {
public:
    explicit ScopedConfigHome(const std::filesystem::path& folder);
    ~ScopedConfigHome();

private:
    bool hadValue_ = false;
    std::string oldValue_;
};

// The bytes of a host file (empty when it cannot be read).
std::string ReadHostFile(const std::filesystem::path& path);
