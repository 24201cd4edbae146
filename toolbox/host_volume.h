// Volume 0 on the host file system. Folders get directory IDs; colon paths
// resolve inside the folder of the ID they start from and never climb above
// its anchor (the data folder, the preferences folder or the working folder).
// A file's resource fork is the AppleDouble side file named with ".rsrc".
#pragma once
#include <filesystem>
#include <vector>

#include "toolbox/files.h"

namespace Kestrix::Files {

class HostVolume : public Volume {
public:
    explicit HostVolume(int16_t vRefNum);

    OSErr FSMakeFSSpec(int32_t dirID, const char* path, FSSpec* spec) override;
    OSErr OpenFork(const FSSpec& spec, int32_t forkType, int32_t permission,
                   std::unique_ptr<ForkHandle>& slot) override;
    OSErr FSpCreate(const FSSpec& spec, OSType creator, OSType fileType, int16_t scriptTag) override;
    OSErr FSpDelete(const FSSpec& spec) override;
    OSErr DirCreate(int32_t parentDirID, const std::string& name, int32_t* createdDirID) override;
    OSErr ReplaceFile(const FSSpec& source, const FSSpec& target) override;
    // The data file only, as FSpDelete.
    OSErr Rename(const FSSpec& spec, const std::string& newName) override;

    // The ID of a host folder; a folder not seen before becomes an anchor of its own.
    int32_t GetDirectoryID(const std::filesystem::path& path);
    std::filesystem::path ToPath(int32_t dirID, const std::string& name) const;
    FSSpec HostPathToFSSpec(const std::filesystem::path& hostPath);

private:
    struct Directory {
        std::filesystem::path path;
        size_t anchor;  // index of the folder that paths from here may not climb above
    };

    int32_t RegisterDirectory(const std::filesystem::path& path, size_t anchor);

    std::vector<Directory> directories_;
};

// One step of the colon-path walk: extends path by component and tells
// whether the result exists (a leaf counts when only its ".rsrc" side file does).
// parentExists is whether path may exist before the step, which the walk
// knows from the step before.
bool AppendMacPathComponent(std::filesystem::path& path, const std::string& component, bool moreFollows,
                            bool parentExists);

// A name that stays inside its folder: not empty, not "." or "..", no '/'.
bool IsSafeName(const std::string& name);

HostVolume& GetHostVolume();

}  // namespace Kestrix::Files
