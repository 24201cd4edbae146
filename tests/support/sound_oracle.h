// Helpers for the sound tests: running the ffmpeg reference decoder on files
// in a test's temp folder, and reading results back.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Runs /usr/bin/ffmpeg quietly with the given arguments (paths inside a
// TempFolder only); true when it exits 0.
bool RunFfmpeg(const std::string& args);
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);
// Little-endian 16-bit samples of a raw file.
std::vector<int16_t> ReadS16LE(const std::filesystem::path& path);
