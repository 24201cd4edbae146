#include <cstdio>
#include <string>

#include "datagen/datagen.h"

namespace datagen {

std::string DataPath(const std::string& root, const std::string& colonPath) {
    std::string out = root;
    for (char c : colonPath) out += (c == ':') ? '/' : c;
    return out;
}

}  // namespace datagen

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: datagen <output Data folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    datagen::WriteSkeletons(root);
    datagen::WriteSystem(root);
    return 0;
}
