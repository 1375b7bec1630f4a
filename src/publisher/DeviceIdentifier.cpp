/*
 * Get accepts a stored value with the shape MakeIdentifier produces, and otherwise makes, stores
 * and returns a new one.
 */
#include "publisher/DeviceIdentifier.h"

#include "engine/Prefs.h"

#include <algorithm>
#include <random>

namespace curbside {

namespace {
std::string MakeIdentifier() {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::random_device source;
    std::string id;
    // The source covers the whole unsigned int range, a multiple of 16, so the remainder favours
    // no digit.
    for (std::size_t i = 0; i < DeviceIdentifier::LENGTH; ++i) id.push_back(DIGITS[source() % 16]);
    return id;
}
}  // namespace

std::string DeviceIdentifier::Get() {
    std::string stored = engine::Prefs::GetString(PREFS_KEY);
    if (IsWellFormed(stored)) return stored;
    std::string id = MakeIdentifier();
    engine::Prefs::SetString(PREFS_KEY, id);
    return id;
}

bool DeviceIdentifier::IsWellFormed(const std::string& id) {
    // Upper-case digits fail too, so Get replaces such a value.
    return id.size() == LENGTH &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace curbside
