/*
 * Boots the game in one coroutine, StartUp, which Start launches and which gives up the frame
 * between steps. ManagerSave::Init has to run first because the cookie is read through it, and the
 * scene is loaded near the end. Consent runs beside this chain: InitConsent hands callbacks to the
 * service, and an answer that reaches applyConsent starts the ad manager, whenever it comes. The
 * label, the timer and the consent service are static, so these paths need no live Loader.
 */
#include "publisher/Loader.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "publisher/IConsentService.h"
#include "publisher/ManagerAds.h"
#include "publisher/ManagerAnalytics.h"
#include "publisher/ManagerHaptics.h"
#include "publisher/ManagerQuidora.h"
#include "publisher/ManagerReview.h"
#include "publisher/ManagerSave.h"
#include "publisher/Settings.h"

#include <fmt/format.h>

#include <cmath>

namespace curbside {

ENGINE_REGISTER_STATICS(Loader);

void Loader::Awake() {
    targetFrameRate = TARGET_FRAME_RATE;
    wasCookie = false;
    if (menuCookie) menuCookie->SetActive(false);
    if (menuLoading) menuLoading->SetActive(true);
    debugTextStatic = debugText;
    instance = this;
}

void Loader::Start() {
    StartRoutine(StartUp());
}

void Loader::DebugText(const std::string& text) {
    // The label goes with the boot scene; the consent answer may come after it.
    if (engine::ui::Text* label = debugTextStatic.Get()) label->SetText(text);
}

void Loader::TimerInit() {
    currentTimer = engine::Time::realtimeSinceStartup();
}

// Multiplies by 100, rounds to a whole number and divides again: 1.237 s becomes 123.7, then 124,
// then 1.24. An exact half goes to the even side, so 0.125 s gives 0.12.
double Loader::TimerStop() {
    const double elapsed = std::nearbyint((engine::Time::realtimeSinceStartup() - currentTimer) * 100.0) / 100.0;
    const std::string line = fmt::format("Time Elapsed {0} seconds", elapsed);
    engine::Log::Info("{0}", line);
    DebugText(line);
    return elapsed;
}

engine::Routine Loader::StartUp() {
    engine::Log::Info("[Loader]: 1/8 player variables");
    ManagerSave::Init();
    co_await engine::WaitForNextFrame{};

    engine::Log::Info("[Loader]: 2/8 advertising id");
    ManagerQuidora::SetupAdvId();
    // Read before it is written: the first launch finds no cookie, stores one and leaves wasCookie
    // false, so only later launches get the review request at the end.
    if (ManagerSave::GetBool(COOKIE_VARIABLE, false)) {
        wasCookie = true;
        engine::Log::Info("[Loader]: a returning player");
    } else {
        ManagerSave::SetBool(COOKIE_VARIABLE, true, true);
        engine::Log::Info("[Loader]: a first launch");
    }
    co_await engine::WaitForNextFrame{};

    engine::Log::Info("[Loader]: 3/8 analytics");
    ManagerAnalytics::Init();
    co_await engine::WaitForNextFrame{};

    engine::Log::Info("[Loader]: 4/8 reward-app service");
    ManagerQuidora::Init();
    co_await engine::WaitForNextFrame{};

    engine::Log::Info("[Loader]: 5/8 reward-app id");
    if (!ManagerQuidora::IsServiceOn()) {
        // Nothing can send an id: waiting would only delay every start by 2.5 s.
        engine::Log::Info("[Loader]: no reward-app service is configured; its id is not waited for.");
    } else {
        int tryCount = 0;
        // Checked before each wait, so an id that is already there costs no time. Otherwise
        // tryCount 0 to 4 gives five waits of 0.5 s, and then the boot goes on without the id.
        while (!ManagerQuidora::HasRecievedID() && tryCount <= MAX_ID_TRIES) {
            ++tryCount;
            engine::Log::Info("ID not recieved yet, waiting");
            co_await engine::WaitForSecondsRealtime{ID_WAIT_SECONDS};
        }
    }
    co_await engine::WaitForNextFrame{};

    engine::Log::Info("[Loader]: 6/8 consent");
    // False covers both a missing service and one that would not start; the ad manager is then
    // started here, since no answer can be expected to do it.
    if (!InitConsent()) {
        DebugText("CONSENT START ERROR");
        engine::Log::Error("[Loader]: the consent service failed to start; ads are started without consent.");
        ManagerAds::Init(false);
    }
    co_await engine::WaitForNextFrame{};

    engine::Log::Info("[Loader]: 7/8 haptics");
    ManagerHaptics::Init();
    co_await engine::WaitForNextFrame{};

    const Settings* settings = Settings::Instance();
    std::string scene = settings ? settings->SceneName() : std::string();
    if (scene.empty() || !engine::SceneManager::HasScene(scene)) {
        // Without usable publisher settings the game still starts, only without adverts.
        engine::Log::Error("[Loader]: the publisher settings name no known scene (\"{0}\"); the scene {1} follows.",
                           scene, DEFAULT_SCENE);
        scene = DEFAULT_SCENE;
    }
    engine::Log::Info("[Loader]: 8/8 review, then the scene {0}", scene);
    ManagerReview::Init();
    if (menuLoading) menuLoading->SetActive(false);
    if (scene.empty() || !engine::SceneManager::LoadScene(scene))
        engine::Log::Error("[Loader]: the scene \"{0}\" cannot be loaded; the boot stops here.", scene);
    // Set even when the scene could not be loaded: it tells that the routine got this far, not
    // that the boot succeeded.
    routineDone = true;
    if (wasCookie) {
        reviewScheduled = true;
        StartRoutine(ReviewLater());
    }
}

engine::Routine Loader::ReviewLater() {
    co_await engine::WaitForSecondsRealtime{REVIEW_DELAY_SECONDS};
    CallReview();
}

void Loader::CallReview() {
    ManagerReview::TryCallReview();
}

bool Loader::InitConsent() {
    if (!consentService) return false;
    // Neither callback captures this, so an answer that arrives after the Loader is destroyed
    // touches no dead object.
    return consentService->Initialise(&OnConsentReady, [](const std::string& message) {
        engine::Log::Error("[Loader]: the consent service could not start: {0}", message);
    });
}

void Loader::OnConsentReady(const ConsentStatus& status) {
    if (!status.bannerRequired) {
        engine::Log::Info("Geo Loc False");
        DebugText("GEO LOC FALSE");
        return;
    }
    // With no usable answer stored, the player is asked first, and applyConsent runs from the
    // banner's dismiss callback instead of from here.
    if (status.shouldCollectConsent) {
        engine::Log::Info("Show first Layer");
        DebugText("SHOULD COLLECT DATA");
        ShowFirstLayer();
        return;
    }
    engine::Log::Info("Apply Consent");
    DebugText("SHOULD APPLY CONSENT");
    applyConsent(status.consents);
}

void Loader::ShowFirstLayer() {
    if (!consentService) {
        engine::Log::Error("[Loader]: no consent service; the banner cannot be shown.");
        return;
    }
    consentService->ShowFirstLayer([](const ConsentResponse& response) { applyConsent(response.consents); });
}

void Loader::applyConsent(const std::vector<ServiceConsent>& consents) {
    for (const ServiceConsent& consent : consents) {
        // Answers for other services are passed over; a list without this id starts nothing.
        if (consent.templateId != ADS_TEMPLATE_ID) continue;
        ManagerAds::Init(consent.granted);
        engine::Log::Info("[Loader]: the ad manager started with consent {0}", consent.granted ? "true" : "false");
    }
}

void Loader::OnDestroy() {
    // A second Loader that woke later has already taken instance over; the older one must not
    // clear it.
    if (instance == this) instance = nullptr;
}

void Loader::ResetStatics() {
    instance = nullptr;
    debugTextStatic.Reset();
    currentTimer = 0;
    targetFrameRate = 0;
    consentService.reset();
}

}  // namespace curbside
