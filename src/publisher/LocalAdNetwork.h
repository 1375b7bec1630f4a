#pragma once
// Our own ad network, standing where a mediation SDK would: the game's ad manager talks to it
// through the calls and events such an SDK has. It answers like a real network: loads take their
// authored latency (unscaled seconds), fail or go unfilled at their authored rates
// (content/ads.json), and every event is queued and raised from the network's own update on the
// main thread, never from inside the call that caused it. The "ads" it shows are models for the
// UI to draw: one full-screen card at a time (AdCard) and banners (AdBanner).
//
// Like a real network it also keeps the frequency caps authored for interstitials (no ad in a
// new player's first levels, a least time between two, none right after a rewarded video): a
// show the caps forbid answers "display failed" (FrequencyCapped) and the ad stays loaded for a
// later show. The game reports the player's level as a user segment for the first of these.
//
// The network starts with InitializeSdk; calls before that are ignored, as are calls for units it
// was not given. With no-fill-everywhere set (curbside --no-ads-network) every load answers
// "no fill".

#include "publisher/AdBanner.h"
#include "publisher/AdCard.h"
#include "publisher/LocalAdConfig.h"
#include "publisher/LocalAdEvent.h"

#include <glm/vec4.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace curbside {

class LocalAdNetwork {
public:
    using EventHandler = std::function<void(const AdEvent&)>;
    using CardListener = std::function<void(const AdCard& card, bool opened)>;

    static constexpr const char* PUMP_OBJECT_NAME = "LocalAdNetwork";
    static constexpr std::size_t MAX_UNITS = 16;
    static constexpr std::size_t MAX_TEXT_LENGTH = 256;
    static constexpr std::size_t MAX_LOAD_RECORDS = 512;

    struct LoadRecord {
        AdFormat format;
        std::string unitId;
        double time;  // network seconds
    };

    // Set-up before InitializeSdk. Without Configure the network reads content/ads.json when it
    // starts; a bad file keeps it from starting.
    static void Configure(LocalAdConfig config);
    static void SetNoFillEverywhere(bool value);
    static bool NoFillEverywhere();

    // The SDK's calls.
    static void SetSdkKey(const std::string& key);
    static void SetUserId(const std::string& userId);
    static void SetHasUserConsent(bool consent);
    // The level the player is on (1 is the first); 0, the start, is unknown and caps nothing.
    // Accepted before the start too, as segments are.
    static void SetUserLevel(int level);
    static int UserLevel();
    static void InitializeSdk(const std::vector<std::string>& adUnitIds);
    static bool IsInitialized();

    static void CreateBanner(const std::string& unitId);  // at the bottom centre
    static void SetBannerBackgroundColor(const std::string& unitId, glm::vec4 colour);
    static void ShowBanner(const std::string& unitId);
    static void HideBanner(const std::string& unitId);
    static void DestroyBanner(const std::string& unitId);

    static void LoadInterstitial(const std::string& unitId);
    static bool IsInterstitialReady(const std::string& unitId);
    static void ShowInterstitial(const std::string& unitId);
    static void LoadRewardedAd(const std::string& unitId);
    static bool IsRewardedAdReady(const std::string& unitId);
    static void ShowRewardedAd(const std::string& unitId);

    // Handlers of one event kind; the id removes it again.
    static int Subscribe(AdEventType type, EventHandler handler);
    static void Unsubscribe(int id);

    // What the player sees. Card listeners hear of a card opening and closing, from the update.
    static const AdCard* CurrentCard();
    static bool IsShowingFullScreen();
    static int AddCardListener(CardListener listener);
    static void RemoveCardListener(int id);
    static const AdBanner* Banner(const std::string& unitId);
    static const AdBanner* VisibleBanner();  // the first banner on screen, or null
    static bool CloseCard(int cardId);
    static void ClickCard(int cardId);
    static void ClickBanner(const std::string& unitId);

    // Moves the network on by unscaled seconds and raises what is due; the network's own scene
    // object calls it every frame.
    static void Update(float unscaledSeconds);

    static double NetworkTime();
    static const std::vector<LoadRecord>& LoadRequests();  // the latest MAX_LOAD_RECORDS
    static const std::string& SdkKey();
    static const std::string& UserId();
    static bool HasUserConsent();
    static const std::vector<std::string>& AdUnitIds();

    static void ResetStatics();

private:
    static void LoadFullScreen(AdFormat format, const std::string& unitId);
    static bool IsFullScreenReady(AdFormat format, const std::string& unitId);
    static void ShowFullScreen(AdFormat format, const std::string& unitId);
    static void StartBannerLoad(const std::string& unitId, int serial);
    static bool Accepts(const std::string& unitId, const char* call);
    // Why the caps decline an interstitial now, or null; counts the request against the caps.
    static const char* InterstitialCapReason();
    static void EnsurePump();
};

}  // namespace curbside
