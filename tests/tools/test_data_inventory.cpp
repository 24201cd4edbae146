// The generated Data folder holds every file the game names, under its exact
// name: the marker, the skeletons and their meshes, the model files, the
// terrains and tunnels, every sprite series with its count, the font, every
// sound of the twelve banks and the System files.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/generated_data.h"

namespace fs = std::filesystem;

namespace {

// A colon path is present when its file or its ".rsrc" side file exists.
bool Present(const std::string& colonPath) {
    // The path's own leading colon supplies the separator after the folder, so
    // ":System:strings.csv" becomes the folder followed by "/System/strings.csv". A path without
    // that first colon would run straight into the folder's name.
    std::string host = GeneratedDataFolder();
    for (char c : colonPath) host += c == ':' ? '/' : c;
    // One of the two files is enough, and a directory of that name does not count. Only existence
    // is tested, so an empty file passes as well.
    return fs::is_regular_file(host) || fs::is_regular_file(host + ".rsrc");
}

// Splits on any run of whitespace. The lists below are adjacent literals that the compiler joins
// without a separator, so each piece but the last must end in a space, or two names fuse into one
// that no file has.
std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

TEST(DataInventory, SkeletonsAndTheirMeshes) {
    // Checked once by itself because the three Skip skeletons at the head of the list share this
    // mesh.
    EXPECT_TRUE(Present(":Skeletons:Grasshopper.qv3d"));
    const auto types = Words(
        "Skip_Explore Skip_Tunnel Skip_Title Snail Gnome HouseFly EvilPlant Chipmunk SnakeHead BuddyBug "
        "Checkpoint Flea Tick MouseTrap Mouse Soldier TobbleToy BumbleBee HoboBag DragonFly Frog Moth "
        "ComputerBug Roach Ant Fish");
    // Catches a name dropped from the list or fused with its neighbour. The loop also depends on
    // positions, since the first three entries are treated differently.
    ASSERT_EQ(types.size(), 26u);
    for (size_t t = 0; t < types.size(); t++) {
        EXPECT_TRUE(Present(":Skeletons:" + types[t] + ".skeleton")) << types[t];
        // Entries 0 to 2 are the Skip skeletons, which have no mesh of their own name; Snail, at
        // 3, is the first that needs one. A new skeleton that borrows a mesh has to join the head
        // of the list, and this bound must move with it.
        if (t > 2) {
            EXPECT_TRUE(Present(":Skeletons:" + types[t] + ".qv3d")) << types[t];
        }
    }
}

TEST(DataInventory, ModelFiles) {
    for (const std::string& name : Words("Global Foliage Level1_Garden Level2_Sidewalk Level4_Plumbing "
                                         "Level5_Playroom Level6_Closet Level7_Gutter Level8_Garbage Level9_Balsa "
                                         "Level10_Park Title MainMenu LevelIntro Bonus HighScores LoseScreen "
                                         "WinScreen"))
        EXPECT_TRUE(Present(":Models:" + name + ".qv3d")) << name;
}

TEST(DataInventory, TerrainsAndTunnels) {
    // The capital W in Level2_SideWalk is deliberate: the models and sprites spell it
    // Level2_Sidewalk, and on a case-sensitive file system the two are different names.
    for (const std::string& name : Words("Level1_Garden Level2_SideWalk Level3_DogHair Level5_Playroom "
                                         "Level6_Closet Level8_Garbage Level9_Balsa Level10_Park Title")) {
        EXPECT_TRUE(Present(":Terrain:" + name + ".ter")) << name;
        // Both forks: the tables in the resource fork, the textures in the data fork.
        std::string host = GeneratedDataFolder() + "/Terrain/" + name + ".ter";
        // Present is content with either fork, so the host path is built here to demand both. A
        // terrain with just one of them gets past the check above and fails here.
        EXPECT_TRUE(fs::is_regular_file(host) && fs::is_regular_file(host + ".rsrc")) << name;
    }
    EXPECT_TRUE(Present(":Tunnels:Plumbing.tun"));
    EXPECT_TRUE(Present(":Tunnels:Gutter.tun"));
}

TEST(DataInventory, SpriteSeriesAndFont) {
    // The count is the number of files, not the last index: Global with 15 runs from 000 to 014,
    // and a series of 1 has only 000.
    const struct {
        const char* folder;
        int count;
    } series[] = {{"SphereMap", 9},       {"Global", 15},         {"Particle", 27},      {"Infobar", 21},
                  {"Level1_Garden", 5},   {"Level2_Sidewalk", 2}, {"Level3_DogHair", 5}, {"Level4_Plumbing", 6},
                  {"Level5_Playroom", 4}, {"Level6_Closet", 8},   {"Level7_Gutter", 1},  {"Level8_Garbage", 5},
                  {"Level9_Balsa", 3},    {"Level10_Park", 10},   {"Corvane", 1},        {"MainMenu", 8},
                  {"Title", 5},           {"Bonus", 15},          {"LoseScreen", 1},     {"WinScreen", 1}};
    for (const auto& s : series) {
        for (int i = 0; i < s.count; i++) {
            char name[64];
            // The game's names pad the index to three digits, as in
            // ":Sprites:Level4_Plumbing:005.tga". That is 32 characters, so the buffer has room to
            // spare; a much longer folder name would be cut off and reported as absent.
            std::snprintf(name, sizeof(name), ":Sprites:%s:%03d.tga", s.folder, i);
            EXPECT_TRUE(Present(name)) << name;
        }
    }
    EXPECT_TRUE(Present(":Sprites:Font:font.tga"));
    EXPECT_TRUE(Present(":Sprites:Font:font.txt"));
}

TEST(DataInventory, EverySoundOfEveryBank) {
    // The bank is also the folder under Audio, so a sound belongs to its bank and a name may
    // recur: FrogJump is listed in both Balsa and Park and needs a file in each.
    const struct {
        const char* bank;
        const char* names;
    } banks[] = {
        {"Music",
         "TitleSong ThemeSong GardenSong PoolSong FidoSong PlumbingSong PlayroomSong ClosetSong GarbageSong "
         "BalsaSong ParkSong BonusSong WinSong LoseSong"},
        {"Main",
         "ChangeSelect Jump SkipGlide SkipKick AcornKicked SkipLand FlyGotKicked GetPOW ButterflyBoom FlyWalkBuzz "
         "Smack Splash BuddyLaunch BuddyBuzz ChipCheckpoint1 DoorCreak ThrowBottleCap BottleCapBounce MouseTrap "
         "BuddyBoom ChipMap1 Shield Firecracker BumbleRumble ChipCheckpoint2 ChipMap2 GrenadeBoom PlaneCrash "
         "DragonFlyBuzz BottleCrack BottleShatter PullTrap SnapTrap PopAcorn Footstep GrenadeThrow"},
        {"Garden",
         "GnomeStep Sprinkler GnomeGotKicked SquishBerry ChipStuckMouse EvilPlantShoot SamFreeMice1 SamFreeMice2 "
         "SamFindShell1 SamFindShell2 SamScarecrow1 SamScarecrow2 SamScarecrow3 SamBerries1 SamBerries2 "
         "SamBerries3 SamFreeMice3 SamPoolKey SamFido"},
        {"Fido", "SamGotFleas SamGotTicks SamHappyDog SamRemember TickSuck TickSpit TickStep TickDie BoneHit"},
        {"Plumbing", "SamSewerIntro HitSludge HitNail GutterWater MetalScrape HitPineCone HitLeaf"},
        {"Playroom",
         "LaserBoom SamMarble1 SamMarble2 SamMarble3 BowlingHit KickMarble TobbleMotor ChipDoRace ChipLostRace "
         "ChipWinning ChipYouWon ChipSamWinning SamPuzzle1 SamPuzzle2 TobbleShoot SlotCar TobbleFall ChipReady "
         "ChipSet ChipGo"},
        {"Balsa",
         "Propeller AntHillBoom BombBoom PlaneHit FrogJump DiveBomb BombFall BalsaShoot DragonFlyHit SamAntHills1 "
         "SamAntHills3 SamAntHills2"},
        {"Closet",
         "Servo1 Servo2 MineBoom ChipClick SiliconDoorOpen SamRedClovers1 SamRedClovers2 Vacuum VacuumCrunch "
         "MothFlap SamMoths SamComputer"},
        {"Garbage", "CanOpen SodaSpray SamFlood1 SamFlood2 SamGlider SamSoda Propeller2"},
        {"Park",
         "FrogJump TongueHit TongueSwoosh SamFish1 SamFish3 SamFood1 SamFood3 AntBite FishFlop SamHive4 SamFish2 "
         "SamFood2 SamHive1 SamHive2 SamHive3 SamBottleKey"},
        {"Title", "LogoBounce FlySwatter LogoVanish FlyBuzz SmackDown Stomp"},
        {"Bonus", "CloverBonus MouseBonus"},
    };
    size_t total = 0;
    for (const auto& b : banks)
        for (const std::string& name : Words(b.names)) {
            total++;
            EXPECT_TRUE(Present(std::string(":Audio:") + b.bank + ":" + name + ".aiff")) << b.bank << " " << name;
        }
    // Guards the lists themselves: a lost space between two literals would turn two names into one
    // and leave 159. Adding or removing a sound means changing this number too.
    EXPECT_EQ(total, 160u);
}

TEST(DataInventory, SystemFiles) {
    EXPECT_TRUE(Present(":System:strings.csv"));
    EXPECT_TRUE(Present(":System:gamecontrollerdb.txt"));
}
