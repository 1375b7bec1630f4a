/*
 * Collects reset functions and calls them in registration order, duplicates included.
 */
#include "engine/Statics.h"

#include <vector>

namespace engine {

namespace {
std::vector<Statics::ResetFunction>& Registry() {
    // Built on first use, because static initialisers elsewhere call Register.
    static std::vector<Statics::ResetFunction> functions;
    return functions;
}
}  // namespace

bool Statics::Register(ResetFunction reset) {
    Registry().push_back(reset);
    return true;
}

void Statics::ResetAll() {
    for (auto reset : Registry()) reset();
}

}  // namespace engine
