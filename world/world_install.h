// Hands the world to the objects below it: the terrain, water and fences to
// collision and shadows (framework/objects/ground.h), and the item and spline
// bookkeeping of deleted objects (framework/objects.h). The game calls it once
// at start-up.
#pragma once

void InstallWorldRoutines();
