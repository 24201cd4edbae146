/*
 * Builds the list of 169 labels and the list of language tags. Every id first gets a numbered
 * placeholder, then the ids that have a text of their own take it instead. Ids count from 1 and
 * the list from 0, so id n sits at position n - 1. Both lists are made once, on the first call,
 * and later callers share them by reference.
 */
#include "datagen/tables.h"

#include <cstdio>

namespace datagen {

namespace {

// Labels by id where the game's use of the id tells what it says; the other
// ids get a numbered placeholder.
struct Label {
    // Must lie in 1 to 169, since it becomes a position in the list with no range check.
    int id;
    const char* text;
};

// Rows are placed by id, not by their order here, and a repeated id would take the later row's
// text. Gaps are allowed: 9, 54 and 127 are among the ids left with a placeholder. The same text
// may stand under several ids, as Off does for 91, 138 and 143; changing one leaves the others
// alone.
const Label kLabels[] = {
    {1, "Find my shell, please!"},
    {2, "You found my shell. Thank you!"},
    {3, "Help me build the scarecrow."},
    {4, "Bring that piece to the scarecrow."},
    {5, "The scarecrow is finished!"},
    {6, "Knock down all the pins."},
    {7, "Roll the marble into the pins."},
    {8, "All the pins are down!"},
    {12, "The chipmunk gives you a map."},
    {13, "The chipmunk gives you a key."},
    {16, "Squish all the berries."},
    {17, "All the berries are squished!"},
    {19, "All the fleas are gone. Now the ticks!"},
    {21, "The dog is free of fleas and ticks!"},
    {25, "Free the mice from the traps."},
    {26, "Keep freeing the mice."},
    {27, "You freed the mice!"},
    {28, "You won the race!"},
    {30, "Fit the puzzle pieces."},
    {31, "The puzzle is complete!"},
    {34, "All the ant hills are destroyed!"},
    {36, "Plug in the chip."},
    {37, "Collect the red clovers."},
    {38, "You found all the red clovers!"},
    {39, "Feed the fish."},
    {41, "The fish are fed!"},
    {42, "Fill the receptacle."},
    {44, "The receptacle is full!"},
    {49, "Find the key in the bottle."},
    {50, "Save the mice from the flood."},
    {51, "The mice are safe!"},
    {53, "Open the soda can."},
    {55, "Resume"},
    {56, "Quit"},
    {58, "Load Game"},
    {59, "Save Game"},
    {60, "Save before level #?"},
    {61, "Don't Save"},
    {62, "Empty"},
    {63, "Level"},
    {64, "Slot"},
    {65, "January"},
    {66, "February"},
    {67, "March"},
    {68, "April"},
    {69, "May"},
    {70, "June"},
    {71, "July"},
    {72, "August"},
    {73, "September"},
    {74, "October"},
    {75, "November"},
    {76, "December"},
    {77, "The Garden"},
    {78, "The Sidewalk"},
    {79, "Dog Hair"},
    {80, "The Plumbing"},
    {81, "The Playroom"},
    {82, "The Closet"},
    {83, "The Gutter"},
    {84, "The Garbage"},
    {85, "Balsa Plane"},
    {86, "The Park"},
    {87, "English"},
    {88, "OK"},
    {89, "Back"},
    {90, "On"},
    {91, "Off"},
    {92, "Settings"},
    {93, "Video"},
    {94, "Enemies"},
    {95, "Normal"},
    {96, "Held Back"},
    {97, "Music"},
    {98, "Language"},
    {99, "HUD"},
    {100, "Wide"},
    {101, "Centered"},
    {102, "Display"},
    {103, "Display"},
    {104, "Full Screen"},
    {105, "Some changes take effect after a restart."},
    {106, "V-Sync"},
    {107, "Antialiasing"},
    {108, "2x"},
    {109, "4x"},
    {110, "8x"},
    {111, "3D Glasses"},
    {112, "Color"},
    {113, "Grayscale"},
    {114, "Turn off 3D glasses mode to change this."},
    {115, "Buddy Buzz"},
    {116, "Quiet"},
    {117, "Loud"},
    {118, "---"},
    {119, "Press a key"},
    {120, "Click a button"},
    {121, "Button"},
    {122, "Left Click"},
    {123, "Middle Click"},
    {124, "Right Click"},
    {125, "Wheel Up"},
    {126, "Wheel Down"},
    {129, "Keyboard"},
    {130, "Select a control to change"},
    {131, "Press Esc to cancel"},
    {132, "Controller"},
    {133, "Select a control to change"},
    {134, "Press Back to cancel"},
    {135, "Mouse"},
    {136, "No Controller"},
    {137, "Rumble"},
    {138, "Off"},
    {139, "Low"},
    {140, "Medium"},
    {141, "High"},
    {142, "Mouse Control"},
    {143, "Off"},
    {144, "On"},
    {145, "Mouse control steers the hero with the mouse."},
    {146, "Sensitivity"},
    {147, "1"},
    {148, "2"},
    {149, "3"},
    {150, "4"},
    {151, "5"},
    {152, "6"},
    {153, "7"},
    {154, "8"},
    {155, "Reset to Defaults"},
    {156, "Left"},
    {157, "Right"},
    {158, "Forward"},
    {159, "Backward"},
    {160, "Kick"},
    {161, "Grab"},
    {162, "Walk"},
    {163, "Jump"},
    {164, "Buddy"},
    {165, "Camera Mode"},
    {166, "Camera Left"},
    {167, "Camera Right"},
    {168, "Camera Stick Left"},
    {169, "Camera Stick Right"},
};

}  // namespace

const std::vector<std::string>& StringLabels() {
    // The lambda runs once, when this line is first reached; other threads wait for it, so no
    // caller sees a half-filled list.
    static const std::vector<std::string> labels = [] {
        // This size and the loop's last id go together: a label with id 170 needs both raised
        // first.
        std::vector<std::string> out(169);
        for (int id = 1; id <= 169; id++) {
            char text[32];
            // Id 53 is the last hint: 52 becomes Hint 52, while 54 becomes Text 54 at position 53.
            std::snprintf(text, sizeof(text), id <= 53 ? "Hint %d" : "Text %d", id);
            out[size_t(id - 1)] = text;
        }
        // Must come after the loop, which would otherwise overwrite the labels. Id 55 puts Resume
        // at position 54 in place of Text 55. The text is copied as it stands, not used as a
        // format, so a percent sign in it needs no escaping.
        for (const Label& l : kLabels) out[size_t(l.id - 1)] = l.text;
        return out;
    }();
    return labels;
}

const std::vector<std::string>& LanguageTags() {
    // Callers see the languages in this order, en at 0 and nl at 6. StringLabels takes no tag, so
    // it gives the same texts whatever the language.
    static const std::vector<std::string> tags = {"en", "fr", "de", "es", "it", "sv", "nl"};
    return tags;
}

}  // namespace datagen
