#include "framework/core/damaged_file.h"

#include <ctime>
#include <string>

#include "framework/core/alerts.h"
#include "framework/core/prefs_folder.h"
#include "toolbox/files.h"
#include "toolbox/host_volume.h"

namespace {

constexpr int kMaxCopiesADay = 100;
// The settings, the high scores and the eight slots, with room to spare.
constexpr int kMaxUnmovedFiles = 16;

// The files already reported as not movable, by host path (the preferences
// folder may change within a run), so a listing that reads them again says
// nothing more and no save writes over them.
std::string gUnmovedFiles[kMaxUnmovedFiles];
int gNumUnmovedFiles = 0;

int FindUnmoved(const char* colonPath) {
    const std::string path = PrefsFolderHostPath(colonPath);
    for (int i = 0; i < gNumUnmovedFiles; i++) {
        if (gUnmovedFiles[i] == path) return i;
    }
    return -1;
}

void DropUnmoved(int i) {
    gNumUnmovedFiles--;
    gUnmovedFiles[i] = gUnmovedFiles[gNumUnmovedFiles];
}

void ForgetUnmoved(const char* colonPath) {
    const int i = FindUnmoved(colonPath);
    if (i >= 0) DropUnmoved(i);
}

// False when it had been noted before.
bool NoteUnmoved(const char* colonPath) {
    if (FindUnmoved(colonPath) >= 0) return false;
    // Only a run that changes preferences folders could fill the table; the
    // oldest entry makes room.
    if (gNumUnmovedFiles == kMaxUnmovedFiles) DropUnmoved(0);
    gUnmovedFiles[gNumUnmovedFiles++] = PrefsFolderHostPath(colonPath);
    return true;
}

std::string LocalDate() {
    const time_t now = time(nullptr);
    struct tm local;
    char text[16] = "undated";
    if (localtime_r(&now, &local)) std::strftime(text, sizeof(text), "%Y-%m-%d", &local);
    return text;
}

// readFailure: the reason an unreadable file could not be read, or empty.
void SetAside(const char* colonPath, const char* contents, const char* consequence, const std::string& readFailure) {
    const std::string why = readFailure.empty() ? std::string() : " (" + readFailure + ")";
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
        ShowAlert("%s in %s could not be read%s; the file was kept as %s and %s.", contents, path.c_str(), why.c_str(),
                  keptPath.c_str(), consequence);
        return;
    }
    // Gone since it was read: there is nothing left to keep or to overwrite.
    if (err == fnfErr) return;
    const std::string reason = Kestrix::Files::HostErrorReason(Kestrix::Files::LastHostError(), err);
    if (!NoteUnmoved(colonPath)) return;
    const std::string path = PrefsFolderHostPath(colonPath);
    ShowAlert("%s in %s could not be read%s, nor moved aside (%s); %s, and the file is left as it is: nothing is "
              "saved over it until the game is started again.",
              contents, path.c_str(), why.c_str(), reason.c_str(), consequence);
}

}  // namespace

void SetAsideDamagedFile(const char* colonPath, const char* contents, const char* consequence) {
    SetAside(colonPath, contents, consequence, std::string());
}

void SetAsideUnreadableFile(const char* colonPath, OSErr readErr, const char* contents, const char* consequence) {
    SetAside(colonPath, contents, consequence,
             Kestrix::Files::HostErrorReason(Kestrix::Files::LastHostError(), readErr));
}

bool DamagedFileLeftInPlace(const char* colonPath) {
    return FindUnmoved(colonPath) >= 0;
}
