/*
 * Paces and requests the game's ads, and keeps them in stock by reacting to the ad network's
 * events. Init creates the component, registers the handlers and starts the network; the
 * SdkInitialized event then loads a banner, an interstitial and a rewarded video. Later events
 * show the banner, reload after a full-screen ad closes or fails to display, and retry failed
 * loads after a growing delay. The state is static and shared: isLimit picks the ad units, while
 * interTimer and actionCount hold back interstitials and the coffee break.
 */
#include "publisher/ManagerAds.h"

#include "economy/IAPManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "publisher/CoffeeBreak.h"
#include "publisher/DeviceIdentifier.h"
#include "publisher/LocalAdNetwork.h"
#include "publisher/ManagerQuidora.h"
#include "publisher/ManagerSave.h"
#include "publisher/ManagerStats.h"
#include "publisher/Settings.h"

#include <algorithm>
#include <cmath>

namespace curbside {

ENGINE_REGISTER_STATICS(ManagerAds);

namespace {
// The unit getters return references, so their fallback needs an object that outlives the call.
const std::string NO_UNIT;
constexpr glm::vec4 UNRESTRICTED_BANNER_COLOUR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 RESTRICTED_BANNER_COLOUR{0.5f, 0.5f, 0.5f, 1.0f};

const Settings* UsableSettings() {
    const Settings* settings = Settings::Instance();
    return settings && settings->IsValid() ? settings : nullptr;
}
}  // namespace

// The component is created even when the settings are unusable. In that case adsOff stays true,
// the network is not started, and the load and readiness methods stop early.
void ManagerAds::Init(bool userConsent) {
    CreateInstance();
    actionCount = 0;
    interTimer = 0;
    const Settings* settings = UsableSettings();
    adsOff = !settings;
    if (adsOff) {
        engine::Log::Error("[Manager Ads]: no usable publisher settings; ads are off for this run.");
        return;
    }
    StartSdk(*settings, userConsent);
}

void ManagerAds::CreateInstance() {
    if (instance) engine::Destroy(instance->gameObject());
    engine::GameObject* managers = engine::GameObject::Find(MANAGERS_OBJECT_NAME);
    if (!managers) {
        managers = engine::GameObject::Create(MANAGERS_OBJECT_NAME);
        engine::DontDestroyOnLoad(managers);
    }
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME, managers->transform());
    instance = object->AddComponent<ManagerAds>();
}

// The key, user id, consent and handlers are all in place before InitializeSdk, because the event
// that follows it begins the first loads.
void ManagerAds::StartSdk(const Settings& settings, bool userConsent) {
    LocalAdNetwork::SetSdkKey(settings.AdsSdkKey());
    std::string userId = ManagerSave::QuidoraID();
    if (userId == ManagerQuidora::NO_ID) userId = DeviceIdentifier::Get();
    engine::Log::Info("USER ID: " + userId);
    LocalAdNetwork::SetUserId(userId);
    LocalAdNetwork::SetHasUserConsent(userConsent);
    RegisterHandlers();
    // The units of both sets are given at the start, since the network ignores units it was not
    // told of. SetRestrictedWaterfall can then switch sets without a new start.
    LocalAdNetwork::InitializeSdk({settings.AdsBANNER_ID(), settings.AdsINTER_ID(), settings.AdsRW_ID(),
                                   settings.AdsBANNER_LIMIT_ID(), settings.AdsINTER_LIMIT_ID(),
                                   settings.AdsRW_LIMIT_ID()});
}

