/*
 * Command-line entry of the generator, with the file-writing helpers the other writers share.
 * Given a folder, main checks that it may write there, leaves its marker, then runs each writer in
 * turn; given --icon, it writes a single picture and touches no data folder. The helpers end the
 * program on a failed write, so callers have no result to check.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "datagen/datagen.h"
#include "writers/bytes.h"
#include "writers/resource_fork.h"

namespace datagen {

// The leading colon supplies the separator after the root: "out" and ":Sprites:a.tga" give
// "out/Sprites/a.tga". Without it the first name would be glued to the root.
std::string DataPath(const std::string& root, const std::string& colonPath) {
    std::string out = root;
    for (char c : colonPath) out += (c == ':') ? '/' : c;
    return out;
}

void WriteDataFile(const std::string& root, const std::string& colonPath, const std::vector<uint8_t>& bytes) {
    if (!fw::WriteFile(DataPath(root, colonPath), bytes)) {
        std::fprintf(stderr, "datagen: cannot write %s\n", colonPath.c_str());
        std::exit(1);
    }
}

void WriteDataFile(const std::string& root, const std::string& colonPath, const std::string& text) {
    WriteDataFile(root, colonPath, std::vector<uint8_t>(text.begin(), text.end()));
}

void WriteResourceFork(const std::string& root, const std::string& colonPath, const std::vector<uint8_t>& fork) {
    const std::string path = DataPath(root, colonPath);
    std::error_code ec;
    // The error code is not looked at here; a folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!fw::WriteResourceFile(path, fork)) {
        std::fprintf(stderr, "datagen: cannot write the resource fork of %s\n", colonPath.c_str());
        std::exit(1);
    }
}

}  // namespace datagen

namespace {

// The generator marks the folders it writes, so that a data folder someone put
// in its place is never overwritten.
constexpr const char* kOwnMarker = ".placeholder";

// Yes for a path that does not exist, a folder carrying the marker, or an empty one.
bool MayWriteInto(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::exists(root, ec)) return true;
    if (std::filesystem::exists(root / kOwnMarker, ec)) return true;
    return std::filesystem::is_empty(root, ec);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--icon") {
        const int size = std::atoi(argv[3]);
        // atoi gives 0 for text that is not a number, which the lower limit turns away.
        if (size < 16 || size > 1024 || !datagen::WriteIcon(argv[2], size)) {
            std::fprintf(stderr, "datagen: cannot write the icon %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: datagen <output Data folder> | datagen --icon <file.png> <size>\n");
        return 2;
    }
    const std::string root = argv[1];
    if (!MayWriteInto(root)) {
        std::printf("datagen: %s holds a data folder of its own; leaving it as it is\n", root.c_str());
        // Leaving a foreign folder alone counts as success, unlike the usage error's 2.
        return 0;
    }
    const auto started = std::chrono::steady_clock::now();
    // The marker goes first, so a folder left half written by a failed run is still recognised and
    // can be generated again.
    datagen::WriteDataFile(root, std::string(":") + kOwnMarker, std::string("Placeholder data set, generated.\n"));
    datagen::WriteSystem(root);
    datagen::WriteFont(root);
    datagen::WriteSprites(root);
    datagen::WriteModels(root);
    datagen::WriteSkeletons(root);
    datagen::WriteAudio(root);
    datagen::WriteTerrains(root);
    datagen::WriteTunnels(root);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::printf("datagen: wrote %s in %.2f s\n", root.c_str(), took.count());
    return 0;
}
