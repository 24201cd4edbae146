#include "datagen/tables.h"

namespace datagen {

namespace {

constexpr AnimEnd L = AnimEnd::Loop;
constexpr AnimEnd S = AnimEnd::Stop;

// n looping animations.
std::vector<AnimSpec> Loops(int n) { return std::vector<AnimSpec>(size_t(n), AnimSpec{L, {}}); }

}  // namespace

// One row per skeleton type, in type order. The animations are the numbers the
// game plays for the type; those the game waits to end stop, the rest loop.
// Flags are only those an action waits for (a kick's contact, a throw's
// release), once a cycle; no placeholder animation clears a flag. The bonus
// toss (player anim 31) loops, since the tally waits for one throw per item.
const std::vector<SkeletonSpec>& SkeletonTable() {
    static const std::vector<SkeletonSpec> table = {
        {"Skip_Explore", "Grasshopper", 26,
         {
             {L, {}},  // 0 idle 1
             {L, {}},  // 1 walk
             {L, {}},  // 2 jump
             {S, {}},  // 3 land
             {L, {}},  // 4 glide
             {S, {0}},  // 5 grab: the hand closes
             {L, {}},  // 6 walk carrying
             {L, {}},  // 7 stand carrying
             {L, {}},  // 8 jump carrying
             {L, {}},  // 9 fall carrying
             {L, {}},  // 10 fall
             {S, {}},  // 11 throw
             {S, {0}},  // 12 kick: the foot strikes
             {S, {}},  // 13 land carrying
             {L, {}},  // 14 swim
             {L, {}},  // 15 ride
             {L, {}},  // 16 knocked down
             {L, {}},  // 17 glide carrying
             {S, {}},  // 18 get up
             {L, {}},  // 19 hit
             {L, {}},  // 20 eaten
             {L, {}},  // 21 speed run
             {L, {}},  // 22 slot car
             {L, {}},  // 23 push
             {S, {}},  // 24 idle 2
             {S, {}},  // 25 knocked dead
             {S, {}},  // 26 drown
             {L, {}},  // 27 stand
             {L, {}},  // 28 idle carrying 1
             {S, {}},  // 29 idle carrying 2
             {L, {}},  // 30 idle 3
             {L, {0}},  // 31 bonus toss: one throw a cycle
             {L, {}},  // 32 pilot
             {L, {}},  // 33 fall from plane
             {L, {}},  // 34 carried
             {L, {}},  // 35 vacuumed
         }},
        {"Skip_Tunnel", "Grasshopper", 26, {{L, {}}, {L, {}}, {L, {}}, {S, {}}, {S, {}}}},
        {"Skip_Title", "Grasshopper", 26,
         {{L, {}}, {L, {}}, {L, {}}, {S, {}}, {S, {}}, {L, {0}}, {S, {}}, {L, {0}}, {L, {}}}},
        {"Snail", "Snail", 7, Loops(2), &SnailBody()},
        {"Gnome", "Gnome", 18, {{L, {}}, {L, {}}, {L, {0}}, {L, {}}}, &GnomeBody()},  // the punch: flag 0 picks the throw side
        // The fly's bite: flag 0 opens the jaws; the downed pose stays down.
        {"HouseFly", "HouseFly", 8, {{L, {}}, {L, {}}, {L, {}}, {S, {}}, {L, {0}}}, &HouseFlyBody()},
        {"EvilPlant", "EvilPlant", 9, {{S, {}}, {L, {}}, {L, {1, 0}}, {L, {}}, {L, {}}}, &EvilPlantBody()},
        // stand, give (flag 0: the paw opens), hold, look left and right, point,
        // an unused pose, hold in the right paw; flag 1 is its own holding flag
        {"Chipmunk", "Chipmunk", 18, {{L, {}}, {S, {0}}, {L, {}}, {S, {}}, {S, {}}, {L, {}}, {L, {}}, {L, {}}},
         &ChipmunkBody()},
        {"SnakeHead", "SnakeHead", 8, Loops(3), &SnakeHeadBody()},  // crawl, mouth open, swallow
        {"BuddyBug", "BuddyBug", 4, Loops(2), &BuddyBugBody()},
        {"Checkpoint", "Checkpoint", 4, Loops(2), &CheckpointBody()},  // held dark, set down lit
        // Flea: the jump's push (flag 2), the throw's release and the pick-up's grab (flag 0).
        {"Flea", "Flea", 11, {{L, {}}, {L, {2}}, {S, {0}}, {S, {}}, {S, {0}}, {L, {}}, {L, {}}}, &FleaBody()},
        // Tick: the hop's push and the spitting (flag 0).
        {"Tick", "Tick", 7, {{L, {}}, {L, {0}}, {S, {0}}, {L, {}}, {S, {}}, {S, {}}, {L, {}}, {L, {}}}, &TickBody()},
        // sprung (it drops the bar from its rest and stays), set, the snap
        // (it stays sprung), pulled open to free a mouse
        {"MouseTrap", "MouseTrap", 4, {{S, {}}, {L, {}}, {S, {}}, {S, {}}}, &MouseTrapBody()},
        {"Mouse", "Mouse", 4, Loops(3), &MouseBody()},  // sits, runs, fidgets
        // stand, throw (flag 0: the release), dead, walk, hit, reload (flag 0: the
        // new grenade); flag 1 is the soldier's own holding flag
        {"Soldier", "Soldier", 16, {{L, {}}, {S, {0}}, {L, {}}, {L, {}}, {L, {}}, {S, {0}}}, &SoldierBody()},
        // stand, roll, shoot (flag 0: a bolt each cycle), hit, dead
        {"TobbleToy", "TobbleToy", 8, {{L, {}}, {L, {}}, {L, {0}}, {L, {}}, {L, {}}}, &TobbleToyBody()},
        {"BumbleBee", "BumbleBee", 26, Loops(3), &BumbleBeeBody()},
        {"HoboBag", "HoboBag", 4, Loops(6), &HoboBagBody()},  // 1 while the bee waits, 2 in its flight
        {"DragonFly", "DragonFly", 4, Loops(3), &DragonFlyBody()},
        // Sit, the balsa leap (flag 0: the push), descend, fall; the park
        // frog's leap (flag 0), fall, hit, tongue and death.
        {"Frog", "Frog", 4,
         {{L, {}}, {L, {0}}, {S, {}}, {L, {}}, {L, {0}}, {L, {}}, {S, {}}, {S, {}}, {L, {}}},
         &FrogBody()},
        {"Moth", "Moth", 7, Loops(2), &MothBody()},
        {"ComputerBug", "ComputerBug", 9, {{L, {}}, {L, {}}, {S, {0}}}, &ComputerBugBody()},  // flag 0 lays the mine
        // Roach: the throw's release and the pick-up's grab (flag 0).
        {"Roach", "Roach", 20, {{L, {}}, {L, {}}, {S, {0}}, {S, {0}}, {L, {}}, {S, {}}, {L, {}}}, &RoachBody()},
        {"Ant", "Ant", 14, {{L, {}}, {L, {}}, {L, {}}, {L, {}}, {L, {}}, {L, {}}, {L, {}}, {S, {}}}, &AntBody()},
        // swim, leap (flag 0: it leaves the water, once), swim full, lifted
        {"Fish", "Fish", 6, {{L, {}}, {S, {0}}, {L, {}}, {L, {}}}, &FishBody()},
    };
    return table;
}

}  // namespace datagen
