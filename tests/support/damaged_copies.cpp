#include "support/damaged_copies.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>

namespace fs = std::filesystem;

std::vector<fs::path> DamagedCopies(const fs::path& file) {
    std::vector<fs::path> copies;
    const std::string prefix = file.filename().string() + ".damaged-";
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) == 0) copies.push_back(it->path());
    }
    // "-2" comes after the plain name and before "-10".
    std::sort(copies.begin(), copies.end(), [](const fs::path& a, const fs::path& b) {
        const std::string x = a.filename().string(), y = b.filename().string();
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
    if (n > 1) copy += "-" + std::to_string(n);
    return copy;
}

std::string WithFolderReadOnly(const fs::path& folder, const std::function<std::string()>& body) {
    const fs::perms before = fs::status(folder).permissions();
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::string result;
    if (geteuid() != 0) {
        result = body();
    } else {
        const fs::path temp = fs::temp_directory_path();
        for (fs::path p = folder.parent_path(); p.string().size() > temp.string().size(); p = p.parent_path()) {
            fs::permissions(p, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
        }
        fs::permissions(folder, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
        const pid_t child = fork();
        if (child < 0) throw std::runtime_error("fork failed");
        if (child == 0) {
            close(pipeEnds[0]);
            std::string text = "could not give up root";
            if (setgid(65534) == 0 && setuid(65534) == 0) text = body();
            const ssize_t written = write(pipeEnds[1], text.data(), text.size());
            _exit(written == ssize_t(text.size()) ? 0 : 1);
        }
        close(pipeEnds[1]);
        char buffer[4096];
        for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;) result.append(buffer, size_t(got));
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
    }
    fs::permissions(folder, before);
    return result;
}
