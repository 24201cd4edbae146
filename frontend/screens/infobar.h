// The in-game HUD: one custom-draw object over every level that shows the
// panels, the glide and health meters, the spare lives, the first key held,
// the level map, the clover pieces, the level's goal counters and the help
// message, all in the logical 2D space.
#pragma once

struct ObjNode;

constexpr int INFOBAR_SLOT = 3900;

// At each level start, terrain and tunnel alike.
void InitInfobar();
// At level teardown; the HUD object goes with all objects.
void DisposeInfobar();
void DrawInfobar(ObjNode* theNode);

// One sprite of the Infobar group: top-left at (x, y), centred on it, or
// centred and turned by the angle.
void DrawInfobarSprite(float x, float y, float width, int sprite);
void DrawInfobarSpriteCentered(float x, float y, float width, int sprite);
void DrawInfobarSpriteRotated(float x, float y, float width, int sprite, float angle);
