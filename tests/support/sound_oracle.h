// Helpers for the sound tests: a scratch folder, running the ffmpeg
// reference decoder on files in it, and reading its output back.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Runs /usr/bin/ffmpeg quietly with the given arguments (paths inside a
// ScratchFolder only); true when it exits 0.
bool RunFfmpeg(const std::string& args);
std::vector<uint8_t> ReadHostFile(const std::string& path);
// Little-endian 16-bit samples of a raw file.
std::vector<int16_t> ReadS16LE(const std::string& path);
