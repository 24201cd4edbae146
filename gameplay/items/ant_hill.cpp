// An ant hill stays hidden until a bomb blows it up; then it smoulders for
// the rest of the level.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "gameplay/items/balsa_items.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player_plane.h"
#include "world/terrain.h"
#include "world/terrain_objects.h"

// Sets a hidden hill 90 units above the terrain and supplies the mover for its burning state. The
// hill starts with MoveStationaryObject, so the fade and fire begin once its move call becomes
// MoveDestroyedAntHill.
bool AddAntHill(TerrainItem* item, float x, float z) {
    ObjNode* hill = MakeItemModel(MODELGROUP_LEVEL, 3, x, GetTerrainHeightAt(x, z) + 90, z, 2,
                                  RandomFloat01() * PI2, 200, STATUS_BIT_CLAMP_UV | STATUS_BIT_HIDDEN,
                                  MoveStationaryObject);
    if (!hill) return true;
    hill->TerrainItemLink = item;
    hill->Category = CATEGORY_ANT_HILL;
    return true;
}

void MoveDestroyedAntHill(ObjNode* hill) {
    // Alpha climbs by 3 a second and stops at 1, so a fade from 0 takes a third of a second.
    hill->ColorFilter.a = std::fmin(hill->ColorFilter.a + 3 * gSecondsPerFrame, 1.0f);
    // Tested after the fade, which therefore goes on off screen while no particles are spent
    // there.
    if (hill->StatusBits & STATUS_BIT_CULLED) return;
    EmitFireParticles(hill, hill->Coord.x, hill->Coord.y, hill->Coord.z, true, 19, 2, PARTICLE_FLAG_FACECAMERA);
}
