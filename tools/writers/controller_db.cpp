/*
 * Builds the whole database as one string: an optional comment line, then one line per mapping in
 * the order given, each field closed by a comma. A mapping is checked while its line is built, and
 * a bad one throws, so the caller gets the full text or none.
 */
#include "writers/controller_db.h"

#include <cctype>
#include <stdexcept>

namespace fw {

namespace {

// A comma would split the field in two, and a line break would end the controller's line early.
void CheckText(const std::string& s) {
    if (s.find_first_of(",\r\n") != std::string::npos)
        throw std::invalid_argument("ControllerDb: a comma or line break inside a field");
}

}  // namespace

std::string ControllerDb(const std::string& comment, const std::vector<ControllerMapping>& mappings) {
    std::string out;
    if (!comment.empty()) out += "# " + comment + "\n";
    for (const ControllerMapping& m : mappings) {
        if (m.guid.size() != 32) throw std::invalid_argument("ControllerDb: a GUID has 32 hex digits");
        for (char c : m.guid)
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                throw std::invalid_argument("ControllerDb: a GUID has 32 hex digits");
        CheckText(m.name);
        out += m.guid + "," + m.name + ",";
        for (const auto& [target, source] : m.bindings) {
            CheckText(target);
            CheckText(source);
            out += target + ":" + source + ",";
        }
        out += "\n";
    }
    return out;
}

}  // namespace fw
