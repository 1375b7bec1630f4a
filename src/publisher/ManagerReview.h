#pragma once
// The one-time invitation to rate the game: offered once per install, on the first launch that
// falls on another calendar day (UTC) than the first launch. "Yes" opens the game's store page
// (configured as services.storeUrl) through the desktop's link opener; without one it does
// nothing. Once offered, "review" stays true, whatever the player answers.

#include "engine/Behaviour.h"

#include <cstdint>

namespace curbside {

class ManagerQuidoraPopup;

class ManagerReview : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "ManagerReview";
    static constexpr const char* REVIEW_VAR = "review";
    static constexpr const char* DATE_VAR = "reviewDate";

    ManagerQuidoraPopup* menuReview = nullptr;

    static ManagerReview* Instance();
    // Start-up: the first launch's day is kept.
    static void Init();
    // Shows the panel when due.
    static void TryCallReview();
    static int ReviewCalls() { return reviewCalls; }  // how often the boot asked
    void OnClickYes();
    void OnClickNo();
    // The review flow without the panel; false when no store page is configured or it did not open.
    static bool CallReview();

    // 1-366, UTC.
    static int DayOfYear(std::int64_t unixSeconds);
    static int Today();

    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    static inline ManagerReview* instance = nullptr;
    static inline int reviewCalls = 0;
};

}  // namespace curbside
