/*
 * Keeps the fixed list of the game's sounds and decides which format each one is stored in. A
 * sound is known by its number, which is simply its row in the list, so the order of the rows is
 * what a lookup by number depends on. The codec is not written in the rows: it is worked out from
 * that same number, once the row has told whether the sound is a song. Moving a row therefore
 * changes both its number and, for an effect, usually its codec. Nothing here changes once the
 * list is built, and the functions can be called in either order.
 */
#include "datagen/tables.h"

namespace datagen {

// Every sound in effect-number order: bank folder, file name, song or effect.
const std::vector<SoundSpec>& SoundTable() {
    // A row's place is its number. The numbers at the line ends are only comments that nothing
    // checks, so a row put in or taken out in the middle renumbers the rows after it and shifts
    // the codecs of the effects among them; a row added at the end disturbs none. Songs fill 0 to
    // 13 and give no recipe; from 14 on each row has one, a shape followed by one to three
    // numbers. A file name alone does not identify a row: FrogJump stands in Balsa at 109 and in
    // Park at 136, so folder and name must be taken together.
    static const std::vector<SoundSpec> table = {
        {"Music", "TitleSong", true},  // 0
        {"Music", "ThemeSong", true},  // 1
        {"Music", "GardenSong", true},  // 2
        {"Music", "PoolSong", true},  // 3
        {"Music", "FidoSong", true},  // 4
        {"Music", "PlumbingSong", true},  // 5
        {"Music", "PlayroomSong", true},  // 6
        {"Music", "ClosetSong", true},  // 7
        {"Music", "GarbageSong", true},  // 8
        {"Music", "BalsaSong", true},  // 9
        {"Music", "ParkSong", true},  // 10
        {"Music", "BonusSong", true},  // 11
        {"Music", "WinSong", true},  // 12
        {"Music", "LoseSong", true},  // 13
        {"Main", "ChangeSelect", false, {SoundShape::Chime, 0.12f, 1320}},  // 14
        {"Main", "Jump", false, {SoundShape::Chirp, 0.28f, 330, 1250}},  // 15
        {"Main", "SkipGlide", false, {SoundShape::Whoosh, 0.6f, 900, 500}},  // 16
        {"Main", "SkipKick", false, {SoundShape::Smack, 0.14f, 180}},  // 17
        {"Main", "AcornKicked", false, {SoundShape::Smack, 0.2f, 320}},  // 18
        {"Main", "SkipLand", false, {SoundShape::Thud, 0.22f, 90}},  // 19
        {"Main", "FlyGotKicked", false, {SoundShape::Drop, 0.35f, 1400, 400}},  // 20
        {"Main", "GetPOW", false, {SoundShape::Fanfare, 0.45f, 660}},  // 21
        {"Main", "ButterflyBoom", false, {SoundShape::Boom, 0.6f, 120}},  // 22
        {"Main", "FlyWalkBuzz", false, {SoundShape::Buzz, 0.8f, 190}},  // 23
        {"Main", "Smack", false, {SoundShape::Smack, 0.25f, 140}},  // 24
        {"Main", "Splash", false, {SoundShape::Splash, 0.55f}},  // 25
        {"Main", "BuddyLaunch", false, {SoundShape::Chirp, 0.35f, 250, 900}},  // 26
        {"Main", "BuddyBuzz", false, {SoundShape::Buzz, 0.8f, 260}},  // 27
        {"Main", "ChipCheckpoint1", false, {SoundShape::Speech, 1.4f, 330}},  // 28
        {"Main", "DoorCreak", false, {SoundShape::Creak, 0.9f, 45}},  // 29
        {"Main", "ThrowBottleCap", false, {SoundShape::Whoosh, 0.3f, 1400, 700}},  // 30
        {"Main", "BottleCapBounce", false, {SoundShape::Chime, 0.15f, 2400}},  // 31
        {"Main", "MouseTrap", false, {SoundShape::Snap, 0.3f, 1800}},  // 32
        {"Main", "BuddyBoom", false, {SoundShape::Boom, 0.5f, 160}},  // 33
        {"Main", "ChipMap1", false, {SoundShape::Speech, 1.6f, 340}},  // 34
        {"Main", "Shield", false, {SoundShape::Fanfare, 0.7f, 880}},  // 35
        {"Main", "Firecracker", false, {SoundShape::Crackle, 0.9f}},  // 36
        {"Main", "BumbleRumble", false, {SoundShape::Buzz, 1.0f, 110}},  // 37
        {"Main", "ChipCheckpoint2", false, {SoundShape::Speech, 1.2f, 320}},  // 38
        {"Main", "ChipMap2", false, {SoundShape::Speech, 1.5f, 350}},  // 39
        {"Main", "GrenadeBoom", false, {SoundShape::Boom, 0.9f, 90}},  // 40
        {"Main", "PlaneCrash", false, {SoundShape::Boom, 1.3f, 60}},  // 41
        {"Main", "DragonFlyBuzz", false, {SoundShape::Buzz, 0.8f, 140}},  // 42
        {"Main", "BottleCrack", false, {SoundShape::Snap, 0.18f, 3200}},  // 43
        {"Main", "BottleShatter", false, {SoundShape::Shatter, 0.7f}},  // 44
        {"Main", "PullTrap", false, {SoundShape::Boing, 0.4f, 220}},  // 45
        {"Main", "SnapTrap", false, {SoundShape::Snap, 0.25f, 1200}},  // 46
        {"Main", "PopAcorn", false, {SoundShape::Chirp, 0.12f, 600, 1500}},  // 47
        {"Main", "Footstep", false, {SoundShape::Thud, 0.12f, 130}},  // 48
        {"Main", "GrenadeThrow", false, {SoundShape::Whoosh, 0.35f, 1100, 500}},  // 49
        {"Garden", "GnomeStep", false, {SoundShape::Thud, 0.18f, 70}},  // 50
        {"Garden", "Sprinkler", false, {SoundShape::Hiss, 0.8f, 5000}},  // 51
        {"Garden", "GnomeGotKicked", false, {SoundShape::Smack, 0.3f, 120}},  // 52
        {"Garden", "SquishBerry", false, {SoundShape::Squish, 0.35f, 160}},  // 53
        {"Garden", "ChipStuckMouse", false, {SoundShape::Speech, 1.6f, 330}},  // 54
        {"Garden", "EvilPlantShoot", false, {SoundShape::Zap, 0.25f, 900, 250}},  // 55
        {"Garden", "SamFreeMice1", false, {SoundShape::Speech, 2.2f, 120}},  // 56
        {"Garden", "SamFreeMice2", false, {SoundShape::Speech, 2.2f, 120}},  // 57
        {"Garden", "SamFindShell1", false, {SoundShape::Speech, 2.2f, 120}},  // 58
        {"Garden", "SamFindShell2", false, {SoundShape::Speech, 2.2f, 120}},  // 59
        {"Garden", "SamScarecrow1", false, {SoundShape::Speech, 2.2f, 120}},  // 60
        {"Garden", "SamScarecrow2", false, {SoundShape::Speech, 2.2f, 120}},  // 61
        {"Garden", "SamScarecrow3", false, {SoundShape::Speech, 2.2f, 120}},  // 62
        {"Garden", "SamBerries1", false, {SoundShape::Speech, 2.2f, 120}},  // 63
        {"Garden", "SamBerries2", false, {SoundShape::Speech, 2.2f, 120}},  // 64
        {"Garden", "SamBerries3", false, {SoundShape::Speech, 2.2f, 120}},  // 65
        {"Garden", "SamFreeMice3", false, {SoundShape::Speech, 2.2f, 120}},  // 66
        {"Garden", "SamPoolKey", false, {SoundShape::Speech, 2.2f, 120}},  // 67
        {"Garden", "SamFido", false, {SoundShape::Speech, 2.2f, 120}},  // 68
        {"Fido", "SamGotFleas", false, {SoundShape::Speech, 2.2f, 120}},  // 69
        {"Fido", "SamGotTicks", false, {SoundShape::Speech, 2.2f, 120}},  // 70
        {"Fido", "SamHappyDog", false, {SoundShape::Speech, 2.2f, 120}},  // 71
        {"Fido", "SamRemember", false, {SoundShape::Speech, 2.2f, 120}},  // 72
        {"Fido", "TickSuck", false, {SoundShape::Squish, 0.6f, 300}},  // 73
        {"Fido", "TickSpit", false, {SoundShape::Whoosh, 0.2f, 2500, 1200}},  // 74
        {"Fido", "TickStep", false, {SoundShape::Thud, 0.1f, 200}},  // 75
        {"Fido", "TickDie", false, {SoundShape::Drop, 0.6f, 900, 120}},  // 76
        {"Fido", "BoneHit", false, {SoundShape::Smack, 0.2f, 450}},  // 77
        {"Plumbing", "SamSewerIntro", false, {SoundShape::Speech, 2.2f, 120}},  // 78
        {"Plumbing", "HitSludge", false, {SoundShape::Squish, 0.4f, 110}},  // 79
        {"Plumbing", "HitNail", false, {SoundShape::Chime, 0.4f, 1700}},  // 80
        {"Plumbing", "GutterWater", false, {SoundShape::Hiss, 1.2f, 1500}},  // 81
        {"Plumbing", "MetalScrape", false, {SoundShape::Creak, 0.8f, 160}},  // 82
        {"Plumbing", "HitPineCone", false, {SoundShape::Smack, 0.2f, 260}},  // 83
        {"Plumbing", "HitLeaf", false, {SoundShape::Whoosh, 0.25f, 3000, 2000}},  // 84
        {"Playroom", "LaserBoom", false, {SoundShape::Zap, 0.5f, 1600, 80}},  // 85
        {"Playroom", "SamMarble1", false, {SoundShape::Speech, 2.2f, 120}},  // 86
        {"Playroom", "SamMarble2", false, {SoundShape::Speech, 2.2f, 120}},  // 87
        {"Playroom", "SamMarble3", false, {SoundShape::Speech, 2.2f, 120}},  // 88
        {"Playroom", "BowlingHit", false, {SoundShape::Smack, 0.5f, 90}},  // 89
        {"Playroom", "KickMarble", false, {SoundShape::Chime, 0.25f, 2000}},  // 90
        {"Playroom", "TobbleMotor", false, {SoundShape::Motor, 0.8f, 95}},  // 91
        {"Playroom", "ChipDoRace", false, {SoundShape::Speech, 1.5f, 330}},  // 92
        {"Playroom", "ChipLostRace", false, {SoundShape::Speech, 1.5f, 330}},  // 93
        {"Playroom", "ChipWinning", false, {SoundShape::Speech, 1.5f, 330}},  // 94
        {"Playroom", "ChipYouWon", false, {SoundShape::Speech, 1.5f, 330}},  // 95
        {"Playroom", "ChipSamWinning", false, {SoundShape::Speech, 1.5f, 330}},  // 96
        {"Playroom", "SamPuzzle1", false, {SoundShape::Speech, 2.2f, 120}},  // 97
        {"Playroom", "SamPuzzle2", false, {SoundShape::Speech, 2.2f, 120}},  // 98
        {"Playroom", "TobbleShoot", false, {SoundShape::Zap, 0.3f, 1800, 300}},  // 99
        {"Playroom", "SlotCar", false, {SoundShape::Motor, 0.8f, 180}},  // 100
        {"Playroom", "TobbleFall", false, {SoundShape::Thud, 0.4f, 60}},  // 101
        {"Playroom", "ChipReady", false, {SoundShape::Chime, 0.35f, 440}},  // 102
        {"Playroom", "ChipSet", false, {SoundShape::Chime, 0.35f, 440}},  // 103
        {"Playroom", "ChipGo", false, {SoundShape::Chime, 0.6f, 880}},  // 104
        {"Balsa", "Propeller", false, {SoundShape::Motor, 0.8f, 70}},  // 105
        {"Balsa", "AntHillBoom", false, {SoundShape::Boom, 1.0f, 70}},  // 106
        {"Balsa", "BombBoom", false, {SoundShape::Boom, 1.0f, 80}},  // 107
        {"Balsa", "PlaneHit", false, {SoundShape::Smack, 0.35f, 220}},  // 108
        {"Balsa", "FrogJump", false, {SoundShape::Chirp, 0.3f, 150, 500}},  // 109
        {"Balsa", "DiveBomb", false, {SoundShape::Drop, 1.0f, 2000, 500}},  // 110
        {"Balsa", "BombFall", false, {SoundShape::Drop, 0.9f, 1500, 300}},  // 111
        {"Balsa", "BalsaShoot", false, {SoundShape::Zap, 0.15f, 2400, 600}},  // 112
        {"Balsa", "DragonFlyHit", false, {SoundShape::Smack, 0.3f, 300}},  // 113
        {"Balsa", "SamAntHills1", false, {SoundShape::Speech, 2.2f, 120}},  // 114
        {"Balsa", "SamAntHills3", false, {SoundShape::Speech, 2.2f, 120}},  // 115
        {"Balsa", "SamAntHills2", false, {SoundShape::Speech, 2.2f, 120}},  // 116
        {"Closet", "Servo1", false, {SoundShape::Motor, 0.6f, 420}},  // 117
        {"Closet", "Servo2", false, {SoundShape::Motor, 0.5f, 300}},  // 118
        {"Closet", "MineBoom", false, {SoundShape::Boom, 0.9f, 100}},  // 119
        {"Closet", "ChipClick", false, {SoundShape::Snap, 0.1f, 2500}},  // 120
        {"Closet", "SiliconDoorOpen", false, {SoundShape::Whoosh, 0.8f, 600, 1800}},  // 121
        {"Closet", "SamRedClovers1", false, {SoundShape::Speech, 2.2f, 120}},  // 122
        {"Closet", "SamRedClovers2", false, {SoundShape::Speech, 2.2f, 120}},  // 123
        {"Closet", "Vacuum", false, {SoundShape::Hiss, 1.0f, 800}},  // 124
        {"Closet", "VacuumCrunch", false, {SoundShape::Crackle, 0.6f}},  // 125
        {"Closet", "MothFlap", false, {SoundShape::Buzz, 0.6f, 35}},  // 126
        {"Closet", "SamMoths", false, {SoundShape::Speech, 2.2f, 120}},  // 127
        {"Closet", "SamComputer", false, {SoundShape::Speech, 2.2f, 120}},  // 128
        {"Garbage", "CanOpen", false, {SoundShape::Snap, 0.35f, 900}},  // 129
        {"Garbage", "SodaSpray", false, {SoundShape::Hiss, 0.8f, 3500}},  // 130
        {"Garbage", "SamFlood1", false, {SoundShape::Speech, 2.2f, 120}},  // 131
        {"Garbage", "SamFlood2", false, {SoundShape::Speech, 2.2f, 120}},  // 132
        {"Garbage", "SamGlider", false, {SoundShape::Speech, 2.2f, 120}},  // 133
        {"Garbage", "SamSoda", false, {SoundShape::Speech, 2.2f, 120}},  // 134
        {"Garbage", "Propeller2", false, {SoundShape::Motor, 0.8f, 85}},  // 135
        {"Park", "FrogJump", false, {SoundShape::Chirp, 0.3f, 150, 500}},  // 136
        {"Park", "TongueHit", false, {SoundShape::Smack, 0.2f, 200}},  // 137
        {"Park", "TongueSwoosh", false, {SoundShape::Whoosh, 0.3f, 800, 2200}},  // 138
        {"Park", "SamFish1", false, {SoundShape::Speech, 2.2f, 120}},  // 139
        {"Park", "SamFish3", false, {SoundShape::Speech, 2.2f, 120}},  // 140
        {"Park", "SamFood1", false, {SoundShape::Speech, 2.2f, 120}},  // 141
        {"Park", "SamFood3", false, {SoundShape::Speech, 2.2f, 120}},  // 142
        {"Park", "AntBite", false, {SoundShape::Snap, 0.15f, 700}},  // 143
        {"Park", "FishFlop", false, {SoundShape::Squish, 0.25f, 220}},  // 144
        {"Park", "SamHive4", false, {SoundShape::Speech, 2.2f, 120}},  // 145
        {"Park", "SamFish2", false, {SoundShape::Speech, 2.2f, 120}},  // 146
        {"Park", "SamFood2", false, {SoundShape::Speech, 2.2f, 120}},  // 147
        {"Park", "SamHive1", false, {SoundShape::Speech, 2.2f, 120}},  // 148
        {"Park", "SamHive2", false, {SoundShape::Speech, 2.2f, 120}},  // 149
        {"Park", "SamHive3", false, {SoundShape::Speech, 2.2f, 120}},  // 150
        {"Park", "SamBottleKey", false, {SoundShape::Speech, 2.2f, 120}},  // 151
        {"Title", "LogoBounce", false, {SoundShape::Boing, 0.5f, 180}},  // 152
        {"Title", "FlySwatter", false, {SoundShape::Smack, 0.3f, 160}},  // 153
        {"Title", "LogoVanish", false, {SoundShape::Drop, 0.6f, 1800, 200}},  // 154
        {"Title", "FlyBuzz", false, {SoundShape::Buzz, 0.8f, 220}},  // 155
        {"Title", "SmackDown", false, {SoundShape::Smack, 0.35f, 110}},  // 156
        {"Title", "Stomp", false, {SoundShape::Thud, 0.35f, 55}},  // 157
        {"Bonus", "CloverBonus", false, {SoundShape::Fanfare, 0.5f, 784}},  // 158
        {"Bonus", "MouseBonus", false, {SoundShape::Fanfare, 0.5f, 523}},  // 159
    };
    // Hands out the one table by reference, not a copy. As a local static it is built on the first
    // call, and the language guards that first build if several threads arrive at once. It then
    // lives until the statics are destroyed at program exit, and as it is const its rows do not
    // move, so a caller may keep a reference or pointer to a row. Building on first use also lets
    // another static's initialiser call this without depending on the order of source files. There
    // are 160 rows, so the valid indices run from 0 to 159.
    return table;
}

// Round robin over the encodings, so each bank holds every codec and whichever
// bank a level loads exercises all of them. Songs are IMA4: half a minute of
// stereo would be large in any other codec the reader takes.
SoundEncoding EncodingForEffect(int effectNum) {
    // Entry i serves the effects whose number leaves the remainder i when divided by six. Six
    // neighbouring effects therefore meet each codec once, wherever the run starts: the Title
    // bank, 152 to 157, leaves 2, 3, 4, 5, 0, 1 and so gets AifcUlaw, AifcMace3, AifcAlaw,
    // AifcSowt, Aiff16 and AifcIma4. A shorter bank gets only a part of them: Bonus, 158 and 159,
    // gets AifcUlaw and AifcMace3. Swapping entries here changes the codec of effects in every
    // bank that uses those remainders, while their numbers stay as they are.
    static const SoundEncoding order[] = {
        SoundEncoding::Aiff16,   SoundEncoding::AifcIma4, SoundEncoding::AifcUlaw, SoundEncoding::AifcMace3,
        SoundEncoding::AifcAlaw, SoundEncoding::AifcSowt,
    };
    // The row's own flag decides, not a number range, so a song added anywhere in the table is
    // still treated as one. This lookup also guards the line below: at() throws std::out_of_range
    // for a number of 160 or more, and a negative number turns into a huge size_t in the cast and
    // throws as well. It must stay ahead of the remainder, since in C++ a negative number can
    // leave a negative remainder, which would index before the start of the array. Reading through
    // [] instead would lose that check.
    if (SoundTable().at(size_t(effectNum)).song) return SoundEncoding::AifcIma4;
    // The divisor has to equal the number of entries in the array above: a larger one would read
    // past its end, a smaller one would leave the last codecs unused. The first effect, 14, leaves
    // 2 and gets AifcUlaw, 15 gets AifcMace3, and 18 is the first to wrap round to Aiff16. Because
    // the position in the table decides, two rows with the same recipe can differ in codec:
    // FrogJump at 109 leaves 1 and is AifcIma4, its twin at 136 leaves 4 and is AifcAlaw.
    return order[effectNum % 6];
}

}  // namespace datagen
