/*
 * Checks how colon-separated paths become FSSpecs, and that neither a path nor an altered FSSpec
 * reaches outside the data folder. The fixture builds a small tree with one file outside that
 * folder as bait, and an anchor whose parID stands for the data folder. The tests pass that ID to
 * FSMakeFSSpec and compare the result code, the leaf name and the host path. A missing target
 * still gives a filled spec with fnfErr, a malformed path gives bdNamErr and an empty name, and an
 * unregistered directory ID or an empty path throws.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/temp_folder.h"
#include "toolbox/host_volume.h"
#include "toolbox/toolbox.h"
#include "writers/bytes.h"

namespace fs = std::filesystem;

namespace {

class ColonPaths : public ::testing::Test {
protected:
    void SetUp() override {
        Kestrix::Files::Init();
        data = fs::path(root.path()) / "Data";
        ASSERT_TRUE(fw::WriteFile((data / "Terrain" / "Level1_Garden.ter").string(), "ter"));
        ASSERT_TRUE(fw::WriteFile((data / "Skeletons" / "Grasshopper.qv3d").string(), "qv3d"));
        // No "Only.skeleton" is written next to it, so this leaf exists through its side file
        // alone.
        ASSERT_TRUE(fw::WriteFile((data / "Skeletons" / "Only.skeleton.rsrc").string(), "side"));
        ASSERT_TRUE(fw::WriteFile((root.path() / "Outside" / "secret.txt").string(), "secret"));
        // Skeletons lies directly in Data, so anchor.parID is the ID of Data itself, and paths
        // given with it start there.
        anchor = Kestrix::Files::HostPathToFSSpec(data / "Skeletons");
    }

    // The host file an FSSpec names.
    fs::path HostPath(const FSSpec& spec) {
        return Kestrix::Files::GetHostVolume().ToPath(spec.parID, spec.cName);
    }

    TempFolder root;
    fs::path data;
    FSSpec anchor;
};

}  // namespace

TEST_F(ColonPaths, ResolveInsideTheDataFolder) {
    EXPECT_EQ(anchor.vRefNum, 0);
    EXPECT_STREQ(anchor.cName, "Skeletons");
    // Three rows reach this one file. In ":Terrain::Terrain:Level1_Garden.ter" the double colon
    // steps from Terrain back up to Data, and the second Terrain goes down again.
    const fs::path garden = (data / "Terrain" / "Level1_Garden.ter").lexically_normal();
    struct Case {
        const char* path;
        OSErr expected;
        fs::path host;  // the host file the FSSpec names; empty when not checked
        const char* name;
    } cases[] = {
        {":Terrain:Level1_Garden.ter", noErr, garden, "Level1_Garden.ter"},
        {"Terrain:Level1_Garden.ter", noErr, garden, "Level1_Garden.ter"},
        {":Terrain::Terrain:Level1_Garden.ter", noErr, garden, "Level1_Garden.ter"},
        {":Skeletons:Grasshopper.qv3d", noErr, data / "Skeletons" / "Grasshopper.qv3d", "Grasshopper.qv3d"},
        // A leaf present only as its side file counts as present.
        {":Skeletons:Only.skeleton", noErr, data / "Skeletons" / "Only.skeleton", "Only.skeleton"},
        {":Skeletons:Only.skeleton:x", fnfErr, {}, "x"},
        // A trailing colon names the folder before it.
        {":Terrain:", noErr, data / "Terrain", "Terrain"},
        {":Terrain", noErr, data / "Terrain", "Terrain"},
        // Missing files and folders: fnfErr, spec still filled.
        {":Terrain:Level2.ter", fnfErr, data / "Terrain" / "Level2.ter", "Level2.ter"},
        {":Missing:Deeper:File.ter", fnfErr, data / "Missing" / "Deeper" / "File.ter", "File.ter"},
        {":terrain:level1_garden.ter", fnfErr, {}, "level1_garden.ter"},
        // "::" never climbs above the data folder.
        {"::::Terrain:Level1_Garden.ter", noErr, garden, "Level1_Garden.ter"},
        {"::Outside:secret.txt", fnfErr, data / "Outside" / "secret.txt", "secret.txt"},
        {":Terrain:::::Outside:secret.txt", fnfErr, data / "Outside" / "secret.txt", "secret.txt"},
    };
    for (const Case& c : cases) {
        FSSpec spec;
        EXPECT_EQ(FSMakeFSSpec(0, anchor.parID, c.path, &spec), c.expected) << c.path;
        EXPECT_EQ(spec.vRefNum, 0) << c.path;
        EXPECT_STREQ(spec.cName, c.name) << c.path;
        if (!c.host.empty()) {
            EXPECT_EQ(HostPath(spec), c.host.lexically_normal()) << c.path;
        }
    }
}

TEST_F(ColonPaths, ComponentsThatWouldLeaveTheFolderAreRejected) {
    const char* rejected[] = {
        ":..:Outside:secret.txt", ":Terrain:..:..:Outside:secret.txt", ":.:Terrain:Level1_Garden.ter",
        ":Terrain/Level1_Garden.ter", "/etc/passwd", ":/etc:passwd", ":Terrain:..", ":", "::",
    };
    for (const char* path : rejected) {
        FSSpec spec;
        // A marker: the name can only be empty afterwards if the refused call cleared it.
        spec.cName[0] = 'Z';
        EXPECT_EQ(FSMakeFSSpec(0, anchor.parID, path, &spec), bdNamErr) << path;
        EXPECT_EQ(spec.cName[0], 0) << path;
    }

    // A spec whose name would leave its folder opens nothing.
    FSSpec forged;
    ASSERT_EQ(FSMakeFSSpec(0, anchor.parID, ":Terrain:Level1_Garden.ter", &forged), noErr);
    // The spec's parent is Data/Terrain, so two steps up and then Outside lead to a file that does
    // exist. The refusal therefore comes from the name and not from a missing file.
    std::strcpy(forged.cName, "../../Outside/secret.txt");
    int16_t refNum = 7;
    EXPECT_EQ(FSpOpenDF(&forged, fsRdPerm, &refNum), bdNamErr);
    EXPECT_EQ(refNum, -1);
    EXPECT_EQ(FSpCreate(&forged, 0, 0, 0), bdNamErr);
    EXPECT_EQ(FSpDelete(&forged), bdNamErr);
    // With every byte filled, the name check has to stop at the end of the array by itself.
    std::memset(forged.cName, 'a', sizeof(forged.cName));  // no terminator
    EXPECT_EQ(FSpOpenDF(&forged, fsRdPerm, &refNum), bdNamErr);
    EXPECT_TRUE(fs::exists(root.path() / "Outside" / "secret.txt"));
}

TEST_F(ColonPaths, SideFileOnlyLeafHasNoDataFork) {
    FSSpec spec;
    // Making the spec succeeds although there is no data fork. A caller learns that only from the
    // open, which also sets refNum to -1.
    ASSERT_EQ(FSMakeFSSpec(0, anchor.parID, ":Skeletons:Only.skeleton", &spec), noErr);
    int16_t refNum = 3;
    EXPECT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), fnfErr);
    EXPECT_EQ(refNum, -1);
}

TEST_F(ColonPaths, MisuseThrows) {
    FSSpec spec;
    try {
        FSMakeFSSpec(0, 123456, ":x", &spec);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "HostVolume::FSMakeFSSpec: directory ID not registered.");
    }
    // An empty path throws, unlike ":" above, which returns bdNamErr.
    EXPECT_THROW(FSMakeFSSpec(0, anchor.parID, "", &spec), std::out_of_range);
    EXPECT_THROW(Kestrix::Files::GetHostVolume().ToPath(-1, "x"), std::out_of_range);
}
