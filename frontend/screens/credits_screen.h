// The credits: text over the main menu's scene until skipped.
#pragma once

struct ObjNode;

// Returns at the skip; the texts then fade out while the main menu goes on.
void DoCreditsScreen();
// Mode 0 fades a text in, Mode 1 fades it out and deletes it.
void MoveCreditsText(ObjNode* node);
