/*
 * Keeps one shared service table, created on its first use.
 */
#include "shell/Neighbour_Services.h"

namespace shell {

TNeighbour_Services& Neighbour_Services() {
    static TNeighbour_Services services;
    return services;
}

} // namespace shell
