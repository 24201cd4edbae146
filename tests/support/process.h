// Running the real game executable from a test: always with a timeout, so
// nothing can hang the test run.
#pragma once
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

struct ChildProcess {
    pid_t pid = -1;
    std::string stdoutPath;
    std::string stderrPath;
};

// Starts `argv` in `workDir` with extra environment variables, and without
// those named in `unset`; stdout and stderr go to files in `workDir`.
ChildProcess StartProcess(const std::vector<std::string>& argv, const std::string& workDir,
                          const std::map<std::string, std::string>& env, const std::vector<std::string>& unset = {});

// Waits up to `timeoutSeconds`; returns the exit status, or -1 after killing
// the child (by its pid) when it did not end in time or died of a signal.
int WaitProcess(ChildProcess& child, double timeoutSeconds);

std::string ReadWholeFile(const std::string& path);

// The CPU time the running child has used so far, all its threads, in
// seconds; negative when it cannot be read.
double ProcessCpuSeconds(const ChildProcess& child);

// A fresh empty folder under the system temp folder.
std::string MakeTempFolder(const std::string& tag);

// True while the child runs; once it has ended, false with its exit status
// (-1 after a signal) in `status`, and the child is reaped.
bool IsProcessRunning(ChildProcess& child, int* status);
