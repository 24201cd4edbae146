// The result codes the Toolbox layer returns.
#pragma once
#include "toolbox/types.h"

constexpr OSErr unimpErr = -4;
constexpr OSErr nsvErr = -35;
constexpr OSErr ioErr = -36;
constexpr OSErr bdNamErr = -37;
constexpr OSErr fnOpnErr = -38;
constexpr OSErr eofErr = -39;
constexpr OSErr posErr = -40;
constexpr OSErr tmfoErr = -42;
constexpr OSErr fnfErr = -43;
constexpr OSErr dupFNErr = -48;
constexpr OSErr paramErr = -50;
constexpr OSErr rfNumErr = -51;
constexpr OSErr wrPermErr = -61;
constexpr OSErr memFullErr = -108;
constexpr OSErr resNotFound = -192;
// There is something of that name, but not a file that can be read as one
// (a folder, a FIFO, a device).
constexpr OSErr notAFileErr = -1302;
// The file is held back: it must not be written over in this run.
constexpr OSErr fLckdErr = -45;
