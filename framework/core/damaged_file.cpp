#include "framework/core/damaged_file.h"

#include <cstring>
#include <ctime>
#include <string>

#include "framework/core/alerts.h"
#include "framework/core/prefs_folder.h"
#include "toolbox/files.h"
#include "toolbox/host_volume.h"

namespace {

constexpr int kMaxCopiesADay = 100;
constexpr int kMaxUnmovedFiles = 16;
constexpr int kColonPathSize = 64;

// The files already reported as not movable, so a listing that reads them
// again says nothing more.
char gUnmovedFiles[kMaxUnmovedFiles][kColonPathSize];
int gNumUnmovedFiles = 0;

int FindUnmoved(const char* colonPath) {
    for (int i = 0; i < gNumUnmovedFiles; i++) {
        if (std::strcmp(gUnmovedFiles[i], colonPath) == 0) return i;
    }
    return -1;
}

void ForgetUnmoved(const char* colonPath) {
    const int i = FindUnmoved(colonPath);
    if (i < 0) return;
    gNumUnmovedFiles--;
    std::memcpy(gUnmovedFiles[i], gUnmovedFiles[gNumUnmovedFiles], kColonPathSize);
}

// False when it had been noted before.
bool NoteUnmoved(const char* colonPath) {
    if (FindUnmoved(colonPath) >= 0) return false;
    if (gNumUnmovedFiles < kMaxUnmovedFiles && std::strlen(colonPath) < size_t(kColonPathSize)) {
        std::strcpy(gUnmovedFiles[gNumUnmovedFiles++], colonPath);
    }
    return true;
}

std::string LocalDate() {
    const time_t now = time(nullptr);
    struct tm local;
    char text[16] = "undated";
    if (localtime_r(&now, &local)) std::strftime(text, sizeof(text), "%Y-%m-%d", &local);
    return text;
}

}  // namespace

void SetAsideDamagedFile(const char* colonPath, const char* contents, const char* consequence) {
    FSSpec spec;
    OSErr err = FSMakeFSSpec(gPrefsFolderVRefNum, gPrefsFolderDirID, colonPath, &spec);
    std::string kept;
    if (err == noErr) {
        const std::string base = std::string(spec.cName) + ".damaged-" + LocalDate();
        for (int n = 1; n <= kMaxCopiesADay; n++) {
            kept = n == 1 ? base : base + "-" + std::to_string(n);
            err = FSpRename(&spec, kept.c_str());
            if (err != dupFNErr) break;
        }
    }
    if (err == noErr) {
        ForgetUnmoved(colonPath);
        const std::string path = PrefsFolderHostPath(colonPath);
        const std::string keptPath = Kestrix::Files::GetHostVolume().ToPath(spec.parID, kept).string();
        ShowAlert("%s in %s could not be read; the file was kept as %s and %s.", contents, path.c_str(),
                  keptPath.c_str(), consequence);
        return;
    }
    // Gone since it was read: there is nothing left to keep or to overwrite.
    if (err == fnfErr) return;
    const std::string reason = Kestrix::Files::HostErrorReason(Kestrix::Files::LastHostError(), err);
    if (!NoteUnmoved(colonPath)) return;
    const std::string path = PrefsFolderHostPath(colonPath);
    ShowAlert("%s in %s could not be read, nor moved aside (%s); %s.", contents, path.c_str(), reason.c_str(),
              consequence);
}
