/*
 * Holds the constant data that the sound code looks up: bank names, a file and reference distance
 * for each sound, song volumes and rumbles. Rows carry no number of their own, so position is what
 * ties them together: a sound number picks the same row in gEffectsTable and gEffectRumble, and a
 * song number picks its volume too. Banks are linked by text instead: the loader takes a name from
 * gSoundBankNames and goes through the whole effects table for rows that carry it. Any row added,
 * removed or moved must be matched in the enums and the other tables.
 */
#include "framework/objects/sound_effects.h"

// Indexed by SoundBank, and each name serves twice: as the text that rows of gEffectsTable are
// matched against, with case mattering, and as the folder in the path. SOUND_BANK_GARDEN is 4, so
// it gives "Garden" and loads rows 50 to 68. Misspelling a name here would not fail at once; the
// bank would simply match no rows, and the first attempt to play one of its sounds would assert. A
// missing comma would join two names and shift those after it, leaving a null at the end for
// CheckBankNum to catch.
const char* const gSoundBankNames[NUM_SOUND_BANKS] = {
    "Music", "Main", "Title", "Bonus", "Garden", "Fido", "Plumbing", "Playroom", "Closet", "Garbage", "Balsa", "Park",
};

// Indexed by SoundEffect; the names at the row ends are only comments, so nothing checks that they
// agree with the position. Row 15 holds "Main", "Jump" and 500: it loads ":Audio:Main:Jump.aiff",
// and heard from 1000 units away it is 500 past its reference distance, which halves its volume to
// 128. Rows of a bank stand together for reading only, as the loader scans the whole table. If a
// row were left out, the last one would be filled with null names, and the bank loops would pass
// those to strcmp. Songs play without a position, so their distance has no effect in PlaySong.
const EffectDef gEffectsTable[NUM_EFFECTS] = {
    {"Music", "TitleSong", 2000},  // SONG_TITLE
    {"Music", "ThemeSong", 2000},  // SONG_THEME
    {"Music", "GardenSong", 2000},  // SONG_GARDEN
    {"Music", "PoolSong", 2000},  // SONG_POOL
    {"Music", "FidoSong", 2000},  // SONG_FIDO
    {"Music", "PlumbingSong", 2000},  // SONG_PLUMBING
    {"Music", "PlayroomSong", 2000},  // SONG_PLAYROOM
    {"Music", "ClosetSong", 2000},  // SONG_CLOSET
    {"Music", "GarbageSong", 2000},  // SONG_GARBAGE
    {"Music", "BalsaSong", 2000},  // SONG_BALSA
    {"Music", "ParkSong", 2000},  // SONG_PARK
    {"Music", "BonusSong", 2000},  // SONG_BONUS
    {"Music", "WinSong", 2000},  // SONG_WIN
    {"Music", "LoseSong", 2000},  // SONG_LOSE
    {"Main", "ChangeSelect", 2000},  // EFFECT_CHANGESELECT
    {"Main", "Jump", 500},  // EFFECT_JUMP
    {"Main", "SkipGlide", 1000},  // EFFECT_SKIPGLIDE
    {"Main", "SkipKick", 500},  // EFFECT_SKIPKICK
    {"Main", "AcornKicked", 300},  // EFFECT_ACORNKICKED
    {"Main", "SkipLand", 300},  // EFFECT_SKIPLAND
    {"Main", "FlyGotKicked", 500},  // EFFECT_FLYGOTKICKED
    {"Main", "GetPOW", 500},  // EFFECT_GETPOW
    {"Main", "ButterflyBoom", 100},  // EFFECT_BUTTERFLYBOOM
    {"Main", "FlyWalkBuzz", 200},  // EFFECT_FLYWALKBUZZ
    {"Main", "Smack", 500},  // EFFECT_SMACK
    {"Main", "Splash", 500},  // EFFECT_SPLASH
    {"Main", "BuddyLaunch", 700},  // EFFECT_BUDDYLAUNCH
    {"Main", "BuddyBuzz", 700},  // EFFECT_BUDDYBUZZ
    {"Main", "ChipCheckpoint1", 600},  // EFFECT_CHIPCHECKPOINT1
    {"Main", "DoorCreak", 800},  // EFFECT_DOORCREAK
    {"Main", "ThrowBottleCap", 500},  // EFFECT_THROWBOTTLECAP
    {"Main", "BottleCapBounce", 10},  // EFFECT_BOTTLECAPBOUNCE
    {"Main", "MouseTrap", 1000},  // EFFECT_MOUSETRAP
    {"Main", "BuddyBoom", 300},  // EFFECT_BUDDYBOOM
    {"Main", "ChipMap1", 600},  // EFFECT_CHIPMAP1
    {"Main", "Shield", 300},  // EFFECT_SHIELD
    {"Main", "Firecracker", 600},  // EFFECT_FIRECRACKER
    {"Main", "BumbleRumble", 100},  // EFFECT_BUMBLERUMBLE
    {"Main", "ChipCheckpoint2", 100},  // EFFECT_CHIPCHECKPOINT2
    {"Main", "ChipMap2", 100},  // EFFECT_CHIPMAP2
    {"Main", "GrenadeBoom", 500},  // EFFECT_GRENADEBOOM
    {"Main", "PlaneCrash", 6000},  // EFFECT_PLANECRASH
    {"Main", "DragonFlyBuzz", 2000},  // EFFECT_DRAGONFLYBUZZ
    {"Main", "BottleCrack", 700},  // EFFECT_BOTTLECRACK
    {"Main", "BottleShatter", 700},  // EFFECT_BOTTLESHATTER
    {"Main", "PullTrap", 1000},  // EFFECT_PULLTRAP
    {"Main", "SnapTrap", 1000},  // EFFECT_SNAPTRAP
    {"Main", "PopAcorn", 100},  // EFFECT_POPACORN
    {"Main", "Footstep", 100},  // EFFECT_FOOTSTEP
    {"Main", "GrenadeThrow", 400},  // EFFECT_GRENADETHROW
    {"Garden", "GnomeStep", 500},  // EFFECT_GNOMESTEP
    {"Garden", "Sprinkler", 300},  // EFFECT_SPRINKLER
    {"Garden", "GnomeGotKicked", 400},  // EFFECT_GNOMEGOTKICKED
    {"Garden", "SquishBerry", 900},  // EFFECT_SQUISHBERRY
    {"Garden", "ChipStuckMouse", 600},  // EFFECT_CHIPSTUCKMOUSE
    {"Garden", "EvilPlantShoot", 700},  // EFFECT_EVILPLANTSHOOT
    {"Garden", "SamFreeMice1", 600},  // EFFECT_SAMFREEMICE1
    {"Garden", "SamFreeMice2", 600},  // EFFECT_SAMFREEMICE2
    {"Garden", "SamFindShell1", 600},  // EFFECT_SAMFINDSHELL1
    {"Garden", "SamFindShell2", 600},  // EFFECT_SAMFINDSHELL2
    {"Garden", "SamScarecrow1", 600},  // EFFECT_SAMSCARECROW1
    {"Garden", "SamScarecrow2", 600},  // EFFECT_SAMSCARECROW2
    {"Garden", "SamScarecrow3", 600},  // EFFECT_SAMSCARECROW3
    {"Garden", "SamBerries1", 600},  // EFFECT_SAMBERRIES1
    {"Garden", "SamBerries2", 600},  // EFFECT_SAMBERRIES2
    {"Garden", "SamBerries3", 600},  // EFFECT_SAMBERRIES3
    {"Garden", "SamFreeMice3", 600},  // EFFECT_SAMFREEMICE3
    {"Garden", "SamPoolKey", 600},  // EFFECT_SAMPOOLKEY
    {"Garden", "SamFido", 600},  // EFFECT_SAMFIDO
    {"Fido", "SamGotFleas", 700},  // EFFECT_SAMGOTFLEAS
    {"Fido", "SamGotTicks", 700},  // EFFECT_SAMGOTTICKS
    {"Fido", "SamHappyDog", 700},  // EFFECT_SAMHAPPYDOG
    {"Fido", "SamRemember", 700},  // EFFECT_SAMREMEMBER
    {"Fido", "TickSuck", 700},  // EFFECT_TICKSUCK
    {"Fido", "TickSpit", 400},  // EFFECT_TICKSPIT
    {"Fido", "TickStep", 400},  // EFFECT_TICKSTEP
    {"Fido", "TickDie", 500},  // EFFECT_TICKDIE
    {"Fido", "BoneHit", 500},  // EFFECT_BONEHIT
    {"Plumbing", "SamSewerIntro", 700},  // EFFECT_SAMSEWERINTRO
    {"Plumbing", "HitSludge", 700},  // EFFECT_HITSLUDGE
    {"Plumbing", "HitNail", 700},  // EFFECT_HITNAIL
    {"Plumbing", "GutterWater", 1000},  // EFFECT_GUTTERWATER
    {"Plumbing", "MetalScrape", 1000},  // EFFECT_METALSCRAPE
    {"Plumbing", "HitPineCone", 1000},  // EFFECT_HITPINECONE
    {"Plumbing", "HitLeaf", 1000},  // EFFECT_HITLEAF
    {"Playroom", "LaserBoom", 400},  // EFFECT_LASERBOOM
    {"Playroom", "SamMarble1", 600},  // EFFECT_SAMMARBLE1
    {"Playroom", "SamMarble2", 600},  // EFFECT_SAMMARBLE2
    {"Playroom", "SamMarble3", 600},  // EFFECT_SAMMARBLE3
    {"Playroom", "BowlingHit", 500},  // EFFECT_BOWLINGHIT
    {"Playroom", "KickMarble", 900},  // EFFECT_KICKMARBLE
    {"Playroom", "TobbleMotor", 10},  // EFFECT_TOBBLEMOTOR
    {"Playroom", "ChipDoRace", 610},  // EFFECT_CHIPDORACE
    {"Playroom", "ChipLostRace", 1500},  // EFFECT_CHIPLOSTRACE
    {"Playroom", "ChipWinning", 1500},  // EFFECT_CHIPWINNING
    {"Playroom", "ChipYouWon", 1500},  // EFFECT_CHIPYOUWON
    {"Playroom", "ChipSamWinning", 1500},  // EFFECT_CHIPSAMWINNING
    {"Playroom", "SamPuzzle1", 610},  // EFFECT_SAMPUZZLE1
    {"Playroom", "SamPuzzle2", 610},  // EFFECT_SAMPUZZLE2
    {"Playroom", "TobbleShoot", 400},  // EFFECT_TOBBLESHOOT
    {"Playroom", "SlotCar", 400},  // EFFECT_SLOTCAR
    {"Playroom", "TobbleFall", 1000},  // EFFECT_TOBBLEFALL
    {"Playroom", "ChipReady", 1500},  // EFFECT_CHIPREADY
    {"Playroom", "ChipSet", 1500},  // EFFECT_CHIPSET
    {"Playroom", "ChipGo", 1500},  // EFFECT_CHIPGO
    {"Balsa", "Propeller", 400},  // EFFECT_PROPELLER
    {"Balsa", "AntHillBoom", 4000},  // EFFECT_ANTHILLBOOM
    {"Balsa", "BombBoom", 3000},  // EFFECT_BOMBBOOM
    {"Balsa", "PlaneHit", 1500},  // EFFECT_PLANEHIT
    {"Balsa", "FrogJump", 6000},  // EFFECT_FROGJUMP_BALSA
    {"Balsa", "DiveBomb", 6000},  // EFFECT_DIVEBOMB
    {"Balsa", "BombFall", 6000},  // EFFECT_BOMBFALL
    {"Balsa", "BalsaShoot", 2000},  // EFFECT_BALSASHOOT
    {"Balsa", "DragonFlyHit", 2000},  // EFFECT_DRAGONFLYHIT
    {"Balsa", "SamAntHills1", 2000},  // EFFECT_SAMANTHILLS1
    {"Balsa", "SamAntHills3", 2000},  // EFFECT_SAMANTHILLS3
    {"Balsa", "SamAntHills2", 2000},  // EFFECT_SAMANTHILLS2
    {"Closet", "Servo1", 10},  // EFFECT_SERVO1
    {"Closet", "Servo2", 300},  // EFFECT_SERVO2
    {"Closet", "MineBoom", 500},  // EFFECT_MINEBOOM
    {"Closet", "ChipClick", 500},  // EFFECT_CHIPCLICK
    {"Closet", "SiliconDoorOpen", 500},  // EFFECT_SILICONDOOROPEN
    {"Closet", "SamRedClovers1", 2000},  // EFFECT_SAMREDCLOVERS1
    {"Closet", "SamRedClovers2", 2000},  // EFFECT_SAMREDCLOVERS2
    {"Closet", "Vacuum", 1500},  // EFFECT_VACUUM
    {"Closet", "VacuumCrunch", 3000},  // EFFECT_VACUUMCRUNCH
    {"Closet", "MothFlap", 400},  // EFFECT_MOTHFLAP
    {"Closet", "SamMoths", 2000},  // EFFECT_SAMMOTHS
    {"Closet", "SamComputer", 2000},  // EFFECT_SAMCOMPUTER
    {"Garbage", "CanOpen", 2000},  // EFFECT_CANOPEN
    {"Garbage", "SodaSpray", 10},  // EFFECT_SODASPRAY
    {"Garbage", "SamFlood1", 2000},  // EFFECT_SAMFLOOD1
    {"Garbage", "SamFlood2", 2000},  // EFFECT_SAMFLOOD2
    {"Garbage", "SamGlider", 2000},  // EFFECT_SAMGLIDER
    {"Garbage", "SamSoda", 2000},  // EFFECT_SAMSODA
    {"Garbage", "Propeller2", 1000},  // EFFECT_PROPELLER2
    {"Park", "FrogJump", 600},  // EFFECT_FROGJUMP_PARK
    {"Park", "TongueHit", 1000},  // EFFECT_TONGUEHIT
    {"Park", "TongueSwoosh", 500},  // EFFECT_TONGUESWOOSH
    {"Park", "SamFish1", 2000},  // EFFECT_SAMFISH1
    {"Park", "SamFish3", 2000},  // EFFECT_SAMFISH3
    {"Park", "SamFood1", 2000},  // EFFECT_SAMFOOD1
    {"Park", "SamFood3", 2000},  // EFFECT_SAMFOOD3
    {"Park", "AntBite", 200},  // EFFECT_ANTBITE
    {"Park", "FishFlop", 200},  // EFFECT_FISHFLOP
    {"Park", "SamHive4", 2000},  // EFFECT_SAMHIVE4
    {"Park", "SamFish2", 2000},  // EFFECT_SAMFISH2
    {"Park", "SamFood2", 2000},  // EFFECT_SAMFOOD2
    {"Park", "SamHive1", 2000},  // EFFECT_SAMHIVE1
    {"Park", "SamHive2", 2000},  // EFFECT_SAMHIVE2
    {"Park", "SamHive3", 2000},  // EFFECT_SAMHIVE3
    {"Park", "SamBottleKey", 2000},  // EFFECT_SAMBOTTLEKEY
    {"Title", "LogoBounce", 400},  // EFFECT_LOGOBOUNCE
    {"Title", "FlySwatter", 400},  // EFFECT_FLYSWATTER
    {"Title", "LogoVanish", 400},  // EFFECT_LOGOVANISH
    {"Title", "FlyBuzz", 400},  // EFFECT_FLYBUZZ
    {"Title", "SmackDown", 400},  // EFFECT_SMACKDOWN
    {"Title", "Stomp", 400},  // EFFECT_STOMP
    {"Bonus", "CloverBonus", 400},  // EFFECT_CLOVERBONUS
    {"Bonus", "MouseBonus", 400},  // EFFECT_MOUSEBONUS
};

