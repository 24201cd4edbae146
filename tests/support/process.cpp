/*
 * Runs a program in a child process, waits for it under a time limit and reads back what it left
 * behind. StartProcess fills a ChildProcess whose pid the other calls poll. WaitProcess and
 * IsProcessRunning set that pid to -1 once the child is reaped, which marks that nothing is left
 * to wait for. The child's output goes to files, so ReadWholeFile can fetch it even after the
 * child is gone.
 */
#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

ChildProcess StartProcess(const std::vector<std::string>& argv, const std::string& workDir,
                          const std::map<std::string, std::string>& env, const std::vector<std::string>& unset) {
    ChildProcess child;
    child.stdoutPath = workDir + "/stdout.txt";
    child.stderrPath = workDir + "/stderr.txt";
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        // A test that dies before it waits must not leave the game running.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may die between fork and prctl, and then no death signal would come; a
        // changed parent pid shows that case.
        if (getppid() != parent) _exit(125);
        // Its own process group, so a timeout also ends what it forked (the
        // message box runs in a child process).
        setpgid(0, 0);
        if (chdir(workDir.c_str()) != 0) _exit(126);
        int out = open(child.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(child.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        // Settings come before removals, so a name in both `env` and `unset` ends up unset.
        for (const auto& [key, value] : env) setenv(key.c_str(), value.c_str(), 1);
        for (const std::string& key : unset) unsetenv(key.c_str());
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // Done on both sides of the fork: whichever process runs first, the group exists before
    // WaitProcess can signal it.
    setpgid(pid, pid);
    child.pid = pid;
    return child;
}

int WaitProcess(ChildProcess& child, double timeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(child.pid, &status, WNOHANG);
        if (r == child.pid) {
            child.pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // The negative pid addresses the whole process group; the blocking waitpid then reaps
            // the killed child.
            kill(-child.pid, SIGKILL);
            waitpid(child.pid, &status, 0);
            child.pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string MakeTempFolder(const std::string& tag) {
    std::string templ = (std::filesystem::temp_directory_path() / (tag + "-XXXXXX")).string();
    char* made = mkdtemp(templ.data());
    return made ? std::string(made) : std::string();
}

// `status` is written only by the call that reaps the child; later calls see pid -1 and return
// false without touching it.
bool IsProcessRunning(ChildProcess& child, int* status) {
    if (child.pid <= 0) return false;
    int raw = 0;
    if (waitpid(child.pid, &raw, WNOHANG) != child.pid) return true;
    child.pid = -1;
    if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return false;
}

double ProcessCpuSeconds(const ChildProcess& child) {
    const std::string stat = ReadWholeFile("/proc/" + std::to_string(child.pid) + "/stat");
    // The name in parentheses may hold spaces: fields count from its end.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    // After the name come the state and ten numbers to skip, then user and system time in clock
    // ticks: 150 and 50 at 100 ticks a second give 2.0.
    unsigned long long user = 0, system = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user,
                    &system) != 2)
        return -1;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}
