#pragma once
// The purchase counters, as typed properties over the publisher's variables: "SkipIt" (0),
// "PremiumNoAds" (false) and "PremiumSkipIt" (false). Each setter saves at once.

#include <cstdint>

namespace curbside {

class ManagerStats {
public:
    static std::int32_t SkipIt();
    static void SetSkipIt(std::int32_t value);
    static bool PremiumNoAds();
    static void SetPremiumNoAds(bool value);
    static bool PremiumSkipIt();
    static void SetPremiumSkipIt(bool value);
};

}  // namespace curbside
