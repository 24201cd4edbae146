// Two-dimensional tables in one block: a row-pointer table followed by the
// rows, so [row][col] indexing works and one SafeDisposePtr frees it all.
#pragma once
#include <cstdint>

#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"

template <typename T>
T** Alloc_2d_array(int32_t rows, int32_t cols) {
    // Sizes come from data files: refuse anything that does not fit a block.
    const int64_t header = int64_t(rows) * int64_t(sizeof(T*));
    const int64_t cells = int64_t(rows) * int64_t(cols) * int64_t(sizeof(T));
    const int64_t pad = int64_t(alignof(T) > alignof(T*) ? alignof(T) : 0);
    const bool fits = rows > 0 && cols > 0 && header + pad + cells <= INT32_MAX;
    GAME_ASSERT_MESSAGE(fits, "Alloc_2d_array failed!");
    char* block = static_cast<char*>(AllocPtrClear(int32_t(header + pad + cells)));
    T** rowTable = reinterpret_cast<T**>(block);
    int64_t offset = header;
    if (offset % int64_t(alignof(T))) offset += int64_t(alignof(T)) - offset % int64_t(alignof(T));
    T* first = reinterpret_cast<T*>(block + offset);
    for (int32_t r = 0; r < rows; r++) rowTable[r] = first + int64_t(r) * cols;
    return rowTable;
}

template <typename T>
void Free_2d_array(T**& array) {
    if (array) SafeDisposePtr(array);
    array = nullptr;
}
