#pragma once
// What the publisher's purchase buttons buy.

namespace curbside {

enum class PurchaseRef {
    PremiumNoAds = 0,
    PremiumSkipIt = 1,
    SkipIt1 = 2,
    SkipIt2 = 3,
    SkipIt3 = 4,
    SkipIt4 = 5,
    SkipIt5 = 6,
    SkipIt6 = 7,
};

}  // namespace curbside
