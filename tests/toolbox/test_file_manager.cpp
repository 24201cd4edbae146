/*
 * Checks the File Manager calls against real files in a temporary folder: result codes, the read
 * and write mark, permissions, reference numbers, creating, renaming and deleting, and the words
 * given for host errors. The fixture registers the folder and keeps its directory ID. Spec turns a
 * colon path into an FSSpec under that ID, Open gets a reference number from such a spec, and
 * Write puts a host file there behind the File Manager's back. Many outputs start with a marker
 * value, so a test can tell whether a call wrote to them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"
#include "toolbox/host_volume.h"
#include "toolbox/toolbox.h"
#include "writers/bytes.h"

namespace {

class FileManager : public ::testing::Test {
protected:
    void SetUp() override {
        Kestrix::Files::Init();
        // Anchors the temp folder: its directory ID is the parID of any entry in it.
        dirID = Kestrix::Files::HostPathToFSSpec(folder / "anchor").parID;
    }

    // Accepts fnfErr as well as noErr, because FSMakeFSSpec fills the spec for a missing leaf too.
    // Tests need such specs to create files or to provoke a failing open.
    FSSpec Spec(const char* path) {
        FSSpec spec;
        OSErr err = FSMakeFSSpec(0, dirID, path, &spec);
        EXPECT_TRUE(err == noErr || err == fnfErr) << path << " gave " << err;
        return spec;
    }

    void Write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(fw::WriteFile((folder / name).string(), text));
    }

    // Opens only the data fork. The check does not stop the test, so after a failed open the
    // caller still gets whatever is in refNum.
    int16_t Open(const char* path, int32_t permission) {
        FSSpec spec = Spec(path);
        int16_t refNum = 99;
        EXPECT_EQ(FSpOpenDF(&spec, permission, &refNum), noErr) << path;
        return refNum;
    }

    TempFolder folder;
    int32_t dirID = 0;
};

}  // namespace

TEST_F(FileManager, BadRefNumsGiveTheirResultCodes) {
    // 0 counts as a number with no open file and gives fnOpnErr, while negative numbers and those
    // past the table give rfNumErr. IsStreamOpen below draws the same line: false for 0, an
    // exception for 1500.
    struct Case {
        int16_t refNum;
        OSErr expected;
    } cases[] = {{0, fnOpnErr}, {-1, rfNumErr}, {-300, rfNumErr}, {2000, rfNumErr}};
    char buffer[4];
    for (const Case& c : cases) {
        int32_t count = 4;
        int32_t value;
        EXPECT_EQ(FSRead(c.refNum, &count, buffer), c.expected) << c.refNum;
        // Set again because the read uses count for its result as well as for the request.
        count = 4;
        EXPECT_EQ(FSWrite(c.refNum, &count, buffer), c.expected) << c.refNum;
        EXPECT_EQ(GetEOF(c.refNum, &value), c.expected) << c.refNum;
        EXPECT_EQ(GetFPos(c.refNum, &value), c.expected) << c.refNum;
        EXPECT_EQ(SetFPos(c.refNum, fsFromStart, 0), c.expected) << c.refNum;
        EXPECT_EQ(FSClose(c.refNum), c.expected) << c.refNum;
    }
    // A negative count is refused before the refNum is looked at.
    int32_t negative = -1;
    EXPECT_EQ(FSRead(-1, &negative, buffer), paramErr);
    EXPECT_EQ(FSWrite(0, &negative, buffer), paramErr);

    EXPECT_THROW(Kestrix::Files::GetStream(-1), std::runtime_error);
    EXPECT_THROW(Kestrix::Files::GetStream(0), std::runtime_error);
    EXPECT_THROW(Kestrix::Files::IsStreamOpen(1500), std::runtime_error);
    EXPECT_FALSE(Kestrix::Files::IsStreamOpen(0));
}

TEST_F(FileManager, ReadsStopAtTheEndWithEofErr) {
    Write("sixty.bin", std::string(60, 'x'));
    int16_t refNum = Open(":sixty.bin", fsRdPerm);
    char buffer[100];
    int32_t count = 0;
    EXPECT_EQ(FSRead(refNum, &count, buffer), noErr);
    EXPECT_EQ(count, 0);
    // Asking for 100 of 60 bytes delivers the 60 and says so in count, but returns eofErr. A
    // caller must look at count before treating eofErr as a loss.
    count = 100;
    EXPECT_EQ(FSRead(refNum, &count, buffer), eofErr);
    EXPECT_EQ(count, 60);

    // The fork keeps working after the end was reached.
    EXPECT_EQ(SetFPos(refNum, fsFromStart, 10), noErr);
    // 10 + 50 lands exactly on the end at 60. That is still noErr; eofErr needs a request that
    // goes past it.
    count = 50;
    EXPECT_EQ(FSRead(refNum, &count, buffer), noErr);
    EXPECT_EQ(count, 50);
    int32_t value = -1;
    EXPECT_EQ(GetFPos(refNum, &value), noErr);
    EXPECT_EQ(value, 60);
    EXPECT_EQ(GetEOF(refNum, &value), noErr);
    EXPECT_EQ(value, 60);
    // The offset counts from the end: 60 - 20 puts the mark at 40, and the next call moves it on
    // by 5 to 45.
    EXPECT_EQ(SetFPos(refNum, fsFromLEOF, -20), noErr);
    EXPECT_EQ(SetFPos(refNum, fsFromMark, 5), noErr);
    EXPECT_EQ(GetFPos(refNum, &value), noErr);
    EXPECT_EQ(value, 45);
    // A position before the start is refused, and the mark stays at 45.
    EXPECT_EQ(SetFPos(refNum, fsFromStart, -1), posErr);
    EXPECT_EQ(GetFPos(refNum, &value), noErr);
    EXPECT_EQ(value, 45);
    try {
        // An unknown mode is treated as a programming error and throws instead of returning a
        // code.
        SetFPos(refNum, 0, 0);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "SetFPos: unsupported posMode");
    }
    EXPECT_EQ(FSClose(refNum), noErr);
    // Closing the fork gives its slot back and trims the table, so the number is now out of range
    // and gives rfNumErr.
    EXPECT_EQ(FSClose(refNum), rfNumErr);
}

TEST_F(FileManager, PermissionsDecideWhatAForkMayDo) {
    Write("data.bin", "0123456789");
    char buffer[16] = {};
    int32_t count = 4;

    int16_t readOnly = Open(":data.bin", fsRdPerm);
    EXPECT_EQ(FSWrite(readOnly, &count, "abcd"), wrPermErr);
    EXPECT_TRUE(Kestrix::Files::IsStreamPermissionAllowed(readOnly, fsRdPerm));
    EXPECT_FALSE(Kestrix::Files::IsStreamPermissionAllowed(readOnly, fsRdWrPerm));
    FSClose(readOnly);

    // Read-write keeps the contents and writes over them from the start.
    int16_t readWrite = Open(":data.bin", fsRdWrPerm);
    // count is still 4 here, since the refused write above left it alone. The four bytes replace
    // "0123" and the other six stay.
    EXPECT_EQ(FSWrite(readWrite, &count, "abcd"), noErr);
    EXPECT_EQ(FSClose(readWrite), noErr);
    EXPECT_EQ(ReadHostFile(folder / "data.bin"), "abcd456789");

    // Write-only discards them.
    int16_t writeOnly = Open(":data.bin", fsWrPerm);
    count = 4;
    // Reading a write-only fork gives ioErr, whereas writing a read-only one gives wrPermErr.
    EXPECT_EQ(FSRead(writeOnly, &count, buffer), ioErr);
    count = 2;
    EXPECT_EQ(FSWrite(writeOnly, &count, "zz"), noErr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(FSClose(writeOnly), noErr);
    EXPECT_EQ(ReadHostFile(folder / "data.bin"), "zz");

    // Permission 0 and writing a resource fork are refused without taking a refNum.
    FSSpec spec = Spec(":data.bin");
    // The marker 5 shows that a refused open sets refNum to -1, so a stale number cannot be used
    // by mistake.
    int16_t refNum = 5;
    EXPECT_EQ(FSpOpenDF(&spec, fsCurPerm, &refNum), unimpErr);
    EXPECT_EQ(refNum, -1);
    refNum = 5;
    EXPECT_EQ(FSpOpenRF(&spec, fsRdWrPerm, &refNum), unimpErr);
    EXPECT_EQ(refNum, -1);
    FSSpec missing = Spec(":nothing.bin");
    EXPECT_EQ(FSpOpenDF(&missing, fsRdPerm, &refNum), fnfErr);
    EXPECT_EQ(refNum, -1);
    int16_t next = Open(":data.bin", fsRdPerm);
    // Had one of the refused opens kept a slot, this open would get a higher number.
    EXPECT_EQ(next, 1);
    FSClose(next);
}

TEST_F(FileManager, RefNumsAreReusedLastFreedFirstAndTheTableShrinks) {
    Write("f", "x");
    // With a = 1, b and c become 2 and 3. Closing 3 and then 2 makes the next opens give 2 and 3
    // again; closing only 2 gives 2 and then 4.
    int16_t a = Open(":f", fsRdPerm);
    EXPECT_EQ(FSClose(a), noErr);
    EXPECT_EQ(Open(":f", fsRdPerm), a);
    int16_t b = Open(":f", fsRdPerm);
    int16_t c = Open(":f", fsRdPerm);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, a + 2);

    // Closing the top two in reverse order trims the table back to a.
    FSClose(c);
    FSClose(b);
    EXPECT_EQ(Open(":f", fsRdPerm), b);
    EXPECT_EQ(Open(":f", fsRdPerm), c);

    // Closing b alone keeps c's slot, so b is reused and the next is new.
    FSClose(b);
    EXPECT_EQ(Open(":f", fsRdPerm), b);
    EXPECT_EQ(Open(":f", fsRdPerm), c + 1);
    // Four forks are open by now, a to c + 1, and each must close without an error.
    for (int16_t r = c + 1; r >= a; r--) EXPECT_EQ(FSClose(r), noErr);
}

TEST_F(FileManager, CreateDeleteAndFolders) {
    Write("old.bin", "contents");
    FSSpec old = Spec(":old.bin");
    // Creating over an existing file empties it and still returns noErr. The type and creator
    // codes leave no side file behind.
    EXPECT_EQ(FSpCreate(&old, FourCC("QRL2"), FourCC("Pref"), -1), noErr);
    EXPECT_EQ(ReadHostFile(folder / "old.bin"), "");
    EXPECT_FALSE(std::filesystem::exists(folder / "old.bin.rsrc"));

    FSSpec fresh = Spec(":fresh.bin");
    // The same call reports fnfErr before the create and noErr after it, but fills the spec both
    // times, which is what lets FSpCreate use it.
    EXPECT_EQ(FSMakeFSSpec(0, dirID, ":fresh.bin", &fresh), fnfErr);
    EXPECT_EQ(FSpCreate(&fresh, 0, 0, 0), noErr);
    EXPECT_EQ(FSMakeFSSpec(0, dirID, ":fresh.bin", &fresh), noErr);
    EXPECT_EQ(FSpDelete(&fresh), noErr);
    EXPECT_EQ(FSpDelete(&fresh), fnfErr);

    // A create in a folder that is not there is reported, not passed off as done.
    FSSpec nowhere = Spec(":nofolder:x.bin");
    EXPECT_EQ(FSpCreate(&nowhere, 0, 0, 0), ioErr);

    int32_t created = -7;
    EXPECT_EQ(DirCreate(0, dirID, "Sub", &created), noErr);
    ASSERT_GE(created, 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Sub"));
    // For a folder that already exists DirCreate returns noErr but does not write the ID. Callers
    // must not rely on the output in that case, hence the marker -7.
    int32_t again = -7;
    EXPECT_EQ(DirCreate(0, dirID, "Sub", &again), noErr);
    EXPECT_EQ(again, -7);
    // A plain file of that name is in the way, so this is not taken for an existing folder.
    EXPECT_EQ(DirCreate(0, dirID, "old.bin", &again), bdNamErr);
    EXPECT_EQ(DirCreate(0, dirID, "..", &again), bdNamErr);
    // An unregistered parent ID gives ioErr here, while a volume other than 0 gives nsvErr in the
    // next call.
    EXPECT_EQ(DirCreate(0, 99999, "x", &again), ioErr);
    EXPECT_EQ(DirCreate(5, dirID, "x", &again), nsvErr);

    // The folder made by DirCreate and the same folder as a parent in
    // FSMakeFSSpec have different IDs; both name it.
    Write("Sub/inner.txt", "in");
    FSSpec viaCreated, viaPath;
    EXPECT_EQ(FSMakeFSSpec(0, created, ":inner.txt", &viaCreated), noErr);
    EXPECT_EQ(FSMakeFSSpec(0, dirID, ":Sub:inner.txt", &viaPath), noErr);
    EXPECT_NE(created, viaPath.parID);
    // Whichever ID the path starts from, the resulting specs carry the same parent, so their
    // parIDs can be compared even though created differs from both.
    EXPECT_EQ(viaCreated.parID, viaPath.parID);
    int16_t r1, r2;
    ASSERT_EQ(FSpOpenDF(&viaCreated, fsRdPerm, &r1), noErr);
    ASSERT_EQ(FSpOpenDF(&viaPath, fsRdPerm, &r2), noErr);
    FSClose(r2);
    FSClose(r1);
    FSSpec other;
    other.vRefNum = 3;
    EXPECT_EQ(FSMakeFSSpec(3, dirID, ":x", &other), nsvErr);
    EXPECT_EQ(FSpOpenDF(&other, fsRdPerm, &r1), nsvErr);
    EXPECT_EQ(FSpDelete(&other), nsvErr);
}

TEST_F(FileManager, FindFolderGivesThePreferencesBase) {
    ScopedConfigHome home(folder / "config");
    int16_t vRefNum = 9;
    // The two start with different values, so the later comparison cannot pass unless FindFolder
    // wrote them.
    int32_t first = -1, second = -2;
    // An unsupported volume throws, whereas an unsupported folder type in the next call returns
    // fnfErr.
    EXPECT_THROW(FindFolder(0, kPreferencesFolderType, kDontCreateFolder, &vRefNum, &first), std::runtime_error);
    EXPECT_EQ(FindFolder(kOnSystemDisk, FourCC("desk"), kDontCreateFolder, &vRefNum, &first), fnfErr);
    EXPECT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &vRefNum, &first), noErr);
    EXPECT_EQ(vRefNum, 0);
    EXPECT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &vRefNum, &second), noErr);
    EXPECT_EQ(first, second);
    // The new folder's ID is optional: a null pointer is accepted. Where the folder appears on the
    // host proves which directory the ID stands for.
    EXPECT_EQ(DirCreate(0, first, "Bramblet2", nullptr), noErr);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "config" / "Bramblet2"));

    ScopedConfigHome notAFolder(folder / "plainfile");
    // The preferences base is now a regular file, so FindFolder has to fail instead of handing out
    // an ID for it.
    Write("plainfile", "x");
    EXPECT_NE(FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &vRefNum, &first), noErr);

    // The first byte is a length of 5, and GetVol must set it to 0 so that the name reads as empty
    // after the failure.
    unsigned char name[8] = {5};
    EXPECT_EQ(GetVol(name, &vRefNum), nsvErr);
    EXPECT_EQ(name[0], 0);
}

TEST_F(FileManager, HostWriteFailuresAreReported) {
    // A file-size limit makes the host refuse the bytes past it; the write
    // that hits it must fail instead of claiming success.
    Write("limited.bin", "");
    int16_t refNum = Open(":limited.bin", fsWrPerm);
    std::vector<char> bytes(5000, 'q');
    int32_t count = int32_t(bytes.size());
    OSErr writeErr;
    {
        // The limit holds for this block only, so closing the file and removing the folder run
        // without it. Of the 5000 bytes, 4900 lie past it.
        FileSizeLimit limit(100);
        writeErr = FSWrite(refNum, &count, bytes.data());
    }
    EXPECT_EQ(writeErr, ioErr);
    FSClose(refNum);
}

TEST_F(FileManager, RenameNeverReplacesAnExistingFile) {
    Write("old", "kept bytes");
    Write("taken", "the other file");
    FSSpec old = Spec(":old");
    // The target exists, so the rename is refused, and both files must keep their bytes.
    EXPECT_EQ(FSpRename(&old, "taken"), dupFNErr);
    EXPECT_EQ(ReadHostFile(folder / "old"), "kept bytes");
    EXPECT_EQ(ReadHostFile(folder / "taken"), "the other file");

    EXPECT_EQ(FSpRename(&old, "new"), noErr);
    EXPECT_FALSE(std::filesystem::exists(folder / "old"));
    EXPECT_EQ(ReadHostFile(folder / "new"), "kept bytes");
    // A rename does not update the spec it was given: old still names "old", so a new spec is
    // needed to reach the file.
    EXPECT_EQ(FSpRename(&old, "again"), fnfErr) << "the old name is gone";

    FSSpec renamed = Spec(":new");
    // A new name must be a single plain component; a parent step, a separator or an empty name is
    // refused before the file is touched.
    for (const char* bad : {"..", "a/b", ""}) EXPECT_EQ(FSpRename(&renamed, bad), bdNamErr) << bad;
    EXPECT_EQ(ReadHostFile(folder / "new"), "kept bytes");
}

TEST_F(FileManager, FailuresKeepTheOsErrorBehindThemInWords) {
    Write("limited.bin", "");
    int16_t refNum = Open(":limited.bin", fsWrPerm);
    std::vector<char> bytes(5000, 'q');
    int32_t count = int32_t(bytes.size());
    {
        FileSizeLimit limit(100);
        EXPECT_EQ(FSWrite(refNum, &count, bytes.data()), ioErr);
    }
    // LastHostError gives the host's errno, which tells apart causes that FSWrite reports alike as
    // ioErr.
    EXPECT_EQ(Kestrix::Files::LastHostError(), EFBIG);
    FSClose(refNum);

    // A later success leaves it; the next failure replaces it.
    FSSpec fine = Spec(":limited.bin");
    EXPECT_EQ(FSpCreate(&fine, 0, 0, 0), noErr);
    // Since a success does not clear the value, it means something only straight after a call that
    // failed.
    EXPECT_EQ(Kestrix::Files::LastHostError(), EFBIG);
    FSSpec inNoFolder = Spec(":missing:x");
    EXPECT_EQ(FSpCreate(&inNoFolder, 0, 0, 0), ioErr);
    EXPECT_EQ(Kestrix::Files::LastHostError(), ENOENT);

    // The words depend on both values. A known errno decides, and with 0 the result code does:
    // notAFileErr gives "it is a folder" with EISDIR, but "it is not a regular file" with 0. A
    // code without words of its own is shown as its number, as bdNamErr is with -37.
    struct Case {
        int error;
        OSErr err;
        const char* reason;
    } cases[] = {
        {EACCES, ioErr, "permission denied"},
        {EPERM, ioErr, "permission denied"},
        {EROFS, ioErr, "the file system is read-only"},
        {ENOSPC, ioErr, "the disk is full"},
        {EDQUOT, ioErr, "the disk quota is used up"},
        {EFBIG, ioErr, "the file-size limit was reached"},
        {ENOTDIR, bdNamErr, "a part of the path is a file, not a folder"},
        {ENOENT, fnfErr, "no such file or directory"},
        {EIO, ioErr, "input/output error"},
        {0, ioErr, "input/output error"},
        {0, bdNamErr, "error -37"},
        {EISDIR, notAFileErr, "it is a folder, not a file"},
        {0, notAFileErr, "it is not a regular file"},
        {0, fLckdErr, "the file there could not be read and is kept as it is"},
    };
    for (const Case& c : cases) EXPECT_EQ(Kestrix::Files::HostErrorReason(c.error, c.err), c.reason) << c.error;
}

TEST_F(FileManager, OnlyARegularFileOpensAndAnythingElseSaysWhy) {
    // Opening a FIFO for reading would wait for a writer that never comes.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(folder / "folder");
    struct Case {
        const char* path;
        OSErr err;
        const char* reason;
    } cases[] = {
        {":fifo", notAFileErr, "it is not a regular file"},
        {":folder", notAFileErr, "it is a folder, not a file"},
        {":missing", fnfErr, "no such file or directory"},
    };
    for (const Case& c : cases) {
        FSSpec spec = Spec(c.path);
        int16_t refNum = 0;
        EXPECT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), c.err) << c.path;
        // Read straight after the failed open. The FIFO gets the words the table above has for
        // error 0, so an errno left from an earlier call would show up here as a wrong reason.
        EXPECT_EQ(Kestrix::Files::HostErrorReason(Kestrix::Files::LastHostError(), c.err), c.reason) << c.path;
    }

    // A name inside a folder the user may not look into counts as there, so
    // that opening it says why instead of "not found".
    std::filesystem::create_directory(folder / "closed");
    Write("closed/inside", "bytes");
    // Without search permission on the folder, the host cannot even tell whether "inside" exists.
    std::filesystem::permissions(folder / "closed", std::filesystem::perms::none);
    // Root passes over permission bits, so the calls have to run as an ordinary user for the
    // refusal to happen. The results come back joined in one string.
    const std::string said = AsOrdinaryUser(folder.path(), false, [this] {
        FSSpec spec;
        const OSErr made = FSMakeFSSpec(0, dirID, ":closed:inside", &spec);
        int16_t refNum = 0;
        const OSErr opened = FSpOpenDF(&spec, fsRdPerm, &refNum);
        return std::to_string(made) + " " + std::to_string(opened) + " " +
               Kestrix::Files::HostErrorReason(Kestrix::Files::LastHostError(), opened);
    });
    // Access is given back before the checks end, because the temporary folder cannot be emptied
    // while this one is closed.
    std::filesystem::permissions(folder / "closed", std::filesystem::perms::owner_all);
    // 0 is noErr from making the spec and -36 is ioErr from the open, followed by the reason.
    EXPECT_EQ(said, "0 -36 permission denied");
}
