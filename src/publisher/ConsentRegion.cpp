/*
 * Finds the player's country code and decides whether that country needs the consent banner.
 * Resolve asks the command line first, then the region variable, then the locale, and passes what
 * it finds through Normalise, so a result is either an assigned upper-case code or empty. Empty
 * means unknown, which RequiresBanner treats as needing the banner.
 */
#include "publisher/ConsentRegion.h"

#include "engine/Log.h"
#include "engine/Statics.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace curbside {

ENGINE_REGISTER_STATICS(ConsentRegion);

namespace {
// ISO 3166-1 alpha-2, officially assigned.
constexpr std::string_view COUNTRIES =
    "AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ BR BS BT BV BW BY "
    "BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ FK "
    "FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ IR "
    "IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME MF MG MH MK "
    "ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM "
    "PN PR PS PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR SS ST SV SX SY SZ TC TD TF "
    "TG TH TJ TK TL TM TN TO TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI VN VU WF WS YE YT ZA ZM ZW";
// The EU, the rest of the EEA (IS, LI, NO), the UK and Switzerland.
constexpr std::array<std::string_view, 32> BANNER_REGIONS = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB", "CH"};
}  // namespace

// Turns "de" into "DE" and "uk" into "GB"; "XX" or "DEU" gives an empty string.
std::string ConsentRegion::Normalise(std::string_view text) {
    if (text.size() != 2) return {};
    std::string code;
    for (char c : text) {
        // The cast matters: passing a negative char to isalpha or toupper is undefined behaviour.
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // UK is not an assigned code, so the table would reject it; both lists hold GB.
    if (code == "UK") return "GB";
    // Entries are two letters and a space, so steps of 3 land only on the start of a code.
    for (std::size_t i = 0; i + 2 <= COUNTRIES.size(); i += 3)
        if (COUNTRIES.substr(i, 2) == code) return code;
    return {};
}

// "de_AT.UTF-8@euro" is cut to "de_AT" and gives "AT"; "C" or "en" has no territory and gives an
// empty string.
std::string ConsentRegion::FromLocale(std::string_view locale) {
    // language[_TERRITORY][.codeset][@modifier]
    std::size_t end = locale.find_first_of(".@");
    std::string_view name = locale.substr(0, end);
    std::size_t underscore = name.find('_');
    if (underscore == std::string_view::npos) return {};
    return Normalise(name.substr(underscore + 1));
}

std::string ConsentRegion::Resolve(const std::string& commandLineRegion, const Environment& environment) {
    // A command-line value is final: if it names no country the result is empty and the
    // environment is not asked.
    if (!commandLineRegion.empty()) return Normalise(commandLineRegion);
    if (!environment) return {};
    if (auto value = environment(REGION_VARIABLE); value && !value->empty()) {
        std::string code = Normalise(*value);
        if (!code.empty()) return code;
        engine::Log::Warning("[Consent]: {0}={1} names no country; the locale is asked instead.", REGION_VARIABLE,
                             *value);
    }
    // The first of the locale variables that is set decides, as it does for the C library.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto value = environment(name);
        // With LC_ALL=C and LANG=de_DE the result is empty, because LANG is never reached.
        if (value && !value->empty()) return FromLocale(*value);
    }
    return {};
}

std::string ConsentRegion::ResolveFromProcess(const std::string& commandLineRegion) {
    return Resolve(commandLineRegion, [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    });
}

// "US" gives false, "FR" true. The code must already be normalised, as the comparison is exact.
bool ConsentRegion::RequiresBanner(const std::string& region) {
    if (region.empty()) return true;
    return std::find(BANNER_REGIONS.begin(), BANNER_REGIONS.end(), region) != BANNER_REGIONS.end();
}

void ConsentRegion::ResetStatics() {
    current.clear();
}

}  // namespace curbside
