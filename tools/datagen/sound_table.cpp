#include "datagen/tables.h"

namespace datagen {

// Every sound in effect-number order: bank folder, file name, song or effect.
const std::vector<SoundSpec>& SoundTable() {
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
        {"Main", "ChangeSelect", false},  // 14
        {"Main", "Jump", false},  // 15
        {"Main", "SkipGlide", false},  // 16
        {"Main", "SkipKick", false},  // 17
        {"Main", "AcornKicked", false},  // 18
        {"Main", "SkipLand", false},  // 19
        {"Main", "FlyGotKicked", false},  // 20
        {"Main", "GetPOW", false},  // 21
        {"Main", "ButterflyBoom", false},  // 22
        {"Main", "FlyWalkBuzz", false},  // 23
        {"Main", "Smack", false},  // 24
        {"Main", "Splash", false},  // 25
        {"Main", "BuddyLaunch", false},  // 26
        {"Main", "BuddyBuzz", false},  // 27
        {"Main", "ChipCheckpoint1", false},  // 28
        {"Main", "DoorCreak", false},  // 29
        {"Main", "ThrowBottleCap", false},  // 30
        {"Main", "BottleCapBounce", false},  // 31
        {"Main", "MouseTrap", false},  // 32
        {"Main", "BuddyBoom", false},  // 33
        {"Main", "ChipMap1", false},  // 34
        {"Main", "Shield", false},  // 35
        {"Main", "Firecracker", false},  // 36
        {"Main", "BumbleRumble", false},  // 37
        {"Main", "ChipCheckpoint2", false},  // 38
        {"Main", "ChipMap2", false},  // 39
        {"Main", "GrenadeBoom", false},  // 40
        {"Main", "PlaneCrash", false},  // 41
        {"Main", "DragonFlyBuzz", false},  // 42
        {"Main", "BottleCrack", false},  // 43
        {"Main", "BottleShatter", false},  // 44
        {"Main", "PullTrap", false},  // 45
        {"Main", "SnapTrap", false},  // 46
        {"Main", "PopAcorn", false},  // 47
        {"Main", "Footstep", false},  // 48
        {"Main", "GrenadeThrow", false},  // 49
        {"Garden", "GnomeStep", false},  // 50
        {"Garden", "Sprinkler", false},  // 51
        {"Garden", "GnomeGotKicked", false},  // 52
        {"Garden", "SquishBerry", false},  // 53
        {"Garden", "ChipStuckMouse", false},  // 54
        {"Garden", "EvilPlantShoot", false},  // 55
        {"Garden", "SamFreeMice1", false},  // 56
        {"Garden", "SamFreeMice2", false},  // 57
        {"Garden", "SamFindShell1", false},  // 58
        {"Garden", "SamFindShell2", false},  // 59
        {"Garden", "SamScarecrow1", false},  // 60
        {"Garden", "SamScarecrow2", false},  // 61
        {"Garden", "SamScarecrow3", false},  // 62
        {"Garden", "SamBerries1", false},  // 63
        {"Garden", "SamBerries2", false},  // 64
        {"Garden", "SamBerries3", false},  // 65
        {"Garden", "SamFreeMice3", false},  // 66
        {"Garden", "SamPoolKey", false},  // 67
        {"Garden", "SamFido", false},  // 68
        {"Fido", "SamGotFleas", false},  // 69
        {"Fido", "SamGotTicks", false},  // 70
        {"Fido", "SamHappyDog", false},  // 71
        {"Fido", "SamRemember", false},  // 72
        {"Fido", "TickSuck", false},  // 73
        {"Fido", "TickSpit", false},  // 74
        {"Fido", "TickStep", false},  // 75
        {"Fido", "TickDie", false},  // 76
        {"Fido", "BoneHit", false},  // 77
        {"Plumbing", "SamSewerIntro", false},  // 78
        {"Plumbing", "HitSludge", false},  // 79
        {"Plumbing", "HitNail", false},  // 80
        {"Plumbing", "GutterWater", false},  // 81
        {"Plumbing", "MetalScrape", false},  // 82
        {"Plumbing", "HitPineCone", false},  // 83
        {"Plumbing", "HitLeaf", false},  // 84
        {"Playroom", "LaserBoom", false},  // 85
        {"Playroom", "SamMarble1", false},  // 86
        {"Playroom", "SamMarble2", false},  // 87
        {"Playroom", "SamMarble3", false},  // 88
        {"Playroom", "BowlingHit", false},  // 89
        {"Playroom", "KickMarble", false},  // 90
        {"Playroom", "TobbleMotor", false},  // 91
        {"Playroom", "ChipDoRace", false},  // 92
        {"Playroom", "ChipLostRace", false},  // 93
        {"Playroom", "ChipWinning", false},  // 94
        {"Playroom", "ChipYouWon", false},  // 95
        {"Playroom", "ChipSamWinning", false},  // 96
        {"Playroom", "SamPuzzle1", false},  // 97
        {"Playroom", "SamPuzzle2", false},  // 98
        {"Playroom", "TobbleShoot", false},  // 99
        {"Playroom", "SlotCar", false},  // 100
        {"Playroom", "TobbleFall", false},  // 101
        {"Playroom", "ChipReady", false},  // 102
        {"Playroom", "ChipSet", false},  // 103
        {"Playroom", "ChipGo", false},  // 104
        {"Balsa", "Propeller", false},  // 105
        {"Balsa", "AntHillBoom", false},  // 106
        {"Balsa", "BombBoom", false},  // 107
        {"Balsa", "PlaneHit", false},  // 108
        {"Balsa", "FrogJump", false},  // 109
        {"Balsa", "DiveBomb", false},  // 110
        {"Balsa", "BombFall", false},  // 111
        {"Balsa", "BalsaShoot", false},  // 112
        {"Balsa", "DragonFlyHit", false},  // 113
        {"Balsa", "SamAntHills1", false},  // 114
        {"Balsa", "SamAntHills3", false},  // 115
        {"Balsa", "SamAntHills2", false},  // 116
        {"Closet", "Servo1", false},  // 117
        {"Closet", "Servo2", false},  // 118
        {"Closet", "MineBoom", false},  // 119
        {"Closet", "ChipClick", false},  // 120
        {"Closet", "SiliconDoorOpen", false},  // 121
        {"Closet", "SamRedClovers1", false},  // 122
        {"Closet", "SamRedClovers2", false},  // 123
        {"Closet", "Vacuum", false},  // 124
        {"Closet", "VacuumCrunch", false},  // 125
        {"Closet", "MothFlap", false},  // 126
        {"Closet", "SamMoths", false},  // 127
        {"Closet", "SamComputer", false},  // 128
        {"Garbage", "CanOpen", false},  // 129
        {"Garbage", "SodaSpray", false},  // 130
        {"Garbage", "SamFlood1", false},  // 131
        {"Garbage", "SamFlood2", false},  // 132
        {"Garbage", "SamGlider", false},  // 133
        {"Garbage", "SamSoda", false},  // 134
        {"Garbage", "Propeller2", false},  // 135
        {"Park", "FrogJump", false},  // 136
        {"Park", "TongueHit", false},  // 137
        {"Park", "TongueSwoosh", false},  // 138
        {"Park", "SamFish1", false},  // 139
        {"Park", "SamFish3", false},  // 140
        {"Park", "SamFood1", false},  // 141
        {"Park", "SamFood3", false},  // 142
        {"Park", "AntBite", false},  // 143
        {"Park", "FishFlop", false},  // 144
        {"Park", "SamHive4", false},  // 145
        {"Park", "SamFish2", false},  // 146
        {"Park", "SamFood2", false},  // 147
        {"Park", "SamHive1", false},  // 148
        {"Park", "SamHive2", false},  // 149
        {"Park", "SamHive3", false},  // 150
        {"Park", "SamBottleKey", false},  // 151
        {"Title", "LogoBounce", false},  // 152
        {"Title", "FlySwatter", false},  // 153
        {"Title", "LogoVanish", false},  // 154
        {"Title", "FlyBuzz", false},  // 155
        {"Title", "SmackDown", false},  // 156
        {"Title", "Stomp", false},  // 157
        {"Bonus", "CloverBonus", false},  // 158
        {"Bonus", "MouseBonus", false},  // 159
    };
    return table;
}

// Round robin over the encodings, so each bank holds every codec and whichever
// bank a level loads exercises all of them. Songs skip MACE, whose placeholder
// data is only a hiss.
SoundEncoding EncodingForEffect(int effectNum) {
    static const SoundEncoding order[] = {
        SoundEncoding::Aiff16,   SoundEncoding::AifcIma4, SoundEncoding::AifcUlaw, SoundEncoding::AifcMace3,
        SoundEncoding::AifcAlaw, SoundEncoding::AifcSowt,
    };
    static const SoundEncoding songs[] = {
        SoundEncoding::Aiff16, SoundEncoding::AifcIma4, SoundEncoding::AifcUlaw,
        SoundEncoding::AifcAlaw, SoundEncoding::AifcSowt,
    };
    if (SoundTable().at(size_t(effectNum)).song) return songs[effectNum % 5];
    return order[effectNum % 6];
}

}  // namespace datagen
