/*
 * Builds resource forks in memory, wraps them as AppleDouble side files in a temporary folder and
 * opens them through the Resource Manager calls. Open files form a chain with one current file,
 * and lookups start there and go back to files opened earlier. Results come back in three ways: a
 * return value, the code left in ResError, or an exception for malformed forks and some misuse.
 * Since the current file and ResError are shared state, ResError is read right after the call it
 * belongs to, and each test closes the resource files it opened.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "toolbox/memory.h"
#include "toolbox/toolbox.h"
#include "writers/bytes.h"
#include "writers/resource_fork.h"

namespace {

std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Overwrites two bytes in place, high byte first. The vector must already reach at + 2, and bits
// above the low 16 are dropped, which PutBE32 relies on for its second half.
void PutBE16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}

void PutBE32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    PutBE16(b, at, v >> 16);
    PutBE16(b, at + 2, v);
}

// Gives "id:name", such as "1000:first", or "none" when the handle is not tied to a resource. The
// "?" would show up if a successful call left the name unwritten.
std::string Info(Handle h) {
    int16_t id = 0;
    ResType type = 0;
    char name[256] = "?";
    GetResInfo(h, &id, &type, name);
    if (ResError() != noErr) return "none";
    return std::to_string(id) + ":" + name;
}

class ResourceManager : public ::testing::Test {
protected:
    void SetUp() override {
        Kestrix::Files::Init();
        // Only the parent directory ID of this path is used, so "anchor" itself is not created
        // here.
        dirID = Kestrix::Files::HostPathToFSSpec(folder / "anchor").parID;
        // plain.bin gets a data fork and no side file, which the open-failure test and NextRefNum
        // depend on.
        ASSERT_TRUE(fw::WriteFile((folder / "plain.bin").string(), "data fork"));
    }

    FSSpec Spec(const std::string& name) {
        FSSpec spec;
        // The leading colon makes the name relative to dirID. The result code is dropped, so
        // callers that care whether the file exists must check for themselves.
        FSMakeFSSpec(0, dirID, (":" + name).c_str(), &spec);
        return spec;
    }

    int16_t OpenWithSideFile(const std::string& name, const std::vector<uint8_t>& sideFile) {
        // The bytes are written as given, so callers can pass damaged side files. The file must
        // exist before the open, which finds the fork under the added ".rsrc" suffix.
        EXPECT_TRUE(fw::WriteFile((folder / (name + ".rsrc")).string(), sideFile));
        FSSpec spec = Spec(name);
        return FSpOpenResFile(&spec, fsRdPerm);
    }

    int16_t OpenFork(const std::string& name, const std::vector<uint8_t>& fork) {
        return OpenWithSideFile(name, fw::AppleDouble(fork));
    }

    // The refNum the next open gets; unchanged when a failed open left nothing behind.
    int16_t NextRefNum() {
        FSSpec spec = Spec("plain.bin");
        int16_t refNum;
        EXPECT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), noErr);
        // Closing at once gives the number back, so repeated probes agree as long as nothing else
        // has stayed open.
        FSClose(refNum);
        return refNum;
    }

    TempFolder folder;
    int32_t dirID = 0;
};

// Covers the awkward cases in one fork: KeyF IDs added out of order, one name, one attribute byte,
// an empty string inside a list, and a zero-length resource with a negative ID.
std::vector<uint8_t> SampleFork() {
    fw::ResourceForkWriter w;
    w.add("Hedr", 1000, Text("header"));
    w.add("KeyF", 1002, Text("two"));
    w.add("KeyF", 1000, Text("zero"), "first");
    w.add("KeyF", 1001, Text("one"), "", 0x20);
    w.add("STR#", 128, fw::StringList({"alpha", "", "gamma"}));
    w.add("Empt", -5, std::vector<uint8_t>());
    return w.build();
}

}  // namespace

TEST_F(ResourceManager, IndexesAForkAndCopiesResourcesIntoHandles) {
    // Compared again at the end, so a handle left unreleased by any step in between shows up.
    const uint32_t blocks = Kestrix::Memory::GetLiveBlockCount();
    ASSERT_TRUE(fw::WriteResourceFile((folder / "only.skeleton").string(), SampleFork()));
    FSSpec spec;
    // The leaf exists only as its side file.
    ASSERT_EQ(FSMakeFSSpec(0, dirID, ":only.skeleton", &spec), noErr);
    int16_t refNum = FSpOpenResFile(&spec, fsRdPerm);
    ASSERT_GT(refNum, 0);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(CurResFile(), refNum);
    UseResFile(refNum);
    EXPECT_EQ(ResError(), noErr);

    Handle header = GetResource(FourCC("Hedr"), 1000);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(GetHandleSize(header), 6);
    EXPECT_EQ(std::string(*header, 6), "header");
    // A second request gives a separate copy, so releasing the first handle must leave this one
    // readable.
    Handle again = GetResource(FourCC("Hedr"), 1000);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, header);
    ReleaseResource(header);
    EXPECT_EQ(std::string(*again, 6), "header");
    ReleaseResource(again);

    EXPECT_EQ(GetResource(FourCC("Hedr"), 1001), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_EQ(GetResource(FourCC("Nope"), 1000), nullptr);
    // A resource of length zero is found: the handle is valid with size 0, unlike the null
    // returned for a missing one.
    Handle empty = GetResource(FourCC("Empt"), -5);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetHandleSize(empty), 0);
    ReleaseResource(empty);

    EXPECT_EQ(Count1Resources(FourCC("KeyF")), 3);
    EXPECT_EQ(Count1Resources(FourCC("Nope")), 0);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(Count1Types(), 4);
    // Types come back in ascending order of their codes, although Empt was added last.
    const char* typesInOrder[] = {"Empt", "Hedr", "KeyF", "STR#"};
    for (int i = 1; i <= 4; i++) {
        // Starting from 1 makes a written 0 visible, which is how an index past the last type is
        // reported below.
        ResType type = 1;
        Get1IndType(&type, int16_t(i));
        // FourCC needs a reference to a five-char array, but the table holds plain pointers. The
        // cast restores the array type and is valid because each literal is four characters plus
        // its terminator.
        EXPECT_EQ(type, FourCC(*reinterpret_cast<const char(*)[5]>(typesInOrder[i - 1]))) << i;
    }
    ResType none = 1;
    Get1IndType(&none, 5);
    EXPECT_EQ(none, 0u);

    // Indexed in ascending ID order, whatever the order in the file.
    std::vector<std::string> infos;
    std::vector<Handle> keyframes;
    for (int16_t i = 1; i <= 3; i++) {
        Handle h = Get1IndResource(FourCC("KeyF"), i);
        ASSERT_NE(h, nullptr);
        infos.push_back(Info(h) + "=" + std::string(*h, size_t(GetHandleSize(h))));
        keyframes.push_back(h);
    }
    EXPECT_EQ(infos, (std::vector<std::string>{"1000:first=zero", "1001:=one", "1002:=two"}));
    // Index 2 is ID 1001, the one added with attribute 0x20. The attribute is read through the
    // link that the block header keeps to its resource.
    EXPECT_EQ(Kestrix::Memory::BlockFromHandle(keyframes[1])->resourceLink->attributes, 0x20);
    EXPECT_EQ(Get1IndResource(FourCC("KeyF"), 4), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_EQ(Get1IndResource(FourCC("KeyF"), 0), nullptr);
    // A type absent from the file throws here, whereas a bad index into an existing type returns
    // null.
    EXPECT_THROW(Get1IndResource(FourCC("Nope"), 1), std::out_of_range);

    // Detaching cuts the link to the resource but keeps the data, so the handle is still released
    // with the others at the end. A second detach finds no link and reports resNotFound.
    DetachResource(keyframes[2]);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(Info(keyframes[2]), "none");
    DetachResource(keyframes[2]);
    EXPECT_EQ(ResError(), resNotFound);

    char text[256];
    struct {
        int16_t index;
        const char* expected;
    } strings[] = {{1, "alpha"}, {2, ""}, {3, "gamma"}, {4, ""}, {0, ""}, {-1, ""}};
    for (const auto& c : strings) {
        // The "junk" text separates a buffer that was set to empty from one that was left alone;
        // list 128 has indexes 1 to 3, and the others must clear it.
        std::strcpy(text, "junk");
        GetIndString(text, 128, c.index);
        EXPECT_STREQ(text, c.expected) << c.index;
    }
    std::strcpy(text, "junk");
    GetIndString(text, 129, 1);
    EXPECT_STREQ(text, "");

    // After closing, handles keep their data but no longer point into the file.
    CloseResFile(refNum);
    EXPECT_EQ(Info(keyframes[0]), "none");
    EXPECT_EQ(std::string(*keyframes[0], 4), "zero");
    // Handles outlive their file, so they still have to be released after the close, the detached
    // one included.
    for (Handle h : keyframes) ReleaseResource(h);
    EXPECT_EQ(Kestrix::Memory::GetLiveBlockCount(), blocks);
    EXPECT_EQ(GetResource(FourCC("Hedr"), 1000), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_EQ(CurResFile(), -1);
}

// Both files hold a "Shar" resource with ID 1, so the text returned tells which file answered;
// OnlA and OnlB exist in one file each.
TEST_F(ResourceManager, ChainSearchesFromTheCurrentFileBack) {
    fw::ResourceForkWriter a, b;
    a.add("Shar", 1, Text("from A")).add("OnlA", 1, Text("a"));
    b.add("Shar", 1, Text("from B")).add("OnlB", 1, Text("b"));
    int16_t refA = OpenFork("a.ter", a.build());
    int16_t refB = OpenFork("b.ter", b.build());
    ASSERT_GT(refA, 0);
    ASSERT_GT(refB, refA);
    EXPECT_EQ(CurResFile(), refB);

    // The data is copied into a string before the handle is released. A miss gives "-", and the
    // release then receives a null handle.
    auto fetch = [](const char (&type)[5]) {
        Handle h = GetResource(FourCC(type), 1);
        std::string s = h ? std::string(*h, size_t(GetHandleSize(h))) : "-";
        ReleaseResource(h);
        return s;
    };
    EXPECT_EQ(fetch("Shar"), "from B");
    EXPECT_EQ(fetch("OnlA"), "a");
    EXPECT_EQ(fetch("OnlB"), "b");

    // With A current, the search does not reach B, which was opened later, even though B is still
    // open.
    UseResFile(refA);
    EXPECT_EQ(fetch("Shar"), "from A");
    EXPECT_EQ(fetch("OnlB"), "-");
    EXPECT_EQ(Count1Resources(FourCC("OnlB")), 0);

    // A data fork is open but not in the chain: only reported.
    FSSpec plain = Spec("plain.bin");
    int16_t dataRef;
    ASSERT_EQ(FSpOpenDF(&plain, fsRdPerm, &dataRef), noErr);
    UseResFile(dataRef);
    EXPECT_EQ(ResError(), rfNumErr);
    // A refused switch leaves the previous current file in place.
    EXPECT_EQ(CurResFile(), refA);
    FSClose(dataRef);

    // B is made current again so that closing it shows the fallback to A.
    UseResFile(refB);
    CloseResFile(refB);
    EXPECT_EQ(CurResFile(), refA);
    EXPECT_EQ(fetch("Shar"), "from A");

    // These numbers throw, unlike the open data fork above, which only sets rfNumErr. Both
    // functions share one signature, so a table of function pointers can drive them.
    struct {
        void (*call)(int16_t);
        int16_t refNum;
        const char* text;
    } misuse[] = {
        {UseResFile, 0, "UseResFile: Using the System file's resource fork is not implemented."},
        {UseResFile, -2, "UseResFile: Illegal refNum"},
        {CloseResFile, 0, "CloseResFile: Closing the System file's resource fork is not implemented."},
        {CloseResFile, -2, "CloseResFile: Illegal refNum"},
    };
    for (const auto& m : misuse) {
        try {
            m.call(m.refNum);
            ADD_FAILURE() << m.text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), m.text);
        }
    }
    EXPECT_THROW(UseResFile(refB), std::exception);  // closed: no longer allocated
    CloseResFile(refA);
    EXPECT_EQ(CurResFile(), -1);
}

TEST_F(ResourceManager, OpenFailuresAreResultCodes) {
    FSSpec plain = Spec("plain.bin");
    EXPECT_EQ(FSpOpenResFile(&plain, fsRdPerm), -1);
    EXPECT_EQ(ResError(), fnfErr);
    // The fork now exists, so the next refusal comes from the write permission and not from a
    // missing file.
    ASSERT_TRUE(fw::WriteResourceFile((folder / "plain.bin").string(), SampleFork()));
    EXPECT_EQ(FSpOpenResFile(&plain, fsRdWrPerm), -1);
    EXPECT_EQ(ResError(), unimpErr);

    // Entry 2 found after the Finder-info entry or before it.
    int16_t first = OpenWithSideFile("order1", fw::AppleDouble(SampleFork(), true));
    int16_t second = OpenWithSideFile("order2", fw::AppleDouble(SampleFork(), false));
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    // Counts the current file alone: 3 and not 6, though both files hold the same fork.
    EXPECT_EQ(Count1Resources(FourCC("KeyF")), 3);
    CloseResFile(second);
    CloseResFile(first);
}

TEST_F(ResourceManager, MalformedForksAreRefusedAndLeaveNothingOpen) {
    fw::ResourceForkWriter w;
    w.add("TEST", 128, Text("payload"), "nm");
    const std::vector<uint8_t> good = w.build();
    const uint32_t map = fw::ResourceForkWriter::mapOffset(good);
    const uint32_t typeEntry = map + 30;
    // Skips the 28 bytes before the type count, the 2-byte count and one 8-byte type entry. This
    // holds only because the fork has a single type, so its reference list follows directly.
    const uint32_t refEntry = map + 28 + 2 + 8;

    struct Case {
        const char* what;
        std::vector<uint8_t> sideFile;
        const char* message;
    };
    // Edits a copy of the fork and then wraps it, so the AppleDouble layer stays valid and the
    // fork parser meets the damage.
    auto forged = [&](auto edit) {
        std::vector<uint8_t> fork = good;
        edit(fork);
        return fw::AppleDouble(fork);
    };
    // Edits the wrapped bytes instead, for damage to the AppleDouble header or a cut-off file. The
    // entry for the fork is the second descriptor, at byte 38, with its offset at 42.
    auto forgedSide = [&](auto edit) {
        std::vector<uint8_t> side = fw::AppleDouble(good);
        edit(side);
        return side;
    };
    const size_t forkAt = 26 + 24 + 32;  // two entry descriptors and the Finder info
    // Each edit breaks one field. The fork ends with the name "nm", so size - 3 is its length
    // byte; offset 256 holds the length of the only resource. A count of 900 descriptors needs
    // 10800 bytes, more than this small file has, and changing ID 2 to 3 keeps the search going
    // until the data runs out.
    std::vector<Case> cases = {
        {"bad magic", forgedSide([](auto& s) { PutBE32(s, 0, 0x00051600); }), "No ADF magic"},
        {"AppleSingle version", forgedSide([](auto& s) { PutBE32(s, 4, 0x00010000); }), "No ADF magic"},
        {"no entry 2", forgedSide([](auto& s) { PutBE32(s, 38, 3); }), "Didn't find entry ID=2 in ADF"},
        {"entry past the file", forgedSide([](auto& s) { PutBE32(s, 42, uint32_t(s.size() + 1)); }),
         "ADF entry offset past end of file"},
        {"entry count runs off", forgedSide([](auto& s) { PutBE16(s, 24, 900); PutBE32(s, 38, 3); }),
         "Read past end of stream!"},
        {"empty side file", {}, "Read past end of stream!"},
        {"data offset 257", forged([](auto& f) { PutBE32(f, 0, 257); }), "FSpOpenResFile: Unexpected data offset"},
        {"truncated fork", forgedSide([&](auto& s) { s.resize(forkAt + map + 10); }),
         "FSpOpenResFile: Map outside the fork"},
        {"map offset forged", forged([](auto& f) { PutBE32(f, 4, 0x7FFFFFF0); }), "FSpOpenResFile: Map outside the fork"},
        {"type count forged", forged([&](auto& f) { PutBE16(f, map + 28, 0x2000); }),
         "FSpOpenResFile: Type count beyond the map"},
        {"reference count forged", forged([&](auto& f) { PutBE16(f, typeEntry + 4, 0x2000); }),
         "FSpOpenResFile: Reference list beyond the map"},
        {"reference list offset forged", forged([&](auto& f) { PutBE16(f, typeEntry + 6, 0xFFF0); }),
         "FSpOpenResFile: Reference list beyond the map"},
        {"name offset forged", forged([&](auto& f) { PutBE16(f, refEntry + 2, 0x4000); }),
         "FSpOpenResFile: Resource name beyond the map"},
        {"name length forged", forged([&](auto& f) { f[f.size() - 3] = 200; }),
         "FSpOpenResFile: Resource name beyond the map"},
        {"data offset forged", forged([&](auto& f) { f[refEntry + 5] = 0x70; }),
         "FSpOpenResFile: Resource data beyond the fork"},
        {"data length forged", forged([](auto& f) { PutBE32(f, 256, 0x00FFFFFF); }),
         "FSpOpenResFile: Resource data beyond the fork"},
        {"compressed", forged([&](auto& f) { f[refEntry + 4] = 0x01; }),
         "FSpOpenResFile: Compressed resources not supported yet"},
    };

    // Taken before the failures as the reference: a failed open that kept its file would shift the
    // number seen afterwards.
    const int16_t next = NextRefNum();
    int n = 0;
    for (const Case& c : cases) {
        // A separate name per case keeps one case's side file from serving another.
        std::string name = "bad" + std::to_string(n++);
        try {
            OpenWithSideFile(name, c.sideFile);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << " opened";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
        EXPECT_EQ(CurResFile(), -1) << c.what;
        EXPECT_EQ(NextRefNum(), next) << c.what;
    }

    // The untouched fork opens, so the cases above fail only by their forgery.
    int16_t refNum = OpenFork("good", good);
    ASSERT_GT(refNum, 0);
    char name[256];
    Handle h = GetResource(FourCC("TEST"), 128);
    // Null is accepted for the outputs that are not wanted, here the ID and the type.
    GetResInfo(h, nullptr, nullptr, name);
    EXPECT_STREQ(name, "nm");
    EXPECT_EQ(std::string(*h, 7), "payload");
    ReleaseResource(h);
    CloseResFile(refNum);
}

TEST_F(ResourceManager, AForkWithNoResourcesOpensEmpty) {
    // A fork without types is a valid file: it opens, becomes current and answers counts with 0
    // and noErr, while a lookup still reports resNotFound.
    const std::vector<uint8_t> empty = fw::ResourceForkWriter().build();
    const int16_t refNum = OpenFork("empty.ter", empty);
    ASSERT_GT(refNum, 0);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(CurResFile(), refNum);
    EXPECT_EQ(Count1Types(), 0);
    ResType type = 1;
    Get1IndType(&type, 1);
    EXPECT_EQ(type, 0u);
    EXPECT_EQ(Count1Resources(FourCC("Hedr")), 0);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(GetResource(FourCC("Hedr"), 1000), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    char text[256] = "junk";
    GetIndString(text, 128, 1);
    EXPECT_STREQ(text, "");
    CloseResFile(refNum);
    EXPECT_EQ(CurResFile(), -1);
}

TEST_F(ResourceManager, StringListsNeverReadPastTheirResource) {
    // Count says 3, but the third string's length runs off the end.
    std::vector<uint8_t> list = {0, 3, 2, 'h', 'i', 0, 9, 'a', 'b'};
    fw::ResourceForkWriter w;
    w.add("STR#", 1, list);
    // One byte is too short even for the two-byte string count.
    w.add("STR#", 2, std::vector<uint8_t>{0});
    int16_t refNum = OpenFork("strings", w.build());
    ASSERT_GT(refNum, 0);
    char text[256];
    GetIndString(text, 1, 1);
    EXPECT_STREQ(text, "hi");
    // The second string really is empty. The buffer still holds "hi" from the call before, so the
    // write is visible.
    GetIndString(text, 1, 2);
    EXPECT_STREQ(text, "");
    std::strcpy(text, "junk");
    // The third string claims 9 bytes where 2 remain, and the result is empty text, not a
    // shortened "ab".
    GetIndString(text, 1, 3);
    EXPECT_STREQ(text, "");
    std::strcpy(text, "junk");
    GetIndString(text, 2, 1);
    EXPECT_STREQ(text, "");
    CloseResFile(refNum);
}
