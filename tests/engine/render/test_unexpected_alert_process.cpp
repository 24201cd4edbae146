// An alert that no test expects fails its test at once with the alert's
// text: a test program reading a planted bad image ends in a failed test
// within seconds, rather than waiting on a box until its timeout.
#include <gtest/gtest.h>

#include <string>

#include "support/process.h"
#include "support/temp_folder.h"
#include "writers/tga.h"

TEST(UnexpectedAlertProcess, ABadImageFailsTheTestAtOnceNamingTheAlert) {
    TempFolder folder;
    fw::TgaImage image;
    image.width = 2;
    image.height = 2;
    image.rgba.assign(16, 0x80);
    fw::TgaOptions options;
    options.idLength = 3;  // the reader refuses an identification field
    const std::string bad = (folder / "bad.tga").string();
    ASSERT_TRUE(fw::WriteTga(bad, image, options));

    ChildProcess probe = StartProcess({ALERT_PROBE_PATH}, folder.path().string(), {{"BRAMBLET2_PROBE_TGA", bad}});
    EXPECT_EQ(WaitProcess(probe, 5), 1) << "the probe did not fail within 5 s";
    const std::string out = ReadWholeFile(probe.stdoutPath);
    EXPECT_NE(out.find("Unexpected fatal alert: "), std::string::npos) << out;
    EXPECT_NE(out.find(": header.idFieldLength == 0"), std::string::npos) << out;
    EXPECT_NE(out.find("[  FAILED  ] PlantedImage.ReadsAsAnImage"), std::string::npos) << out;
}
