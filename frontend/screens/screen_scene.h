// What the front-end 3D scenes share: loading their files from the data
// folder, the sky shell, 2D sprites of the scene group drawn in place, and
// the disposal that leaves the groups empty for what comes next.
#pragma once
#include <cstdint>

struct ObjNode;

// ":Models:<name>.qv3d" from the data folder into a model group.
void LoadScreenModels(const char* colonPath, int modelGroup);
// The wider anaglyph eye spacing the close-up scenes use.
void SetScreenAnaglyphSpacing();
// A sky shell: model (group, type) in slot 2, scaled to scaleOfFar x the far
// clip, unculled and with the given extra flags, drawn round the camera.
ObjNode* MakeScreenSky(int modelGroup, int type, float scaleOfFar, uint32_t flags);
// Scene sprite `type` in the logical 2D space, `width` wide, its top-left
// corner (or its centre) at (x, y), with gDrawTransparency and
// gDrawColorFilter as they are. Call between Set2DProjection and the pop.
void DrawScreenSprite(int type, float x, float y, float width, bool centred);
// Everything a scene made: objects, skeleton types, effects, scene sprites
// and models.
void DisposeScreenScene();
// Makes `child` the chained child of `parent` (deleted with it).
void ChainScreenObject(ObjNode* parent, ObjNode* child);
// Places `held` at joint `joint` of the skeleton `holder`: scaled, turned by
// `rot` and moved `down` units below the joint.
void HangOnJoint(ObjNode* held, ObjNode* holder, int joint, float scale, float rotX, float rotY, float rotZ,
                 float down);
// A skeleton object of the given type and anim for the scenes.
ObjNode* MakeScreenSkeleton(int type, int anim, float x, float y, float z, float rot, float scale, int16_t slot,
                            uint32_t flags, void (*move)(ObjNode*));
// A scene sprite object in the logical 2D space.
ObjNode* MakeScreenSpriteObject(int type, float x, float y, float scale, int16_t slot, void (*move)(ObjNode*));
