#include "economy/ProductData.h"

#include <fmt/format.h>

#include <cstdlib>

namespace curbside {

// The sign comes from priceCents itself, since the whole part can lose it: -5 gives "-0.05".
std::string ProductData::PriceText() const {
    const long long whole = std::llabs(priceCents / 100), cents = std::llabs(priceCents % 100);
    return fmt::format("{0}{1}.{2:02}", priceCents < 0 ? "-" : "", whole, cents);
}

}  // namespace curbside
