/*
 * Looks a colour's template up by linear search; the returned pointer is into busData and is
 * invalidated if that vector reallocates.
 */
#include "dock/BusData.h"

#include <algorithm>

namespace curbside {

const BusData::BusPrefab* BusData::GetBusPrefab(LevelElement::Type type) const {
    auto it = std::find_if(busData.begin(), busData.end(), [type](const BusPrefab& p) { return p.type == type; });
    return it == busData.end() ? nullptr : &*it;
}

}  // namespace curbside
