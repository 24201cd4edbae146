#include "datagen/tables.h"

namespace datagen {

// The two rides. The player restarts at spline point 200, so the line is much
// longer than that; items start two seconds of riding after it, once the
// view has faded in and he can see them coming.
const std::vector<TunnelSpec>& TunnelTable() {
    static const std::vector<TunnelSpec> table = {
        {":Tunnels:Plumbing.tun", 3000, 125, 30, {0.88f, 0.9f, 0.93f, 1},
         {{0, 0.5f, 400, 97}, {1, 0.8f, 440, 131}, {2, 0.5f, 490, 173}, {3, 0.6f, 560, 251}}, 21},
        {":Tunnels:Gutter.tun", 3000, 125, 30, {0.86f, 0.88f, 0.9f, 1},
         {{0, 0.6f, 400, 89}, {1, 0.6f, 450, 113}}, 22, true},
    };
    return table;
}

}  // namespace datagen
