// The 80-bit IEEE extended numbers of sound files (big-endian, 10 bytes).
#pragma once

double ConvertFromIeeeExtended(const unsigned char bytes[10]);
void ConvertToIeeeExtended(double value, unsigned char bytes[10]);
