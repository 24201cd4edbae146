// Limits the size of files this process may write (RLIMIT_FSIZE) while alive,
// so writes past the limit fail as on a full disk. SIGXFSZ is ignored so the
// failing write returns an error instead of ending the process.
#pragma once
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_;
};
