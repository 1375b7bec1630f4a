/*
 * Gives typed access to purchase values that ManagerSave holds under fixed names. Nothing is
 * cached here, so a setter's change shows at the next read, such as the PremiumNoAds test that
 * ManagerAds makes before loading an interstitial.
 */
#include "publisher/ManagerStats.h"

#include "publisher/ManagerSave.h"

namespace curbside {

namespace {
// These names are part of the stored text; renaming one would make existing players' values read
// as the default.
constexpr const char* SKIP_IT = "SkipIt";
constexpr const char* PREMIUM_NO_ADS = "PremiumNoAds";
constexpr const char* PREMIUM_SKIP_IT = "PremiumSkipIt";
}  // namespace

std::int32_t ManagerStats::SkipIt() {
    return ManagerSave::GetInt(SKIP_IT, 0);
}

void ManagerStats::SetSkipIt(std::int32_t value) {
    ManagerSave::SetInt(SKIP_IT, value, true);
}

bool ManagerStats::PremiumNoAds() {
    return ManagerSave::GetBool(PREMIUM_NO_ADS, false);
}

void ManagerStats::SetPremiumNoAds(bool value) {
    ManagerSave::SetBool(PREMIUM_NO_ADS, value, true);
}

bool ManagerStats::PremiumSkipIt() {
    return ManagerSave::GetBool(PREMIUM_SKIP_IT, false);
}

void ManagerStats::SetPremiumSkipIt(bool value) {
    ManagerSave::SetBool(PREMIUM_SKIP_IT, value, true);
}

}  // namespace curbside
