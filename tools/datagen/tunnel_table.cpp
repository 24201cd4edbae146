#include "datagen/tables.h"

namespace datagen {

// The two rides. The player restarts at spline point 200, so the line is much
// longer than that; items start after it.
const std::vector<TunnelSpec>& TunnelTable() {
    static const std::vector<TunnelSpec> table = {
        {":Tunnels:Plumbing.tun", 3000, 125, 30, {0.88f, 0.9f, 0.93f, 1},
         {{0, 0.5f, 260, 97}, {1, 0.8f, 300, 131}, {2, 0.5f, 350, 173}, {3, 0.6f, 420, 251}}, 21},
        {":Tunnels:Gutter.tun", 3000, 125, 30, {0.86f, 0.88f, 0.9f, 1},
         {{0, 0.6f, 260, 89}, {1, 0.6f, 310, 113}}, 22, true},
    };
    return table;
}

}  // namespace datagen
