#pragma once
// The one place through which the game shows advertisements: a banner at the bottom, an
// interstitial between levels (also behind the coffee break) and rewarded videos that pay the
// player. Two sets of ad units are kept, unrestricted and restricted (the "waterfall"); the
// reward-app service switches between them. Ads are reloaded after each use and failed loads
// retry after 2, 4, 8 ... 64 s (one failure count shared by both full-screen formats).
//
// Everything is static; the one component exists so that the engine calls it every frame and
// on focus changes. A player who bought the removal of ads gets no banner and no interstitial;
// rewarded videos stay, shown only when the player asks for one.

#include "core/tween/Callbacks.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "publisher/LocalAdEvent.h"

#include <string>
#include <vector>

namespace curbside {

class Settings;

class ManagerAds : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "ManagerAds";
    static constexpr const char* MANAGERS_OBJECT_NAME = "Managers";
    static constexpr int MAX_RETRY_EXPONENT = 6;
    static constexpr int COFFEE_BREAK_ACTIONS = 7;
    static constexpr float POPUP_API_SECONDS = 30.0f;

    // (Re)creates the manager and starts the ad network with the player's consent.
    static void Init(bool userConsent);

    static void ShowInterstitial();
    // onSucceed runs once, when a video pays out. It is kept when no video is ready and then
    // runs at the next paid-out video, unless another call replaces it first.
    static void ShowRewardedAd(SimpleCallback onSucceed);
    // The level the player is on (1 is the first), passed to the network as the player's
    // segment: its frequency caps keep a new player's first levels free of interstitials.
    static void SetPlayerLevel(int level);
    static void SetRestrictedWaterfall();
    static void UnRestrictWaterFall();

    // The paced entry points, for a flow that counts player actions.
    static void TryShowInterstitial();
    static void TryShowCoffeeBreak();
    static void TryShowPopup();
    static void GameStart();
    static void ResetAdValues();

    // Whether the removal of ads was bought: the stored "PremiumNoAds", or the offer store's
    // "Product_NoAds" record.
    static bool IsNoAdsOwned();
    // To be called after such a purchase: the banner goes at once.
    static void RefreshNoAds();

    static bool IsInterstitialReady();  // of the set in use
    static bool IsRewardedAdReady();
    // True while a full-screen ad covers the game: the board takes no press then.
    static bool IsShowingFullScreen();

    static ManagerAds* Instance() { return instance; }
    static bool AreAdsOff() { return adsOff; }
    static bool IsLimit() { return isLimit; }
    static int RetryAttempt() { return retryAttempt; }
    static float InterTimer() { return interTimer; }
    static float ApiTimer() { return apiTimer; }
    static int ActionCount() { return actionCount; }
    static int PopupActionCount() { return popupActionCount; }
    static bool IsGameStarted() { return isGameStarted; }
    static bool IsFirstFocus() { return isFirstFocus; }
    static bool HasPendingReward() { return static_cast<bool>(rewardedAction); }
    // The retry delay, in seconds, after that many consecutive failed loads.
    static float RetryDelay(int failures);

    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    static void CreateInstance();
    static void StartSdk(const Settings& settings, bool userConsent);
    static void RegisterHandlers();
    static void On(AdEventType type, void (*handler)(const AdEvent&));

    static const char* SetName();
    static const std::string& BannerUnit();
    static const std::string& InterUnit();
    static const std::string& RewardedUnit();
    static void LoadAll();
    static void LoadBanner();
    static void ShowBanner();
    static void LoadInterstitial();
    static void LoadRewarded();
    static void DestroyBanners();
    static void ReloadTheSetInUse();
    static void ScheduleReload(AdFormat format);
    static engine::Routine ReloadAfter(float seconds, AdFormat format);

    static void OnInterstitialLoadFailed(const AdEvent& event);
    static void OnRewardedLoadFailed(const AdEvent& event);
    static void OnRewardReceived(const AdEvent& event);

    static inline ManagerAds* instance = nullptr;
    static inline SimpleCallback rewardedAction;
    static inline bool isLimit = false;
    static inline int retryAttempt = 0;
    static inline float interTimer = 0;
    static inline float apiTimer = 0;
    static inline int actionCount = 0;
    static inline int popupActionCount = 0;
    static inline bool isGameStarted = false;
    static inline float delayGameStart = 10;
    static inline bool isFirstFocus = false;
    static inline bool adsOff = false;
    static inline std::vector<int> subscriptions;
};

}  // namespace curbside
