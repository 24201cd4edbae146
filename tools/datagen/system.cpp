#include <cstdlib>
#include <cstdio>

#include "datagen/datagen.h"
#include "writers/bytes.h"

namespace datagen {

void WriteSystem(const std::string& root) {
    // SDL reads this as a mapping database; comment lines are valid entries.
    const char* controllerDb =
        "# Placeholder game-controller mappings for the generated data set.\n"
        "# Controllers SDL knows already need no entry here.\n";
    if (!fw::WriteFile(DataPath(root, ":System:gamecontrollerdb.txt"), controllerDb)) {
        std::fprintf(stderr, "datagen: cannot write the System folder\n");
        std::exit(1);
    }
}

}  // namespace datagen
