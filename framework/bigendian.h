// Readers of big-endian values already in memory, and in-place swappers.
#pragma once
#include <cstdint>

float ByteSwapFloat(const void* p);
int32_t ByteSwapInt32(const void* p);
uint32_t ByteSwapUInt32(const void* p);
int16_t ByteSwapInt16(const void* p);
uint16_t ByteSwapUInt16(const void* p);
int64_t ByteSwapInt64(const void* p);
void ByteSwapPair32(void* p);
void ByteSwapPoint3D(void* p);
void ByteSwapVector3D(void* p);
