/*
 * Runs ffmpeg through the shell and reads whole files back as bytes or 16-bit samples, so that a
 * test can compare its own decoding with the reference.
 */
#include "support/sound_oracle.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

bool RunFfmpeg(const std::string& args) {
    const std::string command = "/usr/bin/ffmpeg -nostdin -hide_banner -loglevel error -y " + args + " </dev/null";
    return std::system(command.c_str()) == 0;
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<int16_t> ReadS16LE(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    std::vector<int16_t> samples(bytes.size() / 2);
    // The low byte comes first: 0x34 0x12 gives 0x1234, and 0xFF 0xFF gives -1. An odd last byte
    // is left out.
    for (size_t i = 0; i < samples.size(); i++) samples[i] = int16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return samples;
}
