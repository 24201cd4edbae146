// The localised strings table: one row per string id (from 1), one column per
// language, comma separated, LF line ends. Fields holding a comma or a line
// break are quoted; a double quote cannot be stored in a field.
#pragma once
#include <string>
#include <vector>

namespace fw {

// Throws std::invalid_argument for a field holding a double quote, or a row
// whose cells are all empty (the reader would skip it and shift every id).
std::string StringsCsv(const std::vector<std::vector<std::string>>& rows);

}  // namespace fw