// A new Init replaces the handlers of the last one rather than adding to them: twice-registered
// handlers would count each failure twice and report each ad twice to the reward app.
void ManagerAds::RegisterHandlers() {
    for (int id : subscriptions) LocalAdNetwork::Unsubscribe(id);
    subscriptions.clear();
    On(AdEventType::SdkInitialized, [](const AdEvent&) { LoadAll(); });
    On(AdEventType::BannerLoaded, [](const AdEvent&) { ShowBanner(); });
    // A successful load of either full-screen format clears the shared failure count, so the next
    // failure of either waits 2 s again.
    On(AdEventType::InterstitialLoaded, [](const AdEvent&) { retryAttempt = 0; });
    On(AdEventType::RewardedLoaded, [](const AdEvent&) { retryAttempt = 0; });
    On(AdEventType::InterstitialLoadFailed, OnInterstitialLoadFailed);
    On(AdEventType::RewardedLoadFailed, OnRewardedLoadFailed);
    On(AdEventType::InterstitialDisplayed, [](const AdEvent&) { ManagerQuidora::CallApi(); });
    On(AdEventType::InterstitialHidden, [](const AdEvent&) { LoadInterstitial(); });
    On(AdEventType::InterstitialDisplayFailed, [](const AdEvent&) { LoadInterstitial(); });
    On(AdEventType::RewardedHidden, [](const AdEvent&) { LoadRewarded(); });
    On(AdEventType::RewardedDisplayFailed, [](const AdEvent&) { LoadRewarded(); });
    On(AdEventType::RewardedReceivedReward, OnRewardReceived);
}

// Takes a plain function pointer, so handlers can capture nothing and work on the static state
// alone. The id is kept for RegisterHandlers to remove at the next Init.
void ManagerAds::On(AdEventType type, void (*handler)(const AdEvent&)) {
    subscriptions.push_back(LocalAdNetwork::Subscribe(type, handler));
}

void ManagerAds::OnInterstitialLoadFailed(const AdEvent&) {
    // Counted before the delay is worked out, so the first failure gives 2 to the power 1, that is
    // 2 s.
    ++retryAttempt;
    ScheduleReload(AdFormat::Interstitial);
}

void ManagerAds::OnRewardedLoadFailed(const AdEvent&) {
    ++retryAttempt;
    ScheduleReload(AdFormat::Rewarded);
}

void ManagerAds::OnRewardReceived(const AdEvent&) {
    if (rewardedAction) {
        // Cleared before it runs, so that a callback asking for another video keeps that one.
        SimpleCallback action = std::move(rewardedAction);
        rewardedAction = nullptr;
        action();
    }
    ManagerQuidora::CallApi();
}

// Gives 2 to the power of failures, with the exponent held between 0 and 6: 0 gives 1 s, 3 gives 8
// s, and 6 or more gives 64 s.
float ManagerAds::RetryDelay(int failures) {
    return std::ldexp(1.0f, std::clamp(failures, 0, MAX_RETRY_EXPONENT));
}

void ManagerAds::ScheduleReload(AdFormat format) {
    if (!instance) return;
    float delay = RetryDelay(retryAttempt);
    engine::Log::Debug("[Manager Ads]: load failed ({0} in a row); retrying in {1} s", retryAttempt, delay);
    instance->StartRoutine(ReloadAfter(delay, format));
}

// Real seconds: a pause of play (the coffee break) does not hold the network back.
engine::Routine ManagerAds::ReloadAfter(float seconds, AdFormat format) {
    co_await engine::WaitForSecondsRealtime{seconds};
    // The unit is chosen after the wait, so a switch of sets in the meantime makes the retry load
    // from the new set. A removal of ads bought during the wait likewise stops the interstitial
    // load.
    if (format == AdFormat::Interstitial)
        LoadInterstitial();
    else
        LoadRewarded();
}

const char* ManagerAds::SetName() {
    return isLimit ? "RESTRICTED" : "UNRESTRICTED";
}

const std::string& ManagerAds::BannerUnit() {
    const Settings* s = UsableSettings();
    return !s ? NO_UNIT : isLimit ? s->AdsBANNER_LIMIT_ID() : s->AdsBANNER_ID();
}

const std::string& ManagerAds::InterUnit() {
    const Settings* s = UsableSettings();
    return !s ? NO_UNIT : isLimit ? s->AdsINTER_LIMIT_ID() : s->AdsINTER_ID();
}

const std::string& ManagerAds::RewardedUnit() {
    const Settings* s = UsableSettings();
    return !s ? NO_UNIT : isLimit ? s->AdsRW_LIMIT_ID() : s->AdsRW_ID();
}

void ManagerAds::LoadAll() {
    LoadBanner();
    LoadInterstitial();
    LoadRewarded();
}

