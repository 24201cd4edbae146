#include "datagen/tables.h"

namespace datagen {

// Every terrain with what lies on it. Fence types are those whose sprite in
// the level's scene group is a fence texture, not one of its icons or its
// map. The pond list follows the fence list in the same two-number rows, but
// its types are water types 0-2. One row adds a kind of item; a snail's parameters
// are its quest, its heading in 45-degree steps and its reward. Whatever harms
// the hero is moved out of reach of the start and the checkpoints wherever its
// row puts it (start_clearance.h), so "in sight of the start" is at that reach.
const std::vector<TerrainSpec>& TerrainTable() {
    static const std::vector<TerrainSpec> table = {
        {":Terrain:Level1_Garden.ter", 10, 10, 150, 260, {0.35f, 0.6f, 0.25f}, 101,
         {
             {1, 1, {1, 2, 2, 0}},  // snail: scarecrow
             {1, 1, {8, 4, 0, 0}},  // snail: free the mice
             {2, 3, {}},  // sprinkler
             {3, 4, {}},  // butterfly
             {4, 3, {}},  // gnome
             {5, 6, {}},  // foliage 5
             {6, 6, {}},  // foliage 6
             {8, 6, {}},  // foliage 8
             {9, 6, {}},  // acorn
             {10, 3, {}},  // house fly
             {11, 1, {}},  // scarecrow
             {11, 1, {1, 0, 0, 0}},  // the scarecrow's piece
             {35, 3, {}},  // POW
             {42, 2, {}},  // mouse trap
             {42, 2, {1, 0, 0, 0}},  // mouse trap, turned
             {42, 1, {0, 0, 0, 1}},  // mouse trap, set with its bait
             {36, 1, {}},  // firecracker
             {28, 1, {}},  // rotating bar
             // One POW of every kind but the keys, which each level places itself.
             {35, 2, {1, 0, 0, 0}},  // POW: glide
             {35, 1, {2, 0, 0, 0}},  // POW: map
             {35, 1, {3, 0, 0, 0}},  // POW: free life
             {35, 1, {4, 0, 0, 0}},  // POW: speed run
             {35, 2, {5, 0, 0, 0}},  // POW: buddy bug
             {35, 1, {8, 0, 0, 0}},  // POW: third key
             {35, 2, {9, 0, 0, 0}},  // POW: clover
             {35, 1, {10, 0, 0, 0}},  // POW: clover piece A
             {35, 1, {11, 0, 0, 0}},  // POW: clover piece B
             {35, 1, {12, 0, 0, 0}},  // POW: shield
             {3, 2, {5, 0, 0, 0}},  // butterfly with a buddy bug
             {3, 1, {12, 0, 0, 1}},  // butterfly with a shield, coming back
             {35, 1, {6, 0, 0, 0}},  // the first key
             {17, 2, {1, 0, 0, 0}},  // scenery 17
             {18, 3, {1, 0, 0, 0}},  // scenery 18
             {20, 2, {}},  // foliage 20
             {21, 3, {0, 0, 0, 0}},  // scenery 21
             {29, 2, {}},  // foliage 29
             {24, 1, {}, Place::OnWater},  // floating pad
             {24, 1, {0, 0, 0, 1}, Place::OnWater},  // floating pad with the first key
             {32, 2, {}, Place::OnWater},  // floater 32
         },
         {
             {6, {{4, 2, {}}, {10, 1, {}}}},  // gnome, house fly
         },
         {
             {0, 12},
             {12, 10},
             {5, 8},
         },
         {
             {0, 5},
         },
         1, true,
         {
             {9, -1, 4, {}},  // acorn ahead of the start
             {35, 0, 2, {3, 0, 0, 0}},  // a free life straight ahead, on the way to the snail
             {35, -2, 2, {5, 0, 0, 0}},  // a buddy bug beside it
             {4, -4, 5, {}},  // a gnome in sight of the start
             // A sprinkler and two evil-plant spawners by it, well off the
             // way to the left: the flowers grow only where the hero goes to it.
             {2, -16, 22, {}},
             {12, -15, 21, {}},
             {12, -17, 21, {}},
             // The shell-less snail beside the way, side-on to the hero in
             // his first view and in earshot as he passes; for its shell it
             // gives the first key, whose door stands across the way beyond.
             {1, -2.4f, 5, {0, 2, 0, 0}},
             {7, 1, 1, {}},  // and its shell beside the start
             {13, -0.3f, 12, {0, 0, 0, 0}},  // the first key's door, its face to the start
         }},
        {":Terrain:Level2_SideWalk.ter", 10, 10, 150, 120, {0.8f, 0.8f, 0.76f}, 102,
         {
             {1, 1, {5, 0, 1, 0}},  // snail: berries
             {1, 1, {3, 6, 0, 0}},  // snail: hint
             {4, 2, {}},  // gnome
             {5, 4, {}},  // foliage 5
             {9, 6, {}},  // acorn
             {14, 1, {}},  // ride
             {22, 4, {}, Place::InMarkedArea},  // snake hole, in the snake area
             {26, 6, {}},  // berry
             {35, 3, {}},  // POW
             {36, 2, {}},  // firecracker
             {37, 2, {}},  // bottle
             {37, 1, {}, Place::AheadOfStart},  // bottle
             {13, 1, {1, 1, 0, 0}, Place::AheadOfStart},  // key door of the second key
             {17, 2, {2, 0, 0, 0}},  // scenery 17
             {18, 2, {0, 0, 0, 0}},  // scenery 18
             {21, 2, {1, 0, 0, 0}},  // scenery 21
             {31, 2, {}, Place::OnWater},  // floater 31, on the water here
             {10, 4, {}},  // house fly
         },
         {
             {6, {{4, 2, {}}}},  // gnome
             {4, {{10, 2, {}}}},  // house flies
         },
         {
             {15, 12},
             {15, 10},
             {0, 8},
         },
         {
             {0, 5},
         },
         0, true,
         {
             {14, 0, 4, {4, 0, 0, 0}},  // a creature to ride, on the path in the first view, facing the way
             {35, -1.5f, 3, {7, 0, 0, 0}},  // the second key, by the way before its door
             {10, 1, 4, {}},  // a house fly in sight of the start, short of the snake area
             // The checkpoint chipmunk beside the way just short of the snake
             // area, facing the start: inside it the snake comes for the hero
             // wherever he stands.
             {19, -4, 3.5f, {4, 0, 0, 0}},
         },
         {0.3f, 0.65f}},  // the snake area
        {":Terrain:Level3_DogHair.ter", 10, 10, 150, 320, {1.0f, 1.0f, 0.9f}, 103,
         {
             {9, 4, {}},  // acorn
             {35, 3, {}},  // POW
         },
         {},
         {
             {1, 10},
             {2, 8},
         },
         {},
         0, true,
         {
             // The two fleas and two ticks, which are the level's goal, out
             // on the open hair past the way's end, seen from it as the hero
             // comes; none patrols a loop to join the others. Each stands
             // more than its notice (about ten tiles) from the others and
             // from the way's end, so that they come at him one at a time
             // and not as a pack. Each takes three or four kicks, each kick
             // knocking it off, so four are a fair hunt.
             {39, -8, 38, {}},
             {38, 8, 38, {}},
             {38, -12, 54, {}},
             {39, 12, 54, {}},
         },
         {},
         0.2f,
         false},
        {":Terrain:Level5_Playroom.ter", 10, 10, 150, 80, {0.92f, 0.68f, 0.46f}, 105,
         {
             {1, 1, {2, 0, 1, 0}},  // snail: bowling pins
             {1, 1, {9, 2, 2, 0}},  // snail: puzzle
             {15, 1, {}},  // marble
             {16, 1, {}},  // bowling pins
             {35, 3, {}},  // POW
             {41, 2, {}},  // push block
             {43, 3, {}},  // soldier
             {44, 3, {}},  // scenery 44
             {45, 2, {}},  // tobble toy
             {47, 1, {0, 0, 0, 0}},  // scenery 47: its first form and the others
             {47, 2, {2, 1, 0, 0}},
             {47, 2, {5, 4, 0, 0}},  // not its random form: that may pick 27, the level exit
             {50, 3, {}},  // long object 50
             {13, 1, {0, 2, 0, 0}, Place::AheadOfStart},  // key door of the third key
             {18, 1, {0, 0, 0, 0}},  // scenery 18, the big one
             {18, 2, {1, 0, 0, 0}},  // scenery 18
             {31, 2, {}},  // floater 31, on land with a shadow here
             {19, 1, {0, 4, 0, 0}},  // chipmunk with the key the race wins
         },
         {
             {7, {{43, 1, {}}}},  // soldier
             // The race tracks, a point a world unit: the hero's car 4 tiles
             // ahead of the start, the snail's beside it on the outer loop.
             {13, {{40, 1, {0, 0, 0, 0}}}, true, -13, 4, 150},
             {15, {{40, 1, {1, 0, 0, 0}}}, true, -13, 4, 150},
         },
         {
             {2, 12},
             {7, 10},
         },
         {},
         1, true,
         {
             {41, -6, 5, {1, 0, 0, 0}},  // a push block on the way
             {35, 1.5f, 3, {8, 0, 0, 0}},  // the third key, by the way before its door
             {50, 7, 10, {}},  // a crayon
             {46, 3, 6, {0, 0, 0, 0}},  // the puzzle base, its pieces round it
             {46, -2, 4, {1, 0, 0, 0}},
             {46, 3, 10, {2, 0, 0, 0}},
             {46, 6, 3, {3, 0, 0, 0}},
             {43, 0, 8, {}},  // a soldier a short walk into the room
             {45, -2, 6, {}},  // a tobble toy before it
         }},
        {":Terrain:Level6_Closet.ter", 10, 10, 150, 100, {0.95f, 0.9f, 1.0f}, 106,
         {
             {1, 1, {11, 0, 0, 0}},  // snail: chip door hint
             {1, 1, {12, 4, 1, 0}},  // snail: red clovers
             {35, 3, {}},  // POW
             {43, 2, {}},  // soldier
             {48, 2, {}},  // glow object
             {59, 3, {}},  // scenery 59
             {60, 2, {0, 0, 0, 0}},  // moth of path 0
             {60, 1, {1, 0, 0, 0}},  // moth of path 1
             {61, 2, {}},  // computer bug
             {62, 1, {1, 0, 0, 0}},  // chip 1
             {62, 1, {2, 0, 0, 0}},  // chip 2
             {57, 2, {}},  // rolling ball
             {56, 2, {}},  // bounce pad
             {64, 1, {0, 0, 0, 0}},  // scenery 64: its three kinds
             {64, 1, {1, 1, 0, 0}},
             {64, 1, {2, 2, 0, 0}},
             {55, 1, {0, 0, 0, 0}},  // stacked scenery 55: a stack of two and a single box
             {55, 1, {1, 0, 0, 0}},
             {66, 1, {1, 0, 0, 0}},  // stacked scenery 66
             {67, 1, {0, 1, 0, 0}},  // scenery 67
             {67, 1, {1, 0, 0, 0}},
             {49, 2, {}},  // scenery 49
             {65, 2, {}},  // roach
             {13, 1, {0, 2, 0, 0}, Place::AheadOfStart},  // the big key door
         },
         {
             {6, {{58, 1, {}}}},  // vacuum
             // Red clover hangers, one every 370 points, hung from 2200 above
             // the loop's first point down by 100 apiece: round a stair of
             // shelves ahead and to the right of the start, from which the
             // hero jumps to each clover.
             {8, {{63, 1, {}}}, true, 13, 20, 40, 1750, 370, 100},
             {7, {{25, 1, {}}}, false, 0, 0, 20},  // the bee with the bag
             {5, {{61, 1, {}}, {65, 1, {}}}},  // computer bug, roach
             {9, {{60, 1, {0, 0, 0, 0}}}},  // moth path 0
             {4, {{60, 1, {1, 0, 0, 0}}}},  // moth path 1
         },
         {
             {5, 12},
             {12, 10},
             {11, 8},
         },
         {},
         1, true,
         {
             {57, 2, 3, {}},  // rolling ball ahead of the start
             {35, -1.5f, 3, {6, 0, 0, 0}},  // the first key, by the way before the big key door
             // The silicon door, chip 0 and a glowing object by it, clear of
             // the big key door that stands across the way ahead.
             {13, -7, 7, {0, 0, 0, 0}},
             {62, -5, 4, {0, 0, 0, 0}},
             {48, -4.5f, 7, {}},
             {55, -14, 2, {2, 0, 0, 0}},  // a stack of two shoe boxes off to the side
             {55, -14, 2, {3, 1, 0, 0}},
             // A moth in sight of the start, out of its reach until the hero
             // walks over to it, and a computer bug further off.
             {60, 5, 6, {0, 0, 0, 0}},
             {61, 3, 8, {}},
             {65, -3, 5, {}},  // a roach in sight of the start
         }},
        {":Terrain:Level8_Garbage.ter", 10, 10, 150, 200, {0.7f, 0.68f, 0.52f}, 108,
         {
             {1, 1, {18, 2, 0, 0}},  // snail: soda can hint
             {35, 3, {}},  // POW
             {38, 2, {}},  // flea
             {65, 2, {}},  // roach
             {80, 1, {0, 0, 0, 0}},  // garbage scenery 80: its four kinds
             {80, 1, {1, 0, 0, 0}},
             {80, 1, {2, 0, 0, 0}},
             {80, 1, {3, 0, 0, 0}},
             {81, 1, {0, 0, 0, 0}},  // garbage scenery 81: its two kinds
             {81, 1, {1, 0, 0, 0}},
             {82, 1, {0, 0, 0, 0}},  // garbage scenery 82: standing and lying
             {82, 1, {1, 1, 0, 0}},
             {83, 2, {}},  // garbage scenery 83
             {84, 2, {}},  // garbage scenery 84
             {52, 3, {}},  // dragonfly
             {13, 1, {0, 1, 0, 0}, Place::AheadOfStart},  // key door of the second key
             {18, 2, {}},  // scenery 18
             {32, 2, {}, Place::OnWater},  // floater 32
         },
         {
             {6, {{52, 2, {}}}},  // dragonfly
             {4, {{65, 1, {}}}},  // roach
         },
         {
             {15, 12},  // fence of corrugated metal
             {13, 10},  // chain-link fence
         },
         {
             {1, 6},  // pond of murky water
         },
         0, true,
         {
             {79, -4, 6, {}},  // the soda can by the way in
             {35, -1.5f, 3, {7, 0, 0, 0}},  // the second key, by the way before its door
             // The flood quest, met first: the water rises from the start and
             // sends the carrier once it is up unless these three mice are
             // free, so the snail that says so and the traps stand by the
             // way. Each trap lies along it, so that a hero who walks over
             // from the way meets its long side, where a grab frees the
             // mouse; the mouse sits past its far end, its tail under the bar.
             {1, 2.5f, 2, {16, 6, 1, 0}},
             {42, 3.5f, 5, {0, 0, 0, 2}},
             {42, -3.5f, 13, {0, 0, 0, 2}},
             {42, 3.5f, 20, {0, 0, 0, 2}},
             {1, 3, 11, {17, 6, 0, 0}},  // snail: the glider hint, by the first wing
             // The glider, which is the level's goal: its wings and tail
             // beside the way, one after another, and its body at the way's end.
             {85, -2, 10, {1, 0, 0, 0}},
             {85, 2, 17, {1, 0, 0, 0}},
             {85, -2, 24, {2, 0, 0, 0}},
             {85, 4.5f, 31, {0, 0, 0, 0}},
             {80, -7, 12, {1, 0, 0, 0}},
             {82, 8, 14, {1, 2, 0, 0}},
             {52, 0, 5, {}},  // a dragonfly in sight of the start
             {65, -4, 7, {}},  // and a roach, clear of the first trap
         },
         {},
         0.2f,
         false},
        {":Terrain:Level9_Balsa.ter", 10, 10, 240, 380, {0.9f, 0.78f, 0.55f}, 109,
         {
             {5, 6, {}},  // foliage 5
             {6, 6, {}},  // foliage 6
             {35, 2, {}},  // POW
             {53, 6, {}},  // cloud
             {54, 3, {}},  // frog
         },
         {
             {8, {{52, 3, {}}}},  // dragonfly
         },
         // No fence inside: the plane would crash into it high in the air.
         {},
         {},
         0, true,
         {
             // Ant hills under the plane's first run (heading 0, toward -z),
             // 1.6 s of flight apart. The first is in view once the level
             // has faded in, with time left to aim: a bomb carries some 700
             // on as it falls. Nothing else stands in that lane, whose fence
             // is 12 s of flight ahead: a frog there leaps at the plane.
             {51, 0, -11, {}},
             {51, 0, -17, {}},
             {51, -3, -23, {}},
             {51, 3, -29, {}},
             {51, 0, -35, {}},
         },
         {},
         // The plane sets off toward -z at once: it starts past the middle,
         // with most of the floor ahead of it and room enough behind it to
         // turn before it meets the fence.
         0.6f},
        {":Terrain:Level10_Park.ter", 10, 10, 150, 300, {0.3f, 0.55f, 0.3f}, 110,
         {
             {1, 1, {13, 0, 1, 0}},  // snail: feed the fish
             {1, 1, {14, 2, 2, 0}},  // snail: receptacle
             {1, 1, {19, 6, 0, 0}},  // snail: bottle key hint
             {5, 5, {}},  // foliage 5
             {6, 5, {}},  // foliage 6
             {35, 3, {}},  // POW
             {68, 1, {0, 0, 0, 0}},  // ants with each of the three loads
             {68, 1, {1, 0, 0, 0}},
             {68, 1, {2, 0, 0, 0}},
             {54, 3, {}},  // park frog
             {69, 3, {}, Place::OnWater},  // fish, in the ponds
             {70, 2, {}, Place::OnWater},  // floater 70
             {71, 3, {}},  // scenery 71
             {72, 2, {}},  // bubble vent
             {73, 1, {0, 0, 0, 0}},  // scenery 73: its three tables
             {73, 1, {1, 0, 0, 0}},
             {73, 1, {2, 0, 0, 0}},
             {75, 1, {0, 0, 0, 0}},  // scenery 75
             {75, 1, {2, 1, 0, 0}},
             {74, 2, {}, Place::OnWater},  // sinking platform
             {19, 1, {0, 1, 0, 0}},  // chipmunk with the map
             {19, 1, {2, 2, 0, 0}},  // chipmunk that only takes acorns
             {9, 4, {}},  // acorns to trade
             {13, 1, {2, 0, 0, 0}, Place::AheadOfStart},  // key door of the first key
             {18, 2, {}},  // scenery 18
             {37, 1, {}},  // bottle
         },
         {
             {6, {{68, 1, {1, 0, 0, 0}}, {68, 1, {2, 0, 0, 0}}}},  // ants with loads
         },
         {
             {13, 12},  // railings
             {14, 10},
         },
         {
             {0, 6},  // ponds of clear water
             {0, 4},
         },
         0, true,
         {
             // The bee hive in the first view, its entrance toward the start.
             // The entrance stands 660 above its foot, so a step 640 high (the
             // park doubles its heights) rises to the hive's side under it: a
             // hero who walks up the step and on into the hive is in.
             {78, 9, 22, {}, 320},
             {77, 4, 12, {0, 0, 0, 0}},  // kindling to carry to it
             {77, 5, 11, {1, 0, 0, 0}},
             {77, 3, 13, {0, 0, 0, 0}},
             {77, 6, 13, {1, 0, 0, 0}},
             {77, 2, 12, {0, 0, 0, 0}},
             {77, 7, 11, {1, 0, 0, 0}},
             {35, -1, 4, {5, 0, 0, 0}},  // a buddy bug to light it
             // The snail that tells what the hive wants, beside the hearth
             // under it: its lines count the kindling while the hero lays it.
             {1, 10.5f, 19.5f, {15, 4, 0, 0}},
             // Two more: a bug that misses is gone, and the hive has no other
             // way to be lit.
             {35, 4, 16, {5, 0, 0, 0}},
             {35, 7, 17, {5, 0, 0, 0}},
             {19, -3, 6, {4, 0, 0, 0}},  // chipmunk with a checkpoint, facing the start
             {35, 1.5f, 2.5f, {6, 0, 0, 0}},  // the first key, by the way before its door
             // The receptacle beside the way to the hive, on dry ground: in a
             // pond it stood under water.
             {76, 0.5f, 8, {}},
             {9, -2, 3, {}},  // an acorn for it
             {68, 1, 4, {0, 0, 0, 0}},  // an ant with its load and a frog in sight of the start
             {54, -2, 5, {}},
         },
         {},
         0.2f,
         true,
         // Doubled by the park: 2160 under the start, where the fog then
         // begins 0.6 of the far clip out instead of at the eye.
         1080},
        {":Terrain:Title.ter", 8, 8, 100, 150, {0.35f, 0.6f, 0.25f}, 111,
         {
             {5, 6, {}},  // foliage 5
             {6, 6, {}},  // foliage 6
             {8, 6, {}},  // foliage 8
         },
         {
             {5, {{25, 1, {}}}},  // bumble bee
         },
         {},
         {},
         0, false},
    };
    return table;
}

}  // namespace datagen
