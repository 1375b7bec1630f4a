/*
 * Plays the part of an ad network inside the process: loads take time and may fail, full-screen
 * ads open as cards, and events report what happened. The calls work on one shared state and put
 * results and events into a schedule ordered by network time. Update alone moves that clock, then
 * runs what is due, and Deliver calls the subscribers from there. InitializeSdk must succeed
 * before units can be loaded or shown, because Accepts turns away earlier calls and unlisted
 * units. A full-screen ad goes from loading to ready to card, and has to be loaded again after it
 * was shown.
 */
#include "publisher/LocalAdNetwork.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Statics.h"
#include "engine/Weak.h"
#include "publisher/LocalAdNetworkPump.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <utility>

namespace curbside {

ENGINE_REGISTER_STATICS(LocalAdNetwork);

namespace {

struct FullScreenUnit {
    bool loading = false;
    bool ready = false;
};

struct BannerSlot {
    AdBanner banner;
    int serial = 0;  // tells a banner from one destroyed and created again under its id
};

struct Subscription {
    int id;
    AdEventType type;
    LocalAdNetwork::EventHandler handler;
};

using ScheduleKey = std::pair<double, std::uint64_t>;  // due time, then order of scheduling

struct NetworkState {
    std::optional<LocalAdConfig> config;
    bool noFillEverywhere = false;
    bool initialised = false;
    std::string sdkKey, userId;
    bool consent = false;
    std::vector<std::string> units;
    std::map<std::pair<AdFormat, std::string>, FullScreenUnit> fullScreen;
    std::map<std::string, BannerSlot> banners;
    std::optional<AdCard> card;
    std::map<ScheduleKey, std::function<void()>> schedule;
    std::uint64_t nextSequence = 0;
    std::vector<Subscription> subscriptions;
    std::vector<std::pair<int, LocalAdNetwork::CardListener>> cardListeners;
    // One counter serves banner serials, cards, subscriptions and card listeners, so a number
    // given to one is not given to another.
    int nextId = 1;
    double now = 0;
    std::mt19937_64 random{1};
    std::vector<LocalAdNetwork::LoadRecord> loads;
    engine::Weak<engine::GameObject> pump;
    int userLevel = 0;
    std::optional<double> lastInterstitialShown;  // network time of the last interstitial shown
    int requestsToSkip = 0;                       // left to decline after a rewarded video
};

NetworkState state;

// The sequence number keeps equal due times apart and in call order: two actions due at 3.0 get
// keys such as (3.0, 7) and (3.0, 8), and the first one runs first.
void At(double due, std::function<void()> action) {
    state.schedule.emplace(ScheduleKey{due, state.nextSequence++}, std::move(action));
}

// Raised from inside the update: handlers run now, in subscription order.
void Deliver(const AdEvent& event) {
    // Handlers are copied first because one of them may subscribe or unsubscribe, which would
    // upset a loop over the live list. A handler removed during this delivery still gets the
    // event.
    std::vector<LocalAdNetwork::EventHandler> handlers;
    for (const Subscription& s : state.subscriptions)
        if (s.type == event.type) handlers.push_back(s.handler);
    for (auto& handler : handlers) handler(event);
}

// Raised from a call of the game: queued for the next update.
void Post(AdEventType type, const std::string& unitId, AdError error = AdError::None) {
    At(state.now, [event = AdEvent{type, unitId, error}] { Deliver(event); });
}

// The card is captured by value: by the time the listeners run, state.card may hold another card
// or none.
void PostCardChange(const AdCard& card, bool opened) {
    At(state.now, [card, opened] {
        auto listeners = state.cardListeners;
        for (auto& [id, listener] : listeners) listener(card, opened);
    });
}

double Draw() {
    // The top 53 bits, as many as a double holds exactly, are scaled into 0 up to but not
    // including 1. A draw is therefore always below a rate of 1 and never below a rate of 0.
    return static_cast<double>(state.random() >> 11) * 0x1.0p-53;
}

// The outcome of one load, drawn when it is asked for so that the sequence follows the calls.
AdError DrawOutcome(const std::string& unitId) {
    const LocalAdUnitConfig& unit = state.config->ForUnit(unitId);
    // Both numbers are drawn before any decision, so each load uses up exactly two, and later
    // outcomes do not shift when noFillEverywhere is switched.
    double failure = Draw(), fill = Draw();
    if (state.noFillEverywhere) return AdError::NoFill;
    // Fill matters only for a load that did not fail: with failureRate 0.1 and fillRate 0.5, about
    // 10% fail, 45% are filled and 45% have no fill.
    if (failure < unit.failureRate) return AdError::NetworkFailure;
    return fill < unit.fillRate ? AdError::None : AdError::NoFill;
}

void RecordLoad(AdFormat format, const std::string& unitId) {
    if (state.loads.size() >= LocalAdNetwork::MAX_LOAD_RECORDS) state.loads.erase(state.loads.begin());
    state.loads.push_back({format, unitId, state.now});
}

AdEventType LoadedEvent(AdFormat format, bool success) {
    if (format == AdFormat::Interstitial)
        return success ? AdEventType::InterstitialLoaded : AdEventType::InterstitialLoadFailed;
    return success ? AdEventType::RewardedLoaded : AdEventType::RewardedLoadFailed;
}

std::string Capped(const std::string& text) {
    return text.substr(0, LocalAdNetwork::MAX_TEXT_LENGTH);
}

// Runs what is due, in order; what these actions schedule waits for the next update.
void RunDue() {
    // Due actions are taken out of the schedule before the first one runs, because they add to it
    // themselves. A handler that asks for a load with zero latency thus gets its result in the
    // next update, not in an endless round of this one.
    std::vector<std::function<void()>> due;
    for (auto it = state.schedule.begin(); it != state.schedule.end() && it->first.first <= state.now;) {
        due.push_back(std::move(it->second));
        it = state.schedule.erase(it);
    }
    for (auto& action : due) action();
}

}  // namespace

void LocalAdNetwork::Configure(LocalAdConfig config) {
    state.config = std::move(config);
}
void LocalAdNetwork::SetNoFillEverywhere(bool value) {
    state.noFillEverywhere = value;
}
bool LocalAdNetwork::NoFillEverywhere() {
    return state.noFillEverywhere;
}

void LocalAdNetwork::SetSdkKey(const std::string& key) {
    state.sdkKey = Capped(key);
}
void LocalAdNetwork::SetUserId(const std::string& userId) {
    state.userId = Capped(userId);
}
void LocalAdNetwork::SetHasUserConsent(bool consent) {
    state.consent = consent;
}

void LocalAdNetwork::SetUserLevel(int level) {
    state.userLevel = std::max(0, level);
}
int LocalAdNetwork::UserLevel() {
    return state.userLevel;
}

void LocalAdNetwork::InitializeSdk(const std::vector<std::string>& adUnitIds) {
    if (!state.config) state.config = LocalAdConfig::LoadFile(LocalAdConfig::DefaultPath());
    if (!state.config) {
        engine::Log::Error("[Local Ad Network]: no configuration; the network does not start.");
        return;
    }
    // Seeds the generator on the first start only; a repeated call replaces the unit list but lets
    // the random sequence run on.
    if (!state.initialised) state.random.seed(state.config->seed);
    state.units.clear();
    for (const std::string& id : adUnitIds) {
        if (id.empty() || id.size() > MAX_TEXT_LENGTH || state.units.size() >= MAX_UNITS) {
            engine::Log::Warning("[Local Ad Network]: ad unit \"{0}\" refused", Capped(id));
            continue;
        }
        state.units.push_back(id);
    }
    state.initialised = true;
    EnsurePump();
    Post(AdEventType::SdkInitialized, "");
}

bool LocalAdNetwork::IsInitialized() {
    return state.initialised;
}

bool LocalAdNetwork::Accepts(const std::string& unitId, const char* call) {
    if (!state.initialised) {
        engine::Log::Debug("[Local Ad Network]: {0} before the network started; ignored", call);
        return false;
    }
    if (std::find(state.units.begin(), state.units.end(), unitId) != state.units.end()) return true;
    engine::Log::Warning("[Local Ad Network]: {0}: unknown ad unit \"{1}\"; ignored", call, Capped(unitId));
    return false;
}

void LocalAdNetwork::EnsurePump() {
    if (state.pump.IsAlive() || !engine::Runtime::Current()) return;
    engine::GameObject* object = engine::GameObject::Create(PUMP_OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    object->AddComponent<LocalAdNetworkPump>();
    state.pump = object;
}

void LocalAdNetwork::CreateBanner(const std::string& unitId) {
    if (!Accepts(unitId, "CreateBanner") || state.banners.count(unitId)) return;
    BannerSlot& slot = state.banners[unitId];
    slot.banner.unitId = unitId;
    slot.serial = state.nextId++;
    StartBannerLoad(unitId, slot.serial);
}

// Expects the banner to exist: both callers make sure of it, as the indexing below would otherwise
// create an empty slot. Each retry comes back here and so is recorded and drawn anew.
void LocalAdNetwork::StartBannerLoad(const std::string& unitId, int serial) {
    state.banners[unitId].banner.loading = true;
    RecordLoad(AdFormat::Banner, unitId);
    AdError outcome = DrawOutcome(unitId);
    At(state.now + state.config->ForUnit(unitId).latencySeconds, [unitId, serial, outcome] {
        auto found = state.banners.find(unitId);
        // A result for a banner that is gone is dropped. If serial 5 was destroyed and the same id
        // created again as serial 6, the load of 5 must not change 6.
        if (found == state.banners.end() || found->second.serial != serial) return;
        AdBanner& banner = found->second.banner;
        banner.loading = false;
        if (outcome != AdError::None) {
            Deliver({AdEventType::BannerLoadFailed, unitId, outcome});
            // The wait counts from the failure: with 0.5 s latency and a 30 s retry, a load asked
            // for at 0 is tried again at 30.5 at the earliest.
            At(state.now + state.config->bannerRetrySeconds, [unitId, serial] {
                auto again = state.banners.find(unitId);
                if (again != state.banners.end() && again->second.serial == serial) StartBannerLoad(unitId, serial);
            });
            return;
        }
        banner.loaded = true;
        Deliver({AdEventType::BannerLoaded, unitId});
        if (banner.IsVisible()) Deliver({AdEventType::BannerRevenuePaid, unitId});
    });
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& unitId, glm::vec4 colour) {
    auto found = state.banners.find(unitId);
    if (found == state.banners.end()) return;
    for (int i = 0; i < 4; ++i) colour[i] = std::clamp(colour[i], 0.0f, 1.0f);
    found->second.banner.background = colour;
}

void LocalAdNetwork::ShowBanner(const std::string& unitId) {
    auto found = state.banners.find(unitId);
    if (found == state.banners.end()) return;
    AdBanner& banner = found->second.banner;
    bool wasVisible = banner.IsVisible();
    banner.shown = true;
    // Revenue is paid on the step from not visible to visible, so repeating the call on a visible
    // banner pays nothing more. A banner that becomes visible only through its load is paid for
    // there.
    if (!wasVisible && banner.IsVisible()) Post(AdEventType::BannerRevenuePaid, unitId);
}

void LocalAdNetwork::HideBanner(const std::string& unitId) {
    auto found = state.banners.find(unitId);
    if (found != state.banners.end()) found->second.banner.shown = false;
}

void LocalAdNetwork::DestroyBanner(const std::string& unitId) {
    // Scheduled loads and retries stay queued and give up by themselves when they find no matching
    // serial.
    state.banners.erase(unitId);
}

void LocalAdNetwork::LoadInterstitial(const std::string& unitId) {
    LoadFullScreen(AdFormat::Interstitial, unitId);
}
bool LocalAdNetwork::IsInterstitialReady(const std::string& unitId) {
    return IsFullScreenReady(AdFormat::Interstitial, unitId);
}
void LocalAdNetwork::ShowInterstitial(const std::string& unitId) {
    ShowFullScreen(AdFormat::Interstitial, unitId);
}
void LocalAdNetwork::LoadRewardedAd(const std::string& unitId) {
    LoadFullScreen(AdFormat::Rewarded, unitId);
}
bool LocalAdNetwork::IsRewardedAdReady(const std::string& unitId) {
    return IsFullScreenReady(AdFormat::Rewarded, unitId);
}
void LocalAdNetwork::ShowRewardedAd(const std::string& unitId) {
    ShowFullScreen(AdFormat::Rewarded, unitId);
}

void LocalAdNetwork::LoadFullScreen(AdFormat format, const std::string& unitId) {
    if (!Accepts(unitId, format == AdFormat::Interstitial ? "LoadInterstitial" : "LoadRewardedAd")) return;
    FullScreenUnit& unit = state.fullScreen[{format, unitId}];
    // Calls during a load are swallowed: the one under way reports once for all of them.
    if (unit.loading) return;
    // An ad already held is reported again rather than fetched twice.
    if (unit.ready) return Post(LoadedEvent(format, true), unitId);
    unit.loading = true;
    RecordLoad(format, unitId);
    AdError outcome = DrawOutcome(unitId);
    At(state.now + state.config->ForUnit(unitId).latencySeconds, [format, unitId, outcome] {
        FullScreenUnit& loaded = state.fullScreen[{format, unitId}];
        // The flags change before the event goes out, so that a handler can show the ad or ask for
        // another load straight away.
        loaded.loading = false;
        loaded.ready = outcome == AdError::None;
        Deliver({LoadedEvent(format, loaded.ready), unitId, outcome});
    });
}

bool LocalAdNetwork::IsFullScreenReady(AdFormat format, const std::string& unitId) {
    auto found = state.fullScreen.find({format, unitId});
    return state.initialised && found != state.fullScreen.end() && found->second.ready;
}

void LocalAdNetwork::ShowFullScreen(AdFormat format, const std::string& unitId) {
    bool interstitial = format == AdFormat::Interstitial;
    if (!Accepts(unitId, interstitial ? "ShowInterstitial" : "ShowRewardedAd")) return;
    AdEventType failed = interstitial ? AdEventType::InterstitialDisplayFailed : AdEventType::RewardedDisplayFailed;
    // Checks run from busy to not ready to capped. Only the last one changes state, by using up a
    // request to skip, so a refusal as busy or not ready leaves that count alone.
    if (state.card) return Post(failed, unitId, AdError::FullScreenBusy);
    if (!IsFullScreenReady(format, unitId)) return Post(failed, unitId, AdError::NotReady);
    if (interstitial) {
        if (const char* reason = InterstitialCapReason()) {
            engine::Log::Info("[Local Ad Network]: interstitial not shown: {0}", reason);
            return Post(failed, unitId, AdError::FrequencyCapped);
        }
        state.lastInterstitialShown = state.now;
    } else {
        // Set, not added: a second rewarded video starts the count afresh. With skipAfterRewarded
        // 2, the next two interstitial requests that reach the cap check are declined and the
        // third may show.
        state.requestsToSkip = state.config->interstitialCaps.skipAfterRewarded;
    }
    state.fullScreen[{format, unitId}].ready = false;
    state.card.emplace(format, unitId, state.nextId++);
    Post(interstitial ? AdEventType::InterstitialDisplayed : AdEventType::RewardedDisplayed, unitId);
    if (!interstitial) Post(AdEventType::RewardedRevenuePaid, unitId);
    PostCardChange(*state.card, true);
}

// Gives the reason to decline, or null to allow. It is no pure query: a call may count down
// requestsToSkip, so call it once per request.
const char* LocalAdNetwork::InterstitialCapReason() {
    const LocalAdInterstitialCaps& caps = state.config->interstitialCaps;
    // Every request after a rewarded video counts toward those to decline, whatever declines it.
    const bool afterRewarded = state.requestsToSkip > 0;
    if (afterRewarded) --state.requestsToSkip;
    // With graceLevels 3, levels 1 to 3 are declined and level 4 passes; at user level 0 the rule
    // does not apply.
    if (state.userLevel > 0 && state.userLevel <= caps.graceLevels) return "the player is on one of the first levels";
    // With a gap of 60 s and the last one shown at 100, a request at 159 is declined and one at
    // 160 passes. Before the first interstitial there is nothing to measure from.
    if (state.lastInterstitialShown && state.now - *state.lastInterstitialShown < caps.minSecondsBetween)
        return "too soon after the last one";
    if (afterRewarded) return "right after a rewarded video";
    return nullptr;
}

int LocalAdNetwork::Subscribe(AdEventType type, EventHandler handler) {
    int id = state.nextId++;
    state.subscriptions.push_back({id, type, std::move(handler)});
    return id;
}

void LocalAdNetwork::Unsubscribe(int id) {
    std::erase_if(state.subscriptions, [id](const Subscription& s) { return s.id == id; });
}

const AdCard* LocalAdNetwork::CurrentCard() {
    return state.card ? &*state.card : nullptr;
}
bool LocalAdNetwork::IsShowingFullScreen() {
    return state.card.has_value();
}

int LocalAdNetwork::AddCardListener(CardListener listener) {
    int id = state.nextId++;
    state.cardListeners.emplace_back(id, std::move(listener));
    return id;
}

void LocalAdNetwork::RemoveCardListener(int id) {
    std::erase_if(state.cardListeners, [id](const auto& entry) { return entry.first == id; });
}

const AdBanner* LocalAdNetwork::Banner(const std::string& unitId) {
    auto found = state.banners.find(unitId);
    return found != state.banners.end() ? &found->second.banner : nullptr;
}

const AdBanner* LocalAdNetwork::VisibleBanner() {
    // The map is sorted by unit id, so of several visible banners the one whose id sorts first is
    // returned.
    for (const auto& [id, slot] : state.banners)
        if (slot.banner.IsVisible()) return &slot.banner;
    return nullptr;
}

bool LocalAdNetwork::CloseCard(int cardId) {
    // The id keeps a late close meant for an earlier card from hitting the one now open.
    if (!state.card || state.card->Id() != cardId || !state.card->IsCloseVisible()) return false;
    // Copied because the reset destroys the card while its format and unit id are still needed.
    AdCard closed = *state.card;
    state.card.reset();
    Post(closed.IsRewarded() ? AdEventType::RewardedHidden : AdEventType::InterstitialHidden, closed.UnitId());
    PostCardChange(closed, false);
    return true;
}

void LocalAdNetwork::ClickCard(int cardId) {
    if (!state.card || state.card->Id() != cardId) return;
    Post(state.card->IsRewarded() ? AdEventType::RewardedClicked : AdEventType::InterstitialClicked,
         state.card->UnitId());
}

void LocalAdNetwork::ClickBanner(const std::string& unitId) {
    const AdBanner* banner = Banner(unitId);
    if (!banner || !banner->IsVisible()) return;
    // A local network has no landing page: the banner opens and closes at once.
    Post(AdEventType::BannerClicked, unitId);
    Post(AdEventType::BannerExpanded, unitId);
    Post(AdEventType::BannerCollapsed, unitId);
}

void LocalAdNetwork::Update(float unscaledSeconds) {
    // Negative steps count as zero, so the clock never runs back.
    state.now += std::max(0.0f, unscaledSeconds);
    // Posted before RunDue with the present time, so the reward reaches its handlers in this same
    // update.
    if (state.card && state.card->Advance(unscaledSeconds))
        Post(AdEventType::RewardedReceivedReward, state.card->UnitId());
    RunDue();
}

double LocalAdNetwork::NetworkTime() {
    return state.now;
}
const std::vector<LocalAdNetwork::LoadRecord>& LocalAdNetwork::LoadRequests() {
    return state.loads;
}
const std::string& LocalAdNetwork::SdkKey() {
    return state.sdkKey;
}
const std::string& LocalAdNetwork::UserId() {
    return state.userId;
}
bool LocalAdNetwork::HasUserConsent() {
    return state.consent;
}
const std::vector<std::string>& LocalAdNetwork::AdUnitIds() {
    return state.units;
}

void LocalAdNetwork::ResetStatics() {
    // Pending actions, subscriptions and listeners go too, and ids start again at 1, so ids handed
    // out earlier must not be used afterwards.
    state = NetworkState();
}

}  // namespace curbside
