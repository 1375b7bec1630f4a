#pragma once
// The store's review prompt, as the boot starts it and asks for it on a returning player's
// launch. No review service is connected in this build: the calls are counted and logged.

namespace curbside {

class ManagerReview {
public:
    static void Init();
    // Asks the store to show its review prompt, when it would.
    static void TryCallReview();
    static bool IsInit() { return isInit; }
    static int ReviewCalls() { return reviewCalls; }
    static void ResetStatics();

private:
    static inline bool isInit = false;
    static inline int reviewCalls = 0;
};

}  // namespace curbside
