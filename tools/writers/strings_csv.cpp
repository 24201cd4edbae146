/*
 * Joins rows of cells into comma-separated text, checking each cell as it is added; a failure
 * throws, so no partial table is returned.
 */
#include "writers/strings_csv.h"

#include <stdexcept>

namespace fw {

std::string StringsCsv(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (const auto& row : rows) {
        bool anyText = false;
        for (size_t c = 0; c < row.size(); c++) {
            const std::string& field = row[c];
            if (field.find('"') != std::string::npos)
                throw std::invalid_argument("StringsCsv: a field cannot hold a double quote");
            if (!field.empty()) anyText = true;
            if (c) out += ',';
            // Empty cells pass through unquoted but keep their comma, so later columns stay in
            // place: "a", "", "b,c" becomes a,,"b,c".
            if (field.find_first_of(",\r\n") != std::string::npos) {
                out += '"';
                out += field;
                out += '"';
            } else {
                out += field;
            }
        }
        if (!anyText) throw std::invalid_argument("StringsCsv: a row without text would be skipped");
        out += '\n';
    }
    return out;
}

}  // namespace fw
