// Stand-ins for the item routines the carry protocol and the terrain items
// call before the ride item and the hive exist. Each is named for the
// routine that replaces it.
#pragma once

#include "engine/engine.h"

struct ObjNode;
struct TerrainItem;

// The level-start reset of the ride item.
void Interim_ResetRideItem();
// A buddy bug bursting against the hive's kindling lights the hive.
void Interim_LightHiveKindling();
// The snail without an item (the slot car's driver), until the snail exists:
// a snail skeleton with its shell as ChainChild, the shell kept on its back.
ObjNode* Interim_MakeSnail(int16_t slot, float x, float z, int32_t questKind, int32_t reward, int32_t headingStep,
                           bool hasShell);
void Interim_AttachShellToSnail(ObjNode* snail, ObjNode* shell);
