#pragma once
// The boot scene's start-up routine. It brings the publisher's services up one a frame: the
// player variables, the advertising id, analytics, the reward-app service and the wait for its
// id, consent (and through it the ad manager), haptics and the review prompt; then it loads the
// scene the publisher settings name. The consent answer may come later (the player answers the
// banner over the game); the ad manager starts whenever it does.
//
// The Loader's object survives the scene change, so that a returning player's review request,
// one second after the scene load, still runs.

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Weak.h"
#include "engine/ui/Text.h"
#include "publisher/ConsentTypes.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace curbside {

class IConsentService;

class Loader : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "Loader";
    static constexpr const char* COOKIE_VARIABLE = "cookie";
    static constexpr const char* DEFAULT_SCENE = "Init";  // the framework's first scene
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr int MAX_ID_TRIES = 4;  // tries 0..4: at most 5 waits
    static constexpr float ID_WAIT_SECONDS = 0.5f;
    static constexpr float REVIEW_DELAY_SECONDS = 1.0f;
    static constexpr const char* ADS_TEMPLATE_ID = "pGegOYeU3";

    engine::ui::Text* debugText = nullptr;
    engine::GameObject* menuCookie = nullptr;
    engine::GameObject* menuLoading = nullptr;
    bool wasCookie = false;

    // The consent service the boot asks (null: the consent start fails, and ads start without it).
    static void SetConsentService(std::shared_ptr<IConsentService> service) { consentService = std::move(service); }
    static IConsentService* ConsentService() { return consentService.get(); }

    static void DebugText(const std::string& text);
    static void TimerInit();
    // The seconds since TimerInit, rounded to two decimals (halves to even); logged and shown.
    static double TimerStop();
    // False when the service could not start.
    bool InitConsent();
    static void ShowFirstLayer();
    static void applyConsent(const std::vector<ServiceConsent>& consents);
    void CallReview();

    static Loader* Instance() { return instance; }
    bool IsRoutineDone() const { return routineDone; }
    bool IsReviewScheduled() const { return reviewScheduled; }
    static int TargetFrameRate() { return targetFrameRate; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    engine::Routine StartUp();
    engine::Routine ReviewLater();
    static void OnConsentReady(const ConsentStatus& status);

    bool routineDone = false;
    bool reviewScheduled = false;
    static inline Loader* instance = nullptr;
    static inline engine::Weak<engine::ui::Text> debugTextStatic;
    static inline double currentTimer = 0;
    static inline int targetFrameRate = 0;
    static inline std::shared_ptr<IConsentService> consentService;
};

}  // namespace curbside
