// The darken pane: a full-screen translucent black quad that menus and
// overlays put behind their text.
#pragma once

struct ObjNode;

constexpr int DARKEN_PANE_SLOT = 3800;
constexpr float DARKEN_PANE_MAX_OPACITY = 0.75f;

// A custom-drawn object over the whole logical space whose ColorFilter.a is
// its opacity; Mode 0 fades it in to 0.75, setting Mode to 1 fades it out and
// deletes it.
ObjNode* MakeDarkenPane();
void MoveDarkenPane(ObjNode* node);
void DrawDarkenPane(ObjNode* node);