// Indexed by song number and multiplied by 256 in PlaySong, so 1.0 would equal the level
// PlayEffect uses; all the songs are set above that. The title song's 1.9 becomes 486 after the
// fraction is cut, and EFFECTS_VOLUME then brings it to 388 on both sides. The closet song, the
// lowest at 1.1, becomes 281 and then 224. The array size is fixed, so a new song without a value
// here would get 0 and play silently.
const float gSongVolumes[NUM_SONGS] = {1.9f, 1.8f, 1.2f, 1.8f, 1.2f, 1.3f, 1.4f, 1.1f, 1.3f, 1.4f, 1.3f, 1.6f, 1.3f, 1.3f};

// Indexed by SoundEffect, with low-frequency strength, high-frequency strength and length in
// milliseconds. Rows of zeros have to stay, since they keep the later rows at their numbers:
// dropping one would hand each later rumble to the sound before it. Row 24, EFFECT_SMACK, drives
// both strengths at full for 300 ms, while row 106, EFFECT_ANTHILLBOOM, uses the low one at half
// for 750 ms. To give a sound a rumble, change its existing row and make sure ms is not 0, because
// PlayEffectRumble skips the row otherwise, whatever its strengths. The song rows have none.
const EffectRumble gEffectRumble[NUM_EFFECTS] = {
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0.0f, 0.5f, 60},  // EFFECT_SKIPGLIDE
    {0, 0, 0},
    {1.0f, 0.0f, 150},  // EFFECT_ACORNKICKED
    {0, 0, 0},
    {1.0f, 0.0f, 150},  // EFFECT_FLYGOTKICKED
    {0.0f, 0.7f, 150},  // EFFECT_GETPOW
    {0.7f, 0.0f, 150},  // EFFECT_BUTTERFLYBOOM
    {0, 0, 0},
    {1.0f, 1.0f, 300},  // EFFECT_SMACK
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {1.0f, 0.0f, 200},  // EFFECT_SNAPTRAP
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0.0f, 1.0f, 150},  // EFFECT_GNOMEGOTKICKED
    {1.0f, 0.0f, 200},  // EFFECT_SQUISHBERRY
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {1.0f, 0.0f, 150},  // EFFECT_KICKMARBLE
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0.5f, 0.0f, 750},  // EFFECT_ANTHILLBOOM
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0.0f, 0.9f, 50},  // EFFECT_BALSASHOOT
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0.0f, 0.6f, 150},  // EFFECT_LOGOBOUNCE
    {0.0f, 1.0f, 150},  // EFFECT_FLYSWATTER
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0.0f, 1.0f, 200},  // EFFECT_STOMP
    {0, 0, 0},
    {0, 0, 0},
};
