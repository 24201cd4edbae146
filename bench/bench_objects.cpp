// The object manager's per-frame costs: the move pass, collision queries and
// making and deleting objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects.h"
#include "framework/core/random.h"

namespace {

// Measures the object manager's cost per node through its public calls. Each benchmark works
// between InitObjectManager and DisposeObjectManager and gets its nodes from MakeBoxed, so the
// nodes share one definition and box size. The collision queries take the mover's position and
// speed from the globals gMoveCoord and gMoveDelta, which have to be set before each
// HandleCollisions call.
void TrivialMove(ObjNode* node) {
    node->Coord.x += node->Delta.x * 0.016f;
}

ObjNode* MakeBoxed(int16_t slot, Point3D at, ObjNodeCall move) {
    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    def.slot = slot;
    def.coord = at;
    def.moveCall = move;
    def.scale = 1;
    ObjNode* node = MakeNewObject(&def);
    SetCollisionBoxOffsets(node, 50, 0, -25, 25, 25, -25);
    return node;
}

Point3D RandomSpot(float size) {
    return {RandomFloat01() * size, 0, RandomFloat01() * size};
}

void BM_MoveObjects(benchmark::State& state) {
    InitObjectManager();
    int count = int(state.range(0));
    // Slots cycle through 100 to 149, so nodes 0 and 50 share slot 100 and a count of 500 puts ten
    // in each. With Delta.x at 10, one TrivialMove call adds 0.16 to x.
    for (int i = 0; i < count; i++) MakeBoxed(int16_t(100 + i % 50), RandomSpot(10000), TrivialMove)->Delta.x = 10;
    for (auto _ : state) MoveObjects();
    state.SetItemsProcessed(state.iterations() * count);
    DeleteAllObjects();
    DisposeObjectManager();
}
BENCHMARK(BM_MoveObjects)->Arg(500)->Arg(2500)->Arg(3000);

void BM_HandleCollisions(benchmark::State& state) {
    InitObjectManager();
    SetRandomSeed(1);
    int movers = int(state.range(0));
    int targets = int(state.range(1));
    // Targets first in the list, as scenery sits below the player and enemies.
    for (int i = 0; i < targets; i++) {
        ObjNode* t = MakeBoxed(50, RandomSpot(8000), nullptr);
        t->CType = CTYPE_MISC;
        t->CBits = CBITS_ALLSOLID;
    }
    std::vector<ObjNode*> list;
    for (int i = 0; i < movers; i++) list.push_back(MakeBoxed(200, RandomSpot(8000), nullptr));
    for (auto _ : state) {
        for (ObjNode* m : list) {
            // Rewritten before each query so that no mover inherits what the last one left here.
            // The step 3, -2, 3 is the delta 180, -120, 180 over 1/60.
            gMoveCoord = {m->Coord.x + 3, m->Coord.y - 2, m->Coord.z + 3};
            gMoveDelta = {180, -120, 180};
            benchmark::DoNotOptimize(HandleCollisions(m, CTYPE_MISC | CTYPE_TERRAIN, 0.5f));
        }
    }
    state.SetItemsProcessed(state.iterations() * movers);
    DeleteAllObjects();
    DisposeObjectManager();
}
BENCHMARK(BM_HandleCollisions)->Args({50, 500})->Args({50, 2000})->Args({200, 500})->Args({200, 2000});

void BM_MakeDeleteChurn(benchmark::State& state) {
    InitObjectManager();
    int count = int(state.range(0));
    std::vector<ObjNode*> nodes(size_t(count), nullptr);
    for (auto _ : state) {
        for (int i = 0; i < count; i++) nodes[size_t(i)] = MakeBoxed(int16_t(100 + i % 50), {0, 0, 0}, nullptr);
        for (ObjNode* n : nodes) DeleteObject(n);
        // Inside the timed loop, so the rate covers the flush and the queue does not grow from one
        // pass to the next.
        FlushObjectDeleteQueue();
    }
    state.SetItemsProcessed(state.iterations() * count);
    DisposeObjectManager();
}
BENCHMARK(BM_MakeDeleteChurn)->Arg(2500);

}  // namespace

BENCHMARK_MAIN();
