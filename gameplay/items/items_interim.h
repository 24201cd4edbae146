// Stand-ins for the item routines the carry protocol and the terrain items
// call before the ride item and the hive exist. Each is named for the
// routine that replaces it.
#pragma once

// The level-start reset of the ride item.
void Interim_ResetRideItem();
// A buddy bug bursting against the hive's kindling lights the hive.
void Interim_LightHiveKindling();
