#pragma once
// The publisher's analytics and remote configuration, as the boot starts it. No service is connected in this build:
// Init logs that once and nothing else happens.

namespace curbside {

class ManagerAnalytics {
public:
    static void Init();
    static bool IsInit() { return isInit; }
    static void ResetStatics();

private:
    static inline bool isInit = false;
};

}  // namespace curbside
