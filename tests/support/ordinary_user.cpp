/*
 * Runs a callback without root's rights and returns its text. As root, it opens the folders, forks
 * a child that changes user and runs the callback, and collects the text through a pipe.
 */
#include "support/ordinary_user.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

void GiveToNobody(const fs::path& folder) {
    // lchown changes a symbolic link itself, so a link's target outside the folder keeps its
    // owner.
    if (lchown(folder.c_str(), kNobody, kNobody) != 0) throw std::runtime_error("chown failed");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) throw std::runtime_error("chown failed");
    }
}

}  // namespace

std::string AsOrdinaryUser(const fs::path& folder, bool giveFolder, const std::function<std::string()>& body) {
    if (geteuid() != 0) return body();
    const fs::path temp = fs::temp_directory_path();
    // Climbs by comparing path lengths, so folder must lie under temp: for /tmp/a/b it opens
    // /tmp/a and stops at /tmp.
    for (fs::path p = folder.parent_path(); p.string().size() > temp.string().size(); p = p.parent_path()) {
        fs::permissions(p, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
    }
    fs::permissions(folder, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
    if (giveFolder) GiveToNobody(folder);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        close(pipeEnds[0]);
        std::string text = "could not give up root";
        // The group goes first, since after setuid the process may no longer change it.
        if (setgid(kNobody) == 0 && setuid(kNobody) == 0) text = body();
        const ssize_t written = write(pipeEnds[1], text.data(), text.size());
        // _exit skips the exit handlers and buffered output the child inherited from the test
        // process.
        _exit(written == ssize_t(text.size()) ? 0 : 1);
    }
    // Without this the read loop would never see the end of the pipe.
    close(pipeEnds[1]);
    std::string result;
    char buffer[4096];
    // Reading comes before waitpid because a text larger than the pipe would block the child's
    // write while the parent waited.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;) result.append(buffer, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += "\n(the ordinary user's part did not finish)";
    return result;
}
