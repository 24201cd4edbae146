// The garden's sprinkler: a squat base on the lawn and the head that the
// water lifts out of it. Small, so that it reads as a sprinkler and costs
// the software rasteriser no more than the hero does.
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

}  // namespace datagen
