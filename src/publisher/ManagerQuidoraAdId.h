#pragma once
// The advertising id the reward-app service knows the player by. The desktop has no
// advertising-id service, so the game makes a random one once (the form such ids take: 36
// characters, hexadecimal groups 8-4-4-4-12) and keeps it in the preferences. The player can
// opt out in the settings ("ad_id_opt_out"): the id then reads as empty, as an unavailable
// service would, and the stored one is forgotten, so opting back in starts a new id that cannot
// be tied to the old one. The id is never written to the log.

#include <string>

namespace curbside {

class ManagerQuidoraAdId {
public:
    static constexpr const char* PREFS_KEY = "advertising_id";
    static constexpr const char* OPT_OUT_KEY = "ad_id_opt_out";
    static constexpr std::size_t LENGTH = 36;

    // The id, made on first use; empty when the player opted out.
    static std::string Get();
    static bool IsOptedOut();
    static void SetOptedOut(bool optedOut);
    static bool IsWellFormed(const std::string& id);
};

}  // namespace curbside
