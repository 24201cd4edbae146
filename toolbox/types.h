// The classic Toolbox value types the game sees.
#pragma once
#include <cstdint>

typedef int16_t OSErr;
typedef int32_t OSStatus;
typedef uint32_t FourCharCode;
typedef FourCharCode OSType;
typedef FourCharCode ResType;
typedef char* Ptr;
typedef Ptr* Handle;
typedef unsigned char Str255[256];
typedef unsigned char Str63[64];
typedef unsigned char Str32[33];
typedef unsigned char* StringPtr;
typedef const unsigned char* ConstStr255Param;
typedef int16_t SInt16;
typedef uint16_t UInt16;
typedef int32_t SInt32;
typedef uint32_t UInt32;
typedef int64_t SInt64;
typedef uint64_t UInt64;
typedef uint8_t UInt8;
typedef int8_t SInt8;
typedef uint8_t Byte;
typedef uint8_t Boolean;
typedef int32_t Fixed;

// A 64-bit unsigned value as two 32-bit words, low word first.
struct UnsignedWide {
    uint32_t lo;
    uint32_t hi;
};

// Names a file: volume, parent directory ID and UTF-8 name.
struct FSSpec {
    int16_t vRefNum;
    int32_t parID;
    char cName[256];
};

enum : OSErr { noErr = 0 };

// A four-character code with its first character in the high byte.
constexpr FourCharCode FourCC(const char (&s)[5]) {
    return (FourCharCode(uint8_t(s[0])) << 24) | (FourCharCode(uint8_t(s[1])) << 16) |
           (FourCharCode(uint8_t(s[2])) << 8) | FourCharCode(uint8_t(s[3]));
}
