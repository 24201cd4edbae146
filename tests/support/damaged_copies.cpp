/*
 * Supports tests about damaged files set aside under a new name and files that cannot be read. Two
 * functions deal with the copies: one lists those lying beside a file, the other builds the name
 * expected for today's n-th copy. The rest set up a read-only folder or an unreadable path and
 * turn what stands at a path into text, so that descriptions taken before and after a call can be
 * compared.
 */
#include "support/damaged_copies.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/ordinary_user.h"

namespace fs = std::filesystem;

std::vector<fs::path> DamagedCopies(const fs::path& file) {
    std::vector<fs::path> copies;
    const std::string prefix = file.filename().string() + ".damaged-";
    std::error_code ec;
    // Errors go to ec and end the loop, so a missing folder gives an empty list instead of an
    // exception.
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) == 0) copies.push_back(it->path());
    }
    // "-2" comes after the plain name and before "-10".
    std::sort(copies.begin(), copies.end(), [](const fs::path& a, const fs::path& b) {
        const std::string x = a.filename().string(), y = b.filename().string();
        // Length decides before text, so a numbered copy from an earlier day also sorts after a
        // later day's plain copy.
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    return copies;
}

std::string DamagedCopyName(const std::string& name, int n) {
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof(date), "%Y-%m-%d", &local);
    std::string copy = name + ".damaged-" + date;
    // The first copy has no number: n = 1 ends at the date, n = 3 adds "-3".
    if (n > 1) copy += "-" + std::to_string(n);
    return copy;
}

std::string WithFolderReadOnly(const fs::path& folder, const std::function<std::string()>& body) {
    const fs::perms before = fs::status(folder).permissions();
    // Only the write bits go, so the folder can still be listed and entered as before.
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string result = AsOrdinaryUser(folder, false, body);
    fs::permissions(folder, before);
    return result;
}

namespace {

void MakeWithoutPermission(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the permissions are dropped.
    std::ofstream(file, std::ios::binary) << bytes;
    fs::permissions(file, fs::perms::none);
}

void MakeFolder(const fs::path& file, const std::string&) {
    fs::create_directory(file);
}

void MakeFifo(const fs::path& file, const std::string&) {
    if (mkfifo(file.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
}

}  // namespace

const UnreadableFile kUnreadableFiles[3] = {
    {"no permission", "permission denied", MakeWithoutPermission},
    {"a folder", "it is a folder, not a file", MakeFolder},
    {"a FIFO", "it is not a regular file", MakeFifo},
};

std::string DescribeHostFile(const fs::path& path) {
    std::error_code ec;
    // Does not follow links, so a symbolic link is described as "other", whatever it points to.
    const fs::file_status status = fs::symlink_status(path, ec);
    char mode[8];
    std::snprintf(mode, sizeof(mode), "%04o", unsigned(status.permissions() & fs::perms::mask));
    switch (status.type()) {
        case fs::file_type::not_found: return "nothing";
        case fs::file_type::directory: return std::string("folder ") + mode;
        // Returns before the open below, which would block on a FIFO without a writer.
        case fs::file_type::fifo: return std::string("FIFO ") + mode;
        case fs::file_type::regular: break;
        default: return std::string("other ") + mode;
    }
    const fs::perms before = status.permissions();
    // Lets the owner read a file of mode 0000. The text already holds the original mode, which is
    // put back after reading.
    fs::permissions(path, fs::perms::owner_read, fs::perm_options::add, ec);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::permissions(path, before, ec);
    return std::string("file ") + mode + " " + bytes;
}

std::string PutUnreadableFile(const fs::path& file, const UnreadableFile& form, const std::string& bytes) {
    // Empties the whole parent folder, so the file needs a folder of its own.
    fs::remove_all(file.parent_path());
    fs::create_directories(file.parent_path());
    form.make(file, bytes);
    return DescribeHostFile(file);
}
