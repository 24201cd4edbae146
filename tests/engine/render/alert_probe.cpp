// A test program that the unexpected-alert test runs as a child: its one test
// reads the image named by BRAMBLET2_PROBE_TGA and expects it to be good, so
// a fatal alert from a bad file is one no test expects.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/tga.h"
#include "framework/core/guarded_alloc.h"
#include "toolbox/files.h"

TEST(PlantedImage, ReadsAsAnImage) {
    const char* path = std::getenv("BRAMBLET2_PROBE_TGA");
    ASSERT_NE(path, nullptr);
    Kestrix::Files::Init();
    FSSpec spec = Kestrix::Files::HostPathToFSSpec(path);
    Ptr pixels = nullptr;
    EXPECT_EQ(ReadTGA(&spec, &pixels, nullptr, nullptr), noErr);
    if (pixels) SafeDisposePtr(pixels);
}
