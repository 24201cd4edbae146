// Gameplay's entries in the world's terrain-item table (gTerrainItemAddRoutines)
// and spline-item table (gSplineItemPrimeRoutines). The game calls this once
// at start-up; each new item or creature family sets its entries here.
#pragma once

void InstallItemRoutines();
