#pragma once
// Where the player is, as the consent rules see it: a two-letter country code (ISO 3166-1
// alpha-2, upper case) or empty when nothing says. Given on the command line, else in the
// CURBSIDE_REGION variable, else taken from the country part of the locale (LC_ALL, then
// LC_MESSAGES, then LANG: "fr_FR.UTF-8" is FR; "C" and "POSIX" say nothing).
//
// A banner is asked for in the EU and the EEA, the UK and Switzerland, and wherever the
// region is unknown.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace curbside {

class ConsentRegion {
public:
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    static constexpr const char* REGION_VARIABLE = "CURBSIDE_REGION";

    // The code in upper case when text names a country (case ignored; "UK" is GB), else empty.
    static std::string Normalise(std::string_view text);
    // The country part of a locale name, or empty.
    static std::string FromLocale(std::string_view locale);
    // The player's region: the given code, else the environment's; a CURBSIDE_REGION that names
    // no country is logged and skipped. Empty when unknown.
    static std::string Resolve(const std::string& commandLineRegion, const Environment& environment);
    static std::string ResolveFromProcess(const std::string& commandLineRegion);
    static bool RequiresBanner(const std::string& region);

    // The region the game runs in (set once at start-up; empty: unknown).
    static void SetCurrent(std::string region) { current = std::move(region); }
    static const std::string& Current() { return current; }
    static void ResetStatics();

private:
    static inline std::string current;
};

}  // namespace curbside
