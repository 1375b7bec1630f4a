/*
 * Reports the player to the reward service and turns minutes of play into an ad-set change and an
 * invitation. SetupAdvId seals the advertising id into encodedId and pings; CallApi later reuses
 * that sealed value through PingAfter and PostAPICall. Answers come back through OnPingDone, which
 * refuses doubtful ones before it logs, shows or saves anything. Separately, Update feeds the
 * minute counter, whose value and window start live in the save, so they carry over between runs.
 * State is static, while the popups belong to the component.
 */
#include "publisher/ManagerQuidora.h"

#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/net/PublicKeyCipher.h"
#include "publisher/ManagerAds.h"
#include "publisher/ManagerAnalytics.h"
#include "publisher/ManagerQuidoraAdId.h"
#include "publisher/ManagerQuidoraConfig.h"
#include "publisher/ManagerQuidoraPopup.h"
#include "publisher/ManagerSave.h"
#include "publisher/Settings.h"

#include <algorithm>
#include <chrono>

namespace curbside {

ENGINE_REGISTER_STATICS(ManagerQuidora);

namespace {
constexpr std::string_view WHITE_SPACE = " \t\r\n";

// Tab, carriage return and line feed pass, since JSON text may contain them as white space; ForLog
// still turns them into "?" to keep the log entry on one line.
bool IsControl(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
}

// What of a response goes into the log: short, one line, printable.
std::string ForLog(std::string_view text) {
    std::string out;
    for (unsigned char c : text.substr(0, ManagerQuidora::MAX_LOGGED_RESPONSE))
        out.push_back(c < 0x20 || c >= 0x7F ? '?' : static_cast<char>(c));
    // A 200-byte response is logged as its first 160 bytes followed by "... (200 bytes)".
    if (text.size() > ManagerQuidora::MAX_LOGGED_RESPONSE) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string PingUrl() {
    const Settings* settings = Settings::Instance();
    std::string path = ManagerQuidora::PING_PATH;
    const std::string slug = settings ? settings->GameName() : std::string();
    const std::string placeholder = ManagerQuidora::SLUG_PLACEHOLDER;
    // PING_PATH contains the placeholder, so find cannot fail here; changing one constant without
    // the other would make replace throw. Without settings the slug is empty and the path becomes
    // "/games_api//ping".
    path.replace(path.find(placeholder), placeholder.size(), slug);
    return ManagerQuidoraConfig::Get().host + path;
}
}  // namespace

ManagerQuidora* ManagerQuidora::Instance() {
    if (instance) return instance;
    if (engine::GameObject* found = engine::GameObject::Find(OBJECT_NAME)) {
        instance = found->GetComponent<ManagerQuidora>();
        if (instance) return instance;
    }
    // Also reached when an object of that name exists but lacks the component; a second object is
    // then made.
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<ManagerQuidora>();
}

void ManagerQuidora::Awake() {
    instance = this;
    ManagerQuidoraPopup::MakeRoot(*gameObject());
    popUpBalance = ManagerQuidoraPopup::Create("Quidora Balance", ManagerQuidoraPopup::BALANCE_LAYOUT, transform(),
                                               nullptr, {"Your rewards were updated", ""});
    // The popup's button holds a weak reference, so a click after this component is gone does
    // nothing.
    engine::Weak<ManagerQuidora> self(this);
    popUp20Minutes =
        ManagerQuidoraPopup::Create("Quidora 20 Minutes", ManagerQuidoraPopup::TWENTY_MINUTES_LAYOUT, transform(),
                                    [self] {
                                        if (ManagerQuidora* q = self.Get()) q->ClickDownload();
                                    },
                                    {"Earn rewards while you play", "Open"});
}

bool ManagerQuidora::IsServiceOn() {
    return ManagerQuidoraConfig::Get().HasHost();
}

void ManagerQuidora::LogServiceOff() {
    if (offLogged) return;
    offLogged = true;
    engine::Log::Info("[Quidora]: no reward-app host is configured; the reward-app service is off.");
}

std::string ManagerQuidora::GetAndroidAdvertiserId() {
    return ManagerQuidoraAdId::Get();
}

void ManagerQuidora::SetupAdvId() {
    ManagerQuidora* self = Instance();
    advId = GetAndroidAdvertiserId();
    // Cleared before sealing, so an empty id or a failed seal cannot leave an earlier sealed value
    // to be sent.
    encodedId.clear();
    sealFailed = false;
    if (!advId.empty() && IsServiceOn()) {
        std::string error;
        if (!RsaEncryptWithPublic(advId, ManagerQuidoraConfig::Get().publicKey, encodedId, error)) {
            // Sending the report without the id would tie the player to no one; none goes out.
            sealFailed = true;
            requestResult = REQUEST_ERROR;
            engine::Log::Error("[Quidora]: Request Error: the advertising id cannot be sealed: {0}", error);
        }
    }
    // Called after a failed seal as well: Ping sees sealFailed and stops. An empty advertising id
    // is no failure, and the ping then goes out with an empty authorization value.
    self->Ping(encodedId, false);
    if (IsQuidora()) engine::Log::Info("EXISTING ID: " + ManagerSave::QuidoraID());
}

void ManagerQuidora::Init() {
    Instance();
    const Settings* settings = Settings::Instance();
    if (!settings || settings->GameName().empty()) engine::Log::Info("QUIDORA MANAGER GAMENAME IS EMPTY");
    // The window check comes first: an expired window sets the counter to 0, and the ad-set check
    // must see that 0 rather than the old count.
    CheckResetTimer();
    CheckRestrictWaterfall();
    hasRecievedID = false;
    isInit = true;
}

void ManagerQuidora::CallApi() {
    // Counted even with the service off, unlike pingsSent, which counts only requests handed to
    // the HTTP client.
    ++apiCalls;
    if (!IsServiceOn()) {
        LogServiceOff();
        return;
    }
    Instance()->StartRoutine(PingAfter(timerBeforePopupUpdateBalance));
}

engine::Routine ManagerQuidora::PingAfter(float seconds) {
    if (seconds > 0) co_await engine::WaitForSecondsRealtime{seconds};
    // The component may have been destroyed during the wait, so the pointer is read again
    // afterwards.
    if (instance) instance->PostAPICall();
}

void ManagerQuidora::PostAPICall() {
    Ping(encodedId, true);
}

void ManagerQuidora::Ping(std::string authorization, bool displayPopup) {
    if (!IsServiceOn()) {
        LogServiceOff();
        return;
    }
    if (sealFailed) {
        requestResult = REQUEST_ERROR;
        engine::Log::Error("[Quidora]: Request Error: no report is sent while the advertising id cannot be sealed");
        return;
    }
    ++pingsSent;
    // The answer can arrive after the component is destroyed; the weak reference then drops it,
    // and pingsAnswered stays behind pingsSent.
    engine::Weak<ManagerQuidora> self(this);
    engine::HttpClient::Post(PingUrl(), {{"Authorization", std::move(authorization)}},
                             [self, displayPopup](const engine::HttpResult& result) {
                                 if (ManagerQuidora* q = self.Get()) q->OnPingDone(result, displayPopup);
                             });
}

// A service that repeats what it was sent would put the id or its sealed form into the log and
// the save.
bool ManagerQuidora::RepeatsTheId(const std::string& body) {
    // The emptiness tests matter: find reports an empty string in any body, so without them every
    // answer would be refused when there is no id.
    return (!encodedId.empty() && body.find(encodedId) != std::string::npos) ||
           (!advId.empty() && body.find(advId) != std::string::npos);
}

// Returns true to refuse and puts the reason in why. A response without ":" carries no id and is
// still accepted; one with ":" must yield 1 to 128 characters.
bool ManagerQuidora::ResponseRefusal(const engine::HttpResult& result, std::string& why) {
    if (!result.Succeeded()) {
        why = result.error.empty() ? "no answer" : result.error;
        return true;
    }
    if (std::any_of(result.body.begin(), result.body.end(),
                    [](char c) { return IsControl(static_cast<unsigned char>(c)); })) {
        why = "the response holds control characters";
        return true;
    }
    if (RepeatsTheId(result.body)) {
        why = "the response repeats the authorisation value";
        return true;
    }
    std::string id;
    if (IdFromResponse(result.body, id) && (id.empty() || id.size() > MAX_ID_LENGTH)) {
        why = "the id in the response is empty or longer than " + std::to_string(MAX_ID_LENGTH) + " characters";
        return true;
    }
    return false;
}

void ManagerQuidora::OnPingDone(const engine::HttpResult& result, bool displayPopup) {
    ++pingsAnswered;
    std::string why;
    if (ResponseRefusal(result, why)) {
        requestResult = REQUEST_ERROR;
        // The body is logged only if it arrived and does not repeat the id. This is tested again
        // because an earlier check, such as a failed status, may have refused the answer before
        // RepeatsTheId was reached.
        const bool showBody = result.transferOk && !RepeatsTheId(result.body);
        engine::Log::Error("[Quidora]: Request Error: {0}{1}", why,
                           showBody && !result.body.empty() ? " (response: " + ForLog(result.body) + ")" : "");
        return;
    }
    engine::Log::Info("Response: " + ForLog(result.body));
    engine::Log::Info("Result: Success");
    requestResult = REQUEST_OK;
    if (displayPopup) CallBalancePopUp();
    std::string id;
    if (!IdFromResponse(result.body, id)) return;
    ReceiveId(id);
}

// Stores the id as given; the emptiness and length limits are applied earlier, by ResponseRefusal.
void ManagerQuidora::ReceiveId(const std::string& id) {
    engine::Log::Info("NEW ID SAVED: " + id);
    ManagerSave::SetQuidoraID(id);
    hasRecievedID = true;
}

bool ManagerQuidora::IdFromResponse(std::string_view response, std::string& id) {
    std::string text;
    // For example, "{id: 42}" becomes "{id: 42"; the text after the first ":" is " 42", which
    // trims to "42". Quotation marks are not removed, and a second ":" would end the piece.
    for (char c : response)
        if (c != '}') text.push_back(c);
    const std::size_t first = text.find(':');
    if (first == std::string::npos) return false;
    const std::size_t second = text.find(':', first + 1);
    std::string piece = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    const std::size_t begin = piece.find_first_not_of(WHITE_SPACE);
    const std::size_t end = piece.find_last_not_of(WHITE_SPACE);
    id = begin == std::string::npos ? std::string() : piece.substr(begin, end - begin + 1);
    return true;
}

bool ManagerQuidora::RsaEncryptWithPublic(std::string_view clearText, std::string_view publicKey, std::string& sealed,
                                          std::string& error) {
    // PKCS#1 v1.5 padding takes at least 11 bytes, so a 256-byte RSA block leaves 245 for the
    // text. The output is cleared so that the caller keeps no old sealed value.
    if (clearText.size() > MAX_CLEAR_TEXT_BYTES) {
        sealed.clear();
        error = "the text is longer than " + std::to_string(MAX_CLEAR_TEXT_BYTES) + " bytes";
        return false;
    }
    return engine::PublicKeyCipher::EncryptPkcs1(clearText, publicKey, sealed, error);
}

std::string ManagerQuidora::HexToBase64(std::string_view hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string digits;
    for (char c : hex)
        if (c != ':') digits.push_back(c);
    std::string bytes;
    // "4D:61" loses its colon and gives two bytes, 4 * 16 + 13 = 77 and 6 * 16 + 1 = 97. The i + 1
    // bound drops an unpaired last digit.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const int high = digit(digits[i]);
        const int low = digit(digits[i + 1]);
        // A pair that is not hexadecimal reads as zero rather than failing the whole text.
        bytes.push_back(static_cast<char>(high < 0 || low < 0 ? 0 : high * 16 + low));
    }
    return engine::PublicKeyCipher::Base64Encode(bytes);
}

bool ManagerQuidora::IsQuidora() {
    return ManagerSave::QuidoraID() != NO_ID;
}

std::int64_t ManagerQuidora::Now() {
    if (clock) return clock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void ManagerQuidora::SetClock(std::function<std::int64_t()> value) {
    clock = std::move(value);
}

void ManagerQuidora::CheckResetTimer() {
    const std::int64_t now = Now();
    // The window is 43200 seconds and the comparison is strict: one begun at 1000 is still open at
    // 44200 and restarts at 44201, with the minute count back at 0.
    if (now - ManagerSave::Quidora20Reset() > WINDOW_SECONDS) {
        ManagerSave::SetQuidora20Reset(static_cast<std::int32_t>(now));
        ManagerSave::SetQuidora20Timer(0);
    }
}

void ManagerQuidora::CheckRestrictWaterfall() {
    if (ManagerSave::Quidora20Timer() >= baseT)
        ManagerAds::SetRestrictedWaterfall();
    else
        ManagerAds::UnRestrictWaterFall();
}

void ManagerQuidora::Update() {
    // Runs before the isInit test, so the answer to the start-up ping need not wait for Init.
    engine::HttpClient::Pump();
    if (isInit) CheckQuidoraTimer(engine::Time::deltaTime());
}

void ManagerQuidora::CheckQuidoraTimer(float frameSeconds) {
    currentTimer += frameSeconds;
    if (currentTimer < MINUTE_SECONDS) return;
    // Time beyond the minute is discarded and a call counts at most one minute, so a single
    // 130-second frame adds 1.
    currentTimer = 0;
    // The count stops at 21, one past baseT. That makes 20 last a single minute, so the popup is
    // called once, and at 21 each further minute checks whether the window has expired.
    if (ManagerSave::Quidora20Timer() < baseT + 1) ManagerSave::SetQuidora20Timer(ManagerSave::Quidora20Timer() + 1);
    if (ManagerSave::Quidora20Timer() >= baseT + 1) CheckResetTimer();
    if (ManagerSave::Quidora20Timer() == baseT) {
        CheckRestrictWaterfall();
        Call20MinutesPopUp();
    }
}

void ManagerQuidora::Call20MinutesPopUp() {
    if (!ManagerAnalytics::ShouldDisplayPopUp()) return;
    ManagerAnalytics::RegisterPopup20();
    if (popUp20Minutes && !popUp20Minutes->IsShown()) popUp20Minutes->Show();
}

void ManagerQuidora::CallBalancePopUp() {
    if (popUpBalance && !popUpBalance->IsShown()) popUpBalance->Show();
}

void ManagerQuidora::ClickDownload() {
    // The click is recorded before the page is opened, so it counts even when no page is
    // configured or the opener refuses.
    ManagerAnalytics::RegisterPopup20Clicked();
    TryOpenQuidora();
}

bool ManagerQuidora::TryOpenQuidora() {
    // The desktop has no package manager to start the partner app with: its page is opened.
    const std::string& page = ManagerQuidoraConfig::Get().partnerUrl;
    if (page.empty()) {
        engine::Log::Info("[Quidora]: no partner page is configured; nothing to open");
        return false;
    }
    return engine::Links::Open(page);
}

void ManagerQuidora::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ManagerQuidora::ResetStatics() {
    instance = nullptr;
    isInit = false;
    advId.clear();
    encodedId.clear();
    sealFailed = false;
    requestResult.clear();
    timerBeforePopupUpdateBalance = 0;
    currentTimer = 0;
    hasRecievedID = false;
    offLogged = false;
    apiCalls = 0;
    pingsSent = 0;
    pingsAnswered = 0;
    // With no clock set, Now goes back to the system clock.
    clock = nullptr;
}

}  // namespace curbside