void ManagerAds::LoadBanner() {
    if (adsOff || IsNoAdsOwned()) return;
    engine::Log::Info("WATERFALL: LOADING {0} BANNER", SetName());
    LocalAdNetwork::CreateBanner(BannerUnit());
    LocalAdNetwork::SetBannerBackgroundColor(BannerUnit(),
                                             isLimit ? RESTRICTED_BANNER_COLOUR : UNRESTRICTED_BANNER_COLOUR);
}

// Runs when a banner load completes. Ownership is checked again because the removal of ads may
// have been bought after the load began; the banner is then destroyed instead of shown.
void ManagerAds::ShowBanner() {
    if (IsNoAdsOwned()) return RefreshNoAds();
    engine::Log::Info("WATERFALL: SHOWING {0} BANNER", SetName());
    LocalAdNetwork::ShowBanner(BannerUnit());
}

void ManagerAds::LoadInterstitial() {
    if (adsOff || IsNoAdsOwned()) return;
    engine::Log::Info("WATERFALL: LOADING {0} INTER AD", SetName());
    LocalAdNetwork::LoadInterstitial(InterUnit());
}

void ManagerAds::LoadRewarded() {
    if (adsOff) return;
    engine::Log::Info("WATERFALL: LOADING {0} RW AD", SetName());
    LocalAdNetwork::LoadRewardedAd(RewardedUnit());
}

void ManagerAds::ShowInterstitial() {
    if (IsNoAdsOwned() || !IsInterstitialReady()) return;
    engine::Log::Info("WATERFALL: DISPLAY {0} INTER AD", SetName());
    // The pacing starts over at the request to show, without waiting for the network to report
    // that the ad was displayed.
    ResetAdValues();
    LocalAdNetwork::ShowInterstitial(InterUnit());
}

void ManagerAds::ShowRewardedAd(SimpleCallback onSucceed) {
    // Stored before the readiness test, which is why an action survives a call made while no video
    // is ready.
    rewardedAction = std::move(onSucceed);
    if (!IsRewardedAdReady()) return;
    engine::Log::Info("WATERFALL: DISPLAY {0} RW AD", SetName());
    ResetAdValues();
    LocalAdNetwork::ShowRewardedAd(RewardedUnit());
}

void ManagerAds::SetPlayerLevel(int level) {
    LocalAdNetwork::SetUserLevel(level);
}

bool ManagerAds::IsInterstitialReady() {
    return !adsOff && LocalAdNetwork::IsInterstitialReady(InterUnit());
}
bool ManagerAds::IsRewardedAdReady() {
    return !adsOff && LocalAdNetwork::IsRewardedAdReady(RewardedUnit());
}
bool ManagerAds::IsShowingFullScreen() {
    return LocalAdNetwork::IsShowingFullScreen();
}

void ManagerAds::SetRestrictedWaterfall() {
    engine::Log::Info("WATERFALL : RESTRICTED = TRUE");
    isLimit = true;
    ReloadTheSetInUse();
}

void ManagerAds::UnRestrictWaterFall() {
    engine::Log::Info("WATERFALL : RESTRICTED = FALSE");
    isLimit = false;
    ReloadTheSetInUse();
}

// Before the ad manager is started (the boot asks for consent after the reward-app service has
// chosen the set) only the choice is kept: nothing may be loaded before the player answered.
void ManagerAds::ReloadTheSetInUse() {
    if (!instance) return;
    // Banners of both sets go first, so none from the former set stays on screen. Full-screen ads
    // need no such step, as readiness is asked only for the units of the set in use.
    DestroyBanners();
    LoadAll();
}

void ManagerAds::DestroyBanners() {
    const Settings* s = UsableSettings();
    if (!s) return;
    for (const std::string* unit : {&s->AdsBANNER_LIMIT_ID(), &s->AdsBANNER_ID()}) {
        LocalAdNetwork::HideBanner(*unit);
        LocalAdNetwork::DestroyBanner(*unit);
    }
}

bool ManagerAds::IsNoAdsOwned() {
    if (ManagerStats::PremiumNoAds()) return true;
    // The offer store's record of the bought removal ("Product_NoAds").
    return IAPManager::IsProductOwned(ProductKeyType::NoAds);
}

