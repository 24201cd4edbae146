#include <cstdlib>
#include <cstdio>

#include "datagen/datagen.h"
#include "writers/bytes.h"

namespace datagen {

void WriteSkeletons(const std::string& root) {
    // The game accepts a Data folder only when this file exists in it.
    fw::Bytes marker;
    marker.fourcc("QV3D");
    if (!fw::WriteFile(DataPath(root, ":Skeletons:Grasshopper.qv3d"), marker.data)) {
        std::fprintf(stderr, "datagen: cannot write the skeletons\n");
        std::exit(1);
    }
}

}  // namespace datagen
