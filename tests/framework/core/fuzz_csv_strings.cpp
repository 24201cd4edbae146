// Hostile strings files: the field parser must stay inside the text, and
// every field it returns must lie in it and be terminated there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/core/localized_strings.h"
#include "support/fatal_capture.h"
#include "support/fuzz_refusal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    const char* end = text.data() + text.size();
    FatalAlertCapture capture;
    // "unexpected token in CSV file" is the expected answer to some inputs.
    RunUnlessRefused([&] {
        char* cursor = text.data();
        while (cursor) {
            bool endOfRow = false;
            char* field = CSVIterator(&cursor, &endOfRow);
            if (field && (field < text.data() || field + std::strlen(field) >= end)) std::abort();
            if (cursor && (cursor < text.data() || cursor >= end)) std::abort();
        }
    });
    return 0;
}
