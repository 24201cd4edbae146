// PNG images for the desktop: 8-bit RGBA, unfiltered rows in stored (not
// compressed) deflate blocks, which every reader takes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "writers/tga.h"

namespace fw {

std::vector<uint8_t> EncodePng(const TgaImage& image);
bool WritePng(const std::string& path, const TgaImage& image);

}  // namespace fw
