/*
 * Covers reading data files: loading a whole file as text, naming the file being read in fatal
 * alerts, and decoding compressed data from an open file. Data paths are resolved against the
 * global gDataFolderSpec, so the tests that use such paths first point it into their own temporary
 * folder. DataFileScope objects nest, and the innermost one decides which name an alert carries.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "framework/core/alerts.h"
#include "framework/core/data_file.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/lzss.h"
#include "framework/core/data_file.h"
#include "support/fatal_capture.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "toolbox/memory.h"
#include "writers/bytes.h"
#include "writers/lzss.h"

namespace {

TEST(LoadDataFile, ReadsWholeFileZeroTerminatedAndMissingGivesNull) {
    Kestrix::Files::Init();
    TempFolder folder;
    ASSERT_TRUE(fw::WriteFile((folder / "Text/strings.txt").string(), std::string("alpha\tbeta")));
    ASSERT_TRUE(fw::WriteFile((folder / "Text/empty.txt").string(), std::string()));
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(folder / "Text");

    int32_t size = -1;
    // The path starts at the parent of the folder in gDataFolderSpec. The size leaves out the
    // terminator: 5 letters, a tab and 4 letters make 10.
    char* text = LoadDataFile(":Text:strings.txt", &size);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(size, 10);
    EXPECT_STREQ(text, "alpha\tbeta");
    SafeDisposePtr(text);

    // An empty file still gives a block holding just the terminator, which must be freed; null is
    // kept for a missing file. The size pointer may be null.
    char* empty = LoadDataFile(":Text:empty.txt", nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], 0);
    SafeDisposePtr(empty);

    EXPECT_EQ(LoadDataFile(":Text:missing.txt", &size), nullptr);
    EXPECT_EQ(LoadDataFile(":Nowhere:missing.txt", nullptr), nullptr);
}

TEST(DataFileScope, FatalAlertsNameTheInnermostDataFileOnTheirSecondLine) {
    Kestrix::Files::Init();
    TempFolder folder;
    ASSERT_TRUE(fw::WriteFile((folder / "Data/Models/a.qv3d").string(), std::string("x")));
    ASSERT_TRUE(fw::WriteFile((folder / "Elsewhere/b.bin").string(), std::string("x")));
    // Only the parent of this folder matters, and the Skeletons folder itself is never created.
    // Data becomes the root, so a.qv3d is named ":Models:a.qv3d" while b.bin lies outside it.
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(folder / "Data" / "Skeletons");
    const FSSpec inData = Kestrix::Files::HostPathToFSSpec(folder / "Data" / "Models" / "a.qv3d");
    const FSSpec outside = Kestrix::Files::HostPathToFSSpec(folder / "Elsewhere" / "b.bin");

    EXPECT_FATAL(ShowFatalAlert("no read"), "no read");
    {
        DataFileScope model(&inData);
        EXPECT_STREQ(DataFileBeingRead(), ":Models:a.qv3d");
        EXPECT_FATAL(ShowFatalAlert("bad count"), "bad count\n:Models:a.qv3d");
        {
            DataFileScope strings(":System:strings.csv");
            EXPECT_FATAL(ShowFatalAlert("row < 10"), "row < 10\n:System:strings.csv");
            // A check whose text is already the file's path says it once.
            EXPECT_FATAL(ShowFatalAlert(":System:strings.csv"), ":System:strings.csv");
        }
        {
            // The foreign file hides the enclosing model instead of falling back to its name, so
            // the alert does not blame a file that is not being read.
            DataFileScope foreign(&outside);  // not a data file: nothing to name
            EXPECT_EQ(DataFileBeingRead(), nullptr);
            EXPECT_FATAL(ShowFatalAlert("short"), "short");
        }
        EXPECT_STREQ(DataFileBeingRead(), ":Models:a.qv3d");
    }
    EXPECT_EQ(DataFileBeingRead(), nullptr);
    EXPECT_FATAL(ShowFatalAlert("after"), "after");
}

TEST(DataFileScope, AnExceptionLeavingAReadRemembersItsFileUntilTheNextRead) {
    Kestrix::Files::Init();
    TempFolder folder;
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(folder / "Data" / "Skeletons");
    try {
        DataFileScope terrain(":Terrain:Level1_Garden.ter");
        DataFileScope fork(":Terrain:Level1_Garden.ter.rsrc");
        // Unwinding ends the fork scope first and the terrain scope after it; the name noted by
        // the first must survive the second.
        throw std::out_of_range("Read past end of stream!");
    } catch (const std::out_of_range&) {
    }
    EXPECT_STREQ(DataFileOfEscapedError(), ":Terrain:Level1_Garden.ter.rsrc") << "the innermost read";
    {
        // A later scope that opens and closes normally is enough to forget the remembered file.
        DataFileScope next(":System:strings.csv");
    }
    EXPECT_EQ(DataFileOfEscapedError(), nullptr);
}

TEST(LzssFromFile, DecodesAtThePositionAndRefusesLengthsPastTheEnd) {
    Kestrix::Files::Init();
    TempFolder folder;
    const std::vector<uint8_t> plain(300, 'z');
    const std::vector<uint8_t> packed = fw::LzssCompress(plain);
    fw::Bytes file;
    // Four bytes ahead of the packed data make sure decoding starts at the file position and not
    // at the start of the file.
    file.be32(0xDEADBEEF).raw(packed);
    ASSERT_TRUE(fw::WriteFile((folder / "t.bin").string(), file.data));
    FSSpec spec = Kestrix::Files::HostPathToFSSpec(folder / "t.bin");

    int16_t refNum;
    ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), noErr);
    ASSERT_EQ(SetFPos(refNum, fsFromStart, 4), noErr);
    std::vector<uint8_t> out(300);
    EXPECT_EQ(LZSS_Decode(refNum, out.data(), int32_t(packed.size()), 300), 300);
    EXPECT_EQ(out, plain);

    // The first decode moved the position, so it is set back to the packed data.
    ASSERT_EQ(SetFPos(refNum, fsFromStart, 4), noErr);
    // From position 4 exactly packed.size() bytes remain, so asking for one more is the smallest
    // length that must be refused.
    EXPECT_FATAL_AROUND(LZSS_Decode(refNum, out.data(), int32_t(packed.size()) + 1, 300), "LZSS_Decode:",
                        ": compressedLength >= 0 && compressedLength <= eof - position");
    FSClose(refNum);
}

}  // namespace
