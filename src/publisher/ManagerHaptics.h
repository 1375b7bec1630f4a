#pragma once
// The publisher's haptics, as the boot starts it. No service is connected in this build: Init
// logs that once and nothing else happens.

namespace curbside {

class ManagerHaptics {
public:
    static void Init();
    static bool IsInit() { return isInit; }
    static void ResetStatics();

private:
    static inline bool isInit = false;
};

}  // namespace curbside
