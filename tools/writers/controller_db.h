// The game-controller mapping database that SDL reads: one line per
// controller, "GUID,name,binding,binding,...," with bindings "target:source".
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace fw {

struct ControllerMapping {
    std::string guid;  // 32 hexadecimal digits
    std::string name;
    std::vector<std::pair<std::string, std::string>> bindings;  // ("a", "b0"), ("platform", "Linux")
};

// Throws std::invalid_argument for a GUID that is not 32 hex digits or a name
// or binding holding a comma or a line break.
std::string ControllerDb(const std::string& comment, const std::vector<ControllerMapping>& mappings);

}  // namespace fw
