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

    static int ApiCallCount() { return apiCalls; }
    static void ResetStatics();

private:
    static inline int apiCalls = 0;
};

}  // namespace curbside
