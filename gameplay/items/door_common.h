// What the key doors and the silicon door share: once unlocked they swing a
// quarter turn open and stay solid, no longer a trigger.
#pragma once

struct ObjNode;

// The swing so far, in the door's first scratch float.
float& DoorSwing(ObjNode* door);

// One frame of an opening door's swing; at a quarter turn it is open. The
// caller rebuilds the door's matrix.
void SwingDoorOpen(ObjNode* door);
