// Readers of big-endian values from open files and from memory, and in-place
// swappers. The file readers stop the program on any read error.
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

float FSReadBEFloat(int16_t refNum);
int32_t FSReadBELong(int16_t refNum);
uint32_t FSReadBEULong(int16_t refNum);
int16_t FSReadBEShort(int16_t refNum);
uint16_t FSReadBEUShort(int16_t refNum);
uint8_t FSReadByte(int16_t refNum);
