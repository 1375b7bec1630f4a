/*
 * Supplies one lasting random id from the preferences. Get looks at the opt-out flag first, then
 * returns the stored id if IsWellFormed accepts it, and otherwise has MakeId build one that is
 * saved before it is returned. IsWellFormed and MakeId must agree on length, dash places and
 * lower-case digits, or Get would replace the id on every call.
 */
#include "publisher/ManagerQuidoraAdId.h"

#include "engine/Prefs.h"

#include <random>

namespace curbside {

namespace {
std::string MakeId() {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::random_device source;
    std::string id;
    for (std::size_t i = 0; i < ManagerQuidoraAdId::LENGTH; ++i) {
        // Digits fill indexes 0-7, 9-12, 14-17, 19-22 and 24-35 around these dashes, which gives
        // the groups of 8, 4, 4, 4 and 12.
        if (i == 8 || i == 13 || i == 18 || i == 23)
            id.push_back('-');
        else
            id.push_back(DIGITS[source() % 16]);
    }
    return id;
}
}  // namespace

std::string ManagerQuidoraAdId::Get() {
    if (IsOptedOut()) {
        // The settings' switch stores the choice only; what it leaves behind goes here.
        if (engine::Prefs::HasKey(PREFS_KEY)) {
            engine::Prefs::DeleteKey(PREFS_KEY);
            engine::Prefs::Save();
        }
        return {};
    }
    std::string stored = engine::Prefs::GetString(PREFS_KEY);
    if (IsWellFormed(stored)) return stored;
    std::string id = MakeId();
    engine::Prefs::SetString(PREFS_KEY, id);
    engine::Prefs::Save();
    return id;
}

bool ManagerQuidoraAdId::IsOptedOut() {
    return engine::Prefs::GetInt(OPT_OUT_KEY, 0) != 0;
}

void ManagerQuidoraAdId::SetOptedOut(bool optedOut) {
    engine::Prefs::SetInt(OPT_OUT_KEY, optedOut ? 1 : 0);
    if (optedOut) engine::Prefs::DeleteKey(PREFS_KEY);
    engine::Prefs::Save();
}

bool ManagerQuidoraAdId::IsWellFormed(const std::string& id) {
    if (id.size() != LENGTH) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace curbside
