#pragma once
// The reward-app service: the publisher's partner app pays its users for time spent in partner
// games. This component reports the player to the service (a "ping" at start-up and after every
// shown interstitial and paid-out rewarded video), keeps the player id the service answers with,
// counts minutes of play in 12-hour windows and, at the twentieth, switches the ads to the
// restricted set and invites the player to the partner app.
//
// The ping is an HTTPS POST to <host>/games_api/<game slug>/ping carrying the advertising id
// sealed with the service's RSA key as its "Authorization" header. It runs off the main thread
// (engine::HttpClient); the answer is handled on the main thread, several pings may be in
// flight and the last to finish wins. Without a configured host (the shipped configuration) no
// request is ever made: one line says the service is off, and the counter and ads work as usual.
// Neither the advertising id nor its sealed form is ever logged or stored by this class.

#include "engine/Behaviour.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
struct HttpResult;
}  // namespace engine

namespace curbside {

class ManagerQuidoraPopup;

class ManagerQuidora : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "ManagerQuidora";
    static constexpr const char* NO_ID = "-1";
    static constexpr const char* PING_PATH = "/games_api/##game-slug##/ping";
    static constexpr const char* SLUG_PLACEHOLDER = "##game-slug##";
    static constexpr const char* REQUEST_OK = "Request Ok";
    static constexpr const char* REQUEST_ERROR = "Request Error";
    static constexpr std::int64_t WINDOW_SECONDS = 12 * 60 * 60;
    static constexpr int baseT = 20;
    static constexpr float MINUTE_SECONDS = 60.0f;
    static constexpr std::size_t MAX_CLEAR_TEXT_BYTES = 245;
    static constexpr std::size_t MAX_ID_LENGTH = 128;
    static constexpr std::size_t MAX_LOGGED_RESPONSE = 160;

    // Authored: the popups, built with the component.
    ManagerQuidoraPopup* popUpBalance = nullptr;
    ManagerQuidoraPopup* popUp20Minutes = nullptr;

    // The component on "ManagerQuidora", found by name or made (kept across scene loads).
    static ManagerQuidora* Instance();

    // Start-up: reads and seals the advertising id and sends the first ping (no popup).
    static void SetupAdvId();
    // Start-up, after SetupAdvId: the window and ad-set checks, then the minute counter runs.
    static void Init();
    // After an ad: a ping, with the balance popup on success, timerBeforePopupUpdateBalance later.
    static void CallApi();
    void PostAPICall();
    // The 20-minute popup's button.
    void ClickDownload();
    // The partner's page through the desktop's link opener; false when none is configured or
    // the opener refused it.
    static bool TryOpenQuidora();

    static bool IsQuidora();
    static bool HasRecievedID() { return hasRecievedID; }
    // The service's answer carried the player's id: kept as "QuidoraID".
    static void ReceiveId(const std::string& id);
    static const std::string& GetAdID() { return advId; }
    static const std::string& GetRequestStatus() { return requestResult; }
    // False when no host is configured: no request is ever made.
    static bool IsServiceOn();

    // Base64 of clearText sealed with the PEM key (PKCS#1 v1.5, one block). False, with error
    // set, for a key that cannot be read or a text over MAX_CLEAR_TEXT_BYTES.
    static bool RsaEncryptWithPublic(std::string_view clearText, std::string_view publicKey, std::string& sealed,
                                     std::string& error);
    // Pairs of hexadecimal digits (":" ignored, a trailing odd digit dropped) as Base64.
    static std::string HexToBase64(std::string_view hex);
    // The desktop's stand-in for the phone's advertising-id service (empty when opted out).
    static std::string GetAndroidAdvertiserId();
    // The id rule: every "}" removed, split at ":", the second piece (surrounding white space
    // dropped). False when the text has no ":".
    static bool IdFromResponse(std::string_view response, std::string& id);

    static void CheckResetTimer();
    static void CheckRestrictWaterfall();
    void Call20MinutesPopUp();
    void CallBalancePopUp();

    static bool IsInit() { return isInit; }
    static float CurrentTimer() { return currentTimer; }
    static float TimerBeforePopupUpdateBalance() { return timerBeforePopupUpdateBalance; }
    static void SetTimerBeforePopupUpdateBalance(float seconds) { timerBeforePopupUpdateBalance = seconds; }
    static int ApiCallCount() { return apiCalls; }
    static int PingsSent() { return pingsSent; }
    static int PingsAnswered() { return pingsAnswered; }
    // Whole seconds since 1970 (UTC); a test may set its own clock.
    static std::int64_t Now();
    static void SetClock(std::function<std::int64_t()> clock);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    static void LogServiceOff();
    void Ping(std::string authorization, bool displayPopup);
    void OnPingDone(const engine::HttpResult& result, bool displayPopup);
    static bool RepeatsTheId(const std::string& body);
    static bool ResponseRefusal(const engine::HttpResult& result, std::string& why);
    static engine::Routine PingAfter(float seconds);
    void CheckQuidoraTimer(float frameSeconds);

    static inline ManagerQuidora* instance = nullptr;
    static inline bool isInit = false;
    static inline std::string advId;
    static inline std::string encodedId;
    static inline bool sealFailed = false;
    static inline std::string requestResult;
    static inline float timerBeforePopupUpdateBalance = 0;
    static inline float currentTimer = 0;
    static inline bool hasRecievedID = false;
    static inline bool offLogged = false;
    static inline int apiCalls = 0;
    static inline int pingsSent = 0;
    static inline int pingsAnswered = 0;
    static inline std::function<std::int64_t()> clock;
};

}  // namespace curbside
