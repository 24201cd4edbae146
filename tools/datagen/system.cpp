/*
 * Writes the two text files of the :System: folder under the given root: the strings, formatted
 * from StringRows(), and a controller database holding the single mapping built here.
 */
#include "datagen/datagen.h"
#include "datagen/tables.h"
#include "writers/controller_db.h"
#include "writers/strings_csv.h"

namespace datagen {

namespace {

// One generic pad; controllers SDL already knows need no line here.
std::vector<fw::ControllerMapping> ControllerMappings() {
    // In SDL's notation b is a button, a an axis and h0.N a direction of hat 0, with up 1, right
    // 2, down 4 and left 8. The triggers are axes 2 and 5, so the right stick has 3 and 4.
    return {{"0300000042726d740000000001000000",
             "Placeholder Pad",
             {{"a", "b0"},        {"b", "b1"},          {"x", "b2"},          {"y", "b3"},
              {"back", "b6"},     {"guide", "b8"},      {"start", "b7"},      {"leftstick", "b9"},
              {"rightstick", "b10"}, {"leftshoulder", "b4"}, {"rightshoulder", "b5"}, {"dpup", "h0.1"},
              {"dpdown", "h0.4"}, {"dpleft", "h0.8"},   {"dpright", "h0.2"},  {"leftx", "a0"},
              {"lefty", "a1"},    {"rightx", "a3"},     {"righty", "a4"},     {"lefttrigger", "a2"},
              {"righttrigger", "a5"}, {"platform", "Linux"}}}};
}

}  // namespace

void WriteSystem(const std::string& root) {
    WriteDataFile(root, ":System:strings.csv", fw::StringsCsv(StringRows()));
    WriteDataFile(root, ":System:gamecontrollerdb.txt",
                  fw::ControllerDb("Game-controller mappings of the placeholder data set.", ControllerMappings()));
}

}  // namespace datagen
