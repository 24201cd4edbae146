// Byte-swapping of records described by a format string: '<' or '>' first,
// then field codes (? B b c x: 1 byte; H h: 2; I L f i l: 4; Q d q: 8), each
// optionally preceded by a repeat count. White space is ignored.
#pragma once
#include <cstddef>

// Returns the record size; a '>' format reverses every multi-byte field in
// place. A null record only computes the size.
size_t ByteswapStruct(const char* format, void* record);
// Checks that the format describes records of recordSize before touching any.
size_t ByteswapStructs(const char* format, size_t recordSize, size_t count, void* records);
size_t ByteswapInts(size_t width, size_t count, void* data);