void ManagerAds::RefreshNoAds() {
    if (!IsNoAdsOwned()) return;
    engine::Log::Info("[Manager Ads]: no ads bought, Destroy Banner");
    DestroyBanners();
}

void ManagerAds::ResetAdValues() {
    interTimer = 0;
    actionCount = 0;
}

// The first call starts interTimer from 0. A later call takes delayGameStart off the time
// gathered, never going below 0: with 10 s, a timer at 25 drops to 15 and one at 6 drops to 0.
// Each call also clears actionCount.
void ManagerAds::GameStart() {
    if (!isGameStarted) interTimer = 0;
    isGameStarted = true;
    actionCount = 0;
    interTimer = std::max(0.0f, interTimer - delayGameStart);
}

// A call before the game has started only starts it and shows nothing. After that an interstitial
// is tried once interTimer has reached the settings' AdsTimer; ShowInterstitial still checks
// ownership and readiness.
void ManagerAds::TryShowInterstitial() {
    if (!isGameStarted) {
        engine::Log::Info("Coffee Break Appelé avant le Game Start");
        GameStart();
        return;
    }
    const Settings* s = UsableSettings();
    if (s && interTimer >= static_cast<float>(s->AdsTimer())) ShowInterstitial();
}

// Needs at least two calls and 30 s since the last reset. With calls at 10, 20 and 31 s on
// apiTimer, the first fails on the count, the second on the time, and the third calls the API and
// resets both. Calls made while IsQuidora is false are not counted.
void ManagerAds::TryShowPopup() {
    if (!ManagerQuidora::IsQuidora()) return;
    ++popupActionCount;
    if (popupActionCount <= 1 || apiTimer < POPUP_API_SECONDS) return;
    ManagerQuidora::CallApi();
    popupActionCount = 0;
    apiTimer = 0;
}

void ManagerAds::TryShowCoffeeBreak() {
    TryShowPopup();
    if (!ManagerQuidora::IsQuidora()) return;
    if (!isGameStarted) {
        engine::Log::Info("Coffee Break Appelé avant le Game Start");
        GameStart();
        return;
    }
    // The first six counted calls return here and the seventh goes on. The count is not cleared by
    // the checks below, so if the timer or the ad is not ready, the next call tries again at once.
    if (++actionCount < COFFEE_BREAK_ACTIONS) return;
    const Settings* s = UsableSettings();
    if (!s || interTimer < static_cast<float>(s->AdsTimer())) return;
    // Checked before the break is called, so that play is not interrupted when no interstitial
    // could follow.
    if (IsNoAdsOwned() || !IsInterstitialReady()) return;
    engine::Log::Info("WATERFALL: CALL COFFEE {0}", SetName());
    if (CoffeeBreak* coffeeBreak = CoffeeBreak::Instance()) coffeeBreak->CallCoffeeBreak();
}

void ManagerAds::Update() {
    float delta = engine::Time::deltaTime();
    apiTimer += delta;
    // Time before GameStart does not count towards an interstitial, whereas apiTimer runs from the
    // component's first update.
    if (isGameStarted) interTimer += delta;
}

void ManagerAds::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    if (!isFirstFocus)
        isFirstFocus = true;
    else
        engine::Log::Info("Ads On App Resume: False");
}

void ManagerAds::OnDestroy() {
    // CreateInstance may already have put a new component in place when the old one is destroyed,
    // so only the current one clears the pointer.
    if (instance == this) instance = nullptr;
}

// Restores the starting values given in the header, so a field added there needs a line here too.
// The subscription ids are only forgotten, not unsubscribed, and the component is not destroyed.
void ManagerAds::ResetStatics() {
    instance = nullptr;
    rewardedAction = nullptr;
    isLimit = false;
    retryAttempt = 0;
    interTimer = 0;
    apiTimer = 0;
    actionCount = 0;
    popupActionCount = 0;
    isGameStarted = false;
    delayGameStart = 10;
    isFirstFocus = false;
    adsOff = false;
    subscriptions.clear();
}

}  // namespace curbside
