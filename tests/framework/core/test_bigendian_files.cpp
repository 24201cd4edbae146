/*
 * Writes values of each width in big-endian order and reads them back in sequence through one open
 * file, whose position moves on with each read, until a read runs past the end.
 */
#include <gtest/gtest.h>

#include "framework/core/bigendian.h"
#include "support/fatal_capture.h"
#include "support/temp_folder.h"
#include "toolbox/toolbox.h"
#include "writers/bytes.h"

TEST(BigEndianFileReaders, ReadEachWidthAndStopAtTheEnd) {
    Kestrix::Files::Init();
    TempFolder folder;
    fw::Bytes bytes;
    // These are 18 bytes in the order they are read below; the final 0x12 is left over for the
    // failing read.
    bytes.befloat(-2.5f).be32(0xFFFFFFFE).be32(0xCAFEF00D).be16(0x8001).be16(0xBEEF).u8(0xA5).u8(0x12);
    ASSERT_TRUE(fw::WriteFile((folder / "values.bin").string(), bytes.data));

    FSSpec spec = Kestrix::Files::HostPathToFSSpec(folder / "values.bin");
    int16_t refNum;
    ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), noErr);
    EXPECT_EQ(FSReadBEFloat(refNum), -2.5f);
    EXPECT_EQ(FSReadBELong(refNum), -2);
    EXPECT_EQ(FSReadBEULong(refNum), 0xCAFEF00Du);
    // 0x8001 is 32769 unsigned, and 32769 - 65536 gives -32767.
    EXPECT_EQ(FSReadBEShort(refNum), int16_t(-32767));
    EXPECT_EQ(FSReadBEUShort(refNum), 0xBEEF);
    EXPECT_EQ(FSReadByte(refNum), 0xA5);
    // One byte left: a 16-bit read runs off the end, which is fatal.
    {
        FatalAlertCapture capture;
        try {
            FSReadBEShort(refNum);
            ADD_FAILURE() << "expected a fatal alert";
        } catch (const FatalAlertError& e) {
            // Only the start and end of the message are compared: the reader's name and the check
            // that failed.
            EXPECT_EQ(std::string(e.what()).rfind("FSReadBEShort:", 0), 0u) << e.what();
            EXPECT_TRUE(std::string(e.what()).ends_with(": err == noErr")) << e.what();
        }
    }
    FSClose(refNum);
}
