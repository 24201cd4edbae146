// The MACE 3:1 step tables (the index tables are small and live in mace.cpp).
#pragma once
#include <cstdint>

namespace Kestrix::Sound::MaceTables {
extern const int16_t kStep4[128][4];
extern const int16_t kStep2[128][2];
}  // namespace Kestrix::Sound::MaceTables
