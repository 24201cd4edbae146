/*
 * Checks the Toolbox memory calls through their effects on the block header and the two global
 * counters. Handles and pointers are allocated, inspected through BlockFromHandle or the size
 * calls, then disposed. Counter checks are relative to a reading taken at the start of the test,
 * so blocks already live do not matter. Misuse is checked by the exact text of the exception, and
 * PtrToHand by its result codes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "toolbox/memory.h"
#include "toolbox/toolbox.h"

using Kestrix::Memory::BlockHeader;
using Kestrix::Memory::GetAllocatedByteCount;
using Kestrix::Memory::GetLiveBlockCount;

namespace {

// Only std::runtime_error is turned into text; other exceptions escape and fail the test. The
// void* argument lets lambdas without captures convert to the plain function pointer.
std::string ThrownText(void (*fn)(void*), void* arg) {
    try {
        fn(arg);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(Memory, CountersFollowEveryAllocationAndRelease) {
    const uint32_t bytes = GetAllocatedByteCount();
    const uint32_t blocks = GetLiveBlockCount();

    Handle h = NewHandle(100);
    // The byte counter includes the header, so a 100-byte handle adds 100 + sizeof(BlockHeader),
    // while GetHandleSize reports just the 100.
    EXPECT_EQ(GetAllocatedByteCount(), bytes + 100 + sizeof(BlockHeader));
    EXPECT_EQ(GetLiveBlockCount(), blocks + 1);
    EXPECT_EQ(GetHandleSize(h), 100);
    Ptr p = NewPtrClear(7);
    EXPECT_EQ(GetPtrSize(p), 7);
    EXPECT_EQ(GetLiveBlockCount(), blocks + 2);

    DisposeHandle(h);
    DisposePtr(p);
    EXPECT_EQ(GetAllocatedByteCount(), bytes);
    EXPECT_EQ(GetLiveBlockCount(), blocks);
}

TEST(Memory, HandlesKeepTheirDataAddressAndHeader) {
    Handle h = NewHandleClear(64);
    Ptr data = *h;
    for (int i = 0; i < 64; i++) EXPECT_EQ(data[i], 0);
    // Filling all 64 bytes first means the header checks below would notice a payload that
    // overlapped its header.
    std::memset(data, 0xAB, 64);
    EXPECT_EQ(*h, data);
    BlockHeader* header = Kestrix::Memory::BlockFromHandle(h);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->magic, Kestrix::Memory::kBlockLive);
    EXPECT_EQ(header->size, 64);
    // A handle is the address of the header's own masterPointer field, so dereferencing it reads
    // the data address out of the header.
    EXPECT_EQ(&header->masterPointer, h);
    EXPECT_EQ(header->resourceLink, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % 16, 0u);
    DisposeHandle(h);

    // A zero-size request still yields a handle that has to be disposed.
    Handle empty = NewHandle(0);
    EXPECT_EQ(GetHandleSize(empty), 0);
    DisposeHandle(empty);

    Ptr clearPtr = NewPtrClear(33);
    for (int i = 0; i < 33; i++) EXPECT_EQ(clearPtr[i], 0);
    DisposePtr(clearPtr);
}

TEST(Memory, NullHandlesAndPointersAreIgnored) {
    const uint32_t blocks = GetLiveBlockCount();
    DisposeHandle(nullptr);
    DisposePtr(nullptr);
    Ptr nothing = nullptr;
    DisposeHandle(&nothing);  // a master pointer that is null
    EXPECT_EQ(GetHandleSize(nullptr), 0);
    EXPECT_EQ(Kestrix::Memory::BlockFromHandle(nullptr), nullptr);
    EXPECT_EQ(GetLiveBlockCount(), blocks);
}

TEST(Memory, SecondDisposeIsCaughtWithoutTouchingFreedMemory) {
    // Run under AddressSanitizer too: the check must not read the freed block.
    Handle h = NewHandle(16);
    DisposeHandle(h);
    // h still holds the old address here; the double free must be recognised from that value
    // alone.
    EXPECT_EQ(ThrownText([](void* a) { DisposeHandle(static_cast<Handle>(a)); }, h), "ptr/handle double free?");
    EXPECT_EQ(ThrownText([](void* a) { GetHandleSize(static_cast<Handle>(a)); }, h), "ptr/handle double free?");

    Ptr p = NewPtr(16);
    DisposePtr(p);
    EXPECT_EQ(ThrownText([](void* a) { DisposePtr(static_cast<Ptr>(a)); }, p), "ptr/handle double free?");
}

TEST(Memory, ForeignAndOverwrittenBlocksAreCorrupted) {
    // The aligned array with an offset of 32 gives a pointer aligned like a real block, with 32
    // bytes of the array below it.
    alignas(16) char foreign[64] = {};
    EXPECT_EQ(ThrownText([](void* a) { DisposePtr(static_cast<char*>(a) + 32); }, foreign), "corrupted ptr/handle");

    Handle h = NewHandle(8);
    BlockHeader* header = Kestrix::Memory::BlockFromHandle(h);
    header->magic = 0x12345678;
    EXPECT_EQ(ThrownText([](void* a) { DisposeHandle(static_cast<Handle>(a)); }, h), "corrupted ptr/handle");
    // The refused dispose left the block allocated, so restoring the magic lets it be released
    // normally.
    header->magic = Kestrix::Memory::kBlockLive;
    DisposeHandle(h);
}

TEST(Memory, NegativeSizesAndMissingCallsThrow) {
    try {
        NewHandle(-1);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "trying to alloc negative size handle");
    }
    try {
        NewPtrClear(-5);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "trying to NewPtr negative size");
    }
    Handle h = NewHandle(4);
    EXPECT_THROW(SetHandleSize(h, 8), std::runtime_error);
    char a[4], b[4];
    EXPECT_THROW(BlockMoveData(a, b, 4), std::runtime_error);
    DisposeHandle(h);
}

TEST(Memory, PtrToHandResultCodes) {
    const char source[] = "abcdef";
    // The sentinel is compared and not dereferenced; finding it unchanged proves that a failed
    // call did not write its output.
    Handle sentinel = reinterpret_cast<Handle>(0x1);
    struct Case {
        const void* source;
        bool outGiven;
        int32_t size;
        OSErr expected;
    } cases[] = {
        {source, false, 3, paramErr},
        {nullptr, true, 1, paramErr},
        {source, true, -1, paramErr},
        {nullptr, true, 0, noErr},
        {source, true, 6, noErr},
    };
    for (const Case& c : cases) {
        Handle out = sentinel;
        OSErr err = PtrToHand(c.source, c.outGiven ? &out : nullptr, c.size);
        EXPECT_EQ(err, c.expected) << "size " << c.size;
        if (err != noErr) {
            EXPECT_EQ(out, sentinel);
            continue;
        }
        ASSERT_NE(out, sentinel);
        EXPECT_EQ(GetHandleSize(out), c.size);
        // The size 0 case has a null source and nothing to compare.
        if (c.size > 0) {
            EXPECT_EQ(std::memcmp(*out, source, size_t(c.size)), 0);
        }
        DisposeHandle(out);
    }
}

TEST(Memory, BlockMoveCopiesOverlappingRangesBothWays) {
    char forward[] = "0123456789";
    // Source and target share four bytes. A plain ascending copy would reread bytes it had just
    // written and give "0101010189".
    BlockMove(forward, forward + 2, 6);
    EXPECT_STREQ(forward, "0101234589");
    char backward[] = "0123456789";
    BlockMove(backward + 2, backward, 6);
    EXPECT_STREQ(backward, "2345676789");
    BlockMove(backward, forward, 0);
    EXPECT_STREQ(forward, "0101234589");
}
