#pragma once
// The reward-app service as the ad manager sees it: a report after each shown interstitial and
// paid-out rewarded video, and whether the player has a reward-app id. The service itself (the
// ping, the id it returns, the minute counter) is not connected yet: a report is only counted,
// and the id is the one the player variables hold ("-1" when none).

#include <string>

namespace curbside {

class ManagerQuidora {
public:
    static constexpr const char* NO_ID = "-1";

    // Asks for a report to the service.
    static void CallApi();
    // True when a reward-app id is stored.
    static bool IsQuidora();

    // The boot's steps: the advertising id with the first ping, then the window check and the
    // minute counter. Init clears the received-id flag: only an answer from then on counts.
    static void SetupAdvId();
    static void Init();
    // Whether a service address is configured (none ships): without one no id can come.
    static bool IsServiceConfigured() { return serviceConfigured; }
    static void SetServiceConfigured(bool value) { serviceConfigured = value; }
    static bool IsIdReceived() { return idReceived; }
    // The service's answer: the id is stored and the boot's wait ends.
    static void ReceiveId(const std::string& id);

    static int ApiCallCount() { return apiCalls; }
    static void ResetStatics();

private:
    static inline int apiCalls = 0;
    static inline bool serviceConfigured = false;
    static inline bool idReceived = false;
};

}  // namespace curbside
