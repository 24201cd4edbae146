// The receptacle the ants' loads are delivered into: a load that lands on
// top stays there, up to six.
#include "engine/render/qv3d.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/quest_objects.h"
#include "gameplay/items/terrain_items.h"
#include "world/terrain.h"
#include "world/terrain_data.h"

namespace {

constexpr int kReceptacleModel = 13;

}  // namespace

bool AddReceptacle(TerrainItem* item, float x, float z) {
    // The item's first parameter counts quarter turns, so 3 gives a heading of about 4.71 radians.
    ObjNode* r = MakeItemModel(MODELGROUP_LEVEL, kReceptacleModel, x, GetTerrainHeightAt(x, z), z, 3,
                               float(item->parm[0]) * 1.5707963f, 4, gDistanceFadeStatusBits, nullptr);
    if (!r) return true;
    r->TerrainItemLink = item;
    r->CType = CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_MISC | CTYPE_TRIGGER;
    r->CBits = CBITS_ALLSOLID;
    r->TouchCallback = DoReceptacleTrigger;
    MakeCollisionBoxFromBBoxRotated(r, 1, 0.61f);
    return true;
}

bool DoReceptacleTrigger(ObjNode*, ObjNode* mover, uint16_t sides) {
    QuestCounters& q = gQuestCounters;
    if (q.numReceptacleLoads < 0 || q.numReceptacleLoads >= MAX_RECEPTACLE_LOADS) return true;
    // Only a load whose underside made the contact is taken in; one that bumps the side changes
    // nothing here.
    if (!(sides & SIDE_BITS_BOTTOM) || mover->Kind != CARRY_KIND_ANT_LOAD) return true;
    gMoveDelta.x = gMoveDelta.z = 0;
    mover->CType = CTYPE_PLAYERONLY;
    // Without a mover the load stays where it landed, its sideways speed having been cleared
    // above.
    mover->MoveCall = nullptr;
    // The load's Type less one is recorded, so Type 3 is stored as 2. With five loads in, this
    // writes slot 5 and the count becomes 6, which the range test above then refuses.
    q.receptacleLoads[q.numReceptacleLoads] = uint8_t(mover->Type - 1);
    q.numReceptacleLoads++;
    return true;
}
