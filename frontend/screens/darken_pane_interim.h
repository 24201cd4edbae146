// Stand-in for the main menu's MakeDarkenPane (main menu and splash screen),
// which is not built yet: the translucent black pane menus put behind their
// text. Callers switch to MakeDarkenPane when it exists and this goes.
#pragma once

struct ObjNode;

constexpr int DARKEN_PANE_SLOT = 3800;

// A custom-drawn object over the whole logical space whose ColorFilter.a is
// its opacity; Mode 0 fades it in to 0.75, Mode 1 fades it out and deletes it.
ObjNode* Interim_MakeDarkenPane();
