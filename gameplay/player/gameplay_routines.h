// Gameplay's routines handed to the lower units at start-up: the rows of the
// terrain-item table.
#pragma once

void RegisterGameplayRoutines();
