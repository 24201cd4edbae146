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
         {{L, {}}, {L, {}}, {L, {}}, {S, {}}, {L, {}}, {S, {0}}, {L, {}}, {L, {}}, {L, {}}, {L, {}},
          {L, {}}, {S, {}}, {S, {0}}, {S, {}}, {L, {}}, {L, {}}, {L, {}}, {L, {}}, {S, {}}, {L, {}},
          {L, {}}, {L, {}}, {L, {}}, {L, {}}, {S, {}}, {S, {}}, {S, {}}, {L, {}}, {L, {}}, {S, {}},
          {L, {}}, {L, {0}}, {L, {}}, {L, {}}, {L, {}}, {L, {}}}},
        {"Skip_Tunnel", "Grasshopper", 26, {{L, {}}, {L, {}}, {L, {}}, {S, {}}, {S, {}}}},
        {"Skip_Title", "Grasshopper", 26,
         {{L, {}}, {L, {}}, {L, {}}, {S, {}}, {S, {}}, {L, {}}, {S, {}}, {L, {0}}, {L, {}}}},
        {"Snail", "Snail", 4, Loops(2)},
        {"Gnome", "Gnome", 18, Loops(4)},
        {"HouseFly", "HouseFly", 4, Loops(5)},
        {"EvilPlant", "EvilPlant", 9, {{S, {}}, {L, {}}, {L, {1, 0}}, {L, {}}, {L, {}}}},
        {"Chipmunk", "Chipmunk", 18, {{L, {}}, {S, {}}, {L, {}}, {S, {}}, {S, {}}}},
        {"SnakeHead", "SnakeHead", 8, Loops(3)},
        {"BuddyBug", "BuddyBug", 4, Loops(2)},
        {"Checkpoint", "Checkpoint", 4, Loops(2)},
        {"Flea", "Flea", 11, {{L, {}}, {L, {2}}, {S, {0}}, {L, {}}, {S, {0}}, {L, {}}, {L, {}}}},
        {"Tick", "Tick", 7, {{L, {}}, {L, {0}}, {S, {0}}, {L, {}}, {L, {}}, {S, {}}, {L, {}}, {L, {}}}},
        {"MouseTrap", "MouseTrap", 4, {{L, {}}, {L, {}}, {S, {}}, {S, {}}}},
        {"Mouse", "Mouse", 4, Loops(2)},
        {"Soldier", "Soldier", 16, {{L, {}}, {S, {0}}, {L, {}}, {L, {}}, {L, {}}, {S, {0}}}},
        {"TobbleToy", "TobbleToy", 8, {{L, {}}, {L, {}}, {L, {0}}, {L, {}}, {L, {}}}},
        {"BumbleBee", "BumbleBee", 26, Loops(3)},
        {"HoboBag", "HoboBag", 4, Loops(6)},
        {"DragonFly", "DragonFly", 4, Loops(3)},
        {"Frog", "Frog", 4,
         {{L, {}}, {L, {0}}, {S, {}}, {L, {}}, {L, {0}}, {L, {}}, {S, {}}, {S, {}}, {L, {}}}},
        {"Moth", "Moth", 7, Loops(2)},
        {"ComputerBug", "ComputerBug", 9, {{L, {}}, {L, {}}, {S, {0}}}},
        {"Roach", "Roach", 20, {{L, {}}, {L, {}}, {S, {0}}, {S, {0}}, {L, {}}, {L, {}}, {L, {}}}},
        {"Ant", "Ant", 14, {{L, {}}, {L, {}}, {L, {}}, {L, {}}, {L, {}}, {L, {}}, {L, {}}, {S, {}}}},
        {"Fish", "Fish", 4, Loops(4)},
    };
    return table;
}

}  // namespace datagen
