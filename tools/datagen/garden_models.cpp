// The garden's sprinkler: a squat base on the lawn, the head that the
// water lifts out of it and the jet it sprays. Small, so that it reads as a
// sprinkler and costs the software rasteriser no more than the hero does.
#include <cmath>
#include <utility>

#include "datagen/model_builders.h"

namespace datagen {

Model BuildSprinklerBase() {
    Mesh stand = MakeCylinder({0, 3, 0}, 16, 6, 12);
    Mesh riser = MakeCylinder({0, 10, 0}, 5, 8, 8);
    stand.colour = {0.25f, 0.55f, 0.3f, 1};
    riser.colour = {0.7f, 0.7f, 0.72f, 1};
    return Model{{std::move(stand), std::move(riser)}};
}

Model BuildSprinklerHead() {
    // Sits on the riser (14 high) while the sprinkler is idle.
    Mesh body = MakeCylinder({0, 17, 0}, 6, 6, 10);
    Mesh nozzles = MakeCylinder({0, 21, 0}, 9, 2, 10);
    nozzles.Append(MakeBox({0, 23, 0}, {3, 2, 3}));
    body.colour = {0.9f, 0.75f, 0.2f, 1};
    nozzles.colour = {0.7f, 0.7f, 0.72f, 1};
    return Model{{std::move(body), std::move(nozzles)}};
}

Model BuildSprinklerJet() {
    // A thin column out of the nozzle and drops flung round it; the game
    // turns it at random every frame, so the drops seem to scatter.
    Mesh column = MakeCylinder({0, 36, 0}, 1.5f, 24, 6);
    Mesh drops;
    for (int i = 0; i < 8; i++) {
        const float a = 6.2831853f * float(i) / 8, r = 8 + 3 * float(i % 3);
        drops.Append(MakeBox({r * std::cos(a), 44 - 2 * float(i % 3), r * std::sin(a)}, {1.5f, 1.5f, 1.5f}));
    }
    column.colour = {0.7f, 0.85f, 1, 0.7f};
    drops.colour = {0.8f, 0.9f, 1, 0.8f};
    return Model{{std::move(column), std::move(drops)}};
}

}  // namespace datagen
