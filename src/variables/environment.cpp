/*
 * Looks up the active environment by name; the first one wins when names repeat. The pointer leads
 * into the caller's list and holds only while that list is alive and unchanged.
 */
#include "variables/environment.h"

#include <algorithm>

namespace quorvel {

const Environment* active_environment(const Environments& environments) {
    if (!environments.active) {
        return nullptr;
    }
    const auto found =
        std::ranges::find(environments.environments, *environments.active, &Environment::name);
    return found == environments.environments.end() ? nullptr : &*found;
}

}  // namespace quorvel
