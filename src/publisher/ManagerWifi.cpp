/*
 * Probes the configured host from Update and turns the answers into a notice on screen. Probe
 * sends one request at a time, its callback stores the outcome in reachable, and Tick adds up the
 * time spent unreachable and shows or hides the notice. The last outcome holds until the next one,
 * so an outage goes on counting while a probe is under way.
 */
#include "publisher/ManagerWifi.h"

#include "engine/GameObject.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/Weak.h"
#include "engine/net/HttpClient.h"
#include "publisher/ManagerQuidoraConfig.h"
#include "publisher/ManagerQuidoraPopup.h"

namespace curbside {

ENGINE_REGISTER_STATICS(ManagerWifi);

ManagerWifi* ManagerWifi::Init() {
    if (instance) return instance;
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<ManagerWifi>();
}

void ManagerWifi::Awake() {
    instance = this;
    ManagerQuidoraPopup::MakeRoot(*gameObject());
    // A strip at the top that play goes on under: an offline player is never stopped.
    menuNoInternet = ManagerQuidoraPopup::CreateNotice("No Internet", transform(),
                                                       "No connection: rewards wait until you are online");
}

void ManagerWifi::Update() {
    engine::HttpClient::Pump();
    if (!ManagerQuidoraConfig::Get().HasHost()) {
        reachable = true;
    } else if (!probing && engine::Time::realtimeSinceStartup() - lastProbe >= PROBE_SECONDS) {
        Probe();
    }
    Tick(reachable, engine::Time::unscaledDeltaTime());
}

void ManagerWifi::Probe() {
    probing = true;
    // The interval runs from the start of a probe: one answered after 0.3 seconds is followed by
    // the next at 2, while one that takes 5 is followed as soon as Update sees it ended.
    lastProbe = engine::Time::realtimeSinceStartup();
    ++probesSent;
    engine::HttpClient::Request request;
    request.method = engine::HttpClient::Method::Head;
    request.url = ManagerQuidoraConfig::Get().host + "/";
    request.timeoutMs = PROBE_TIMEOUT_MS;
    engine::Weak<ManagerWifi> self(this);
    engine::HttpClient::Send(std::move(request), [self](const engine::HttpResult& result) {
        ManagerWifi* wifi = self.Get();
        // With the component gone, the answer is dropped and the shared flag stays as it was.
        if (!wifi) return;
        wifi->probing = false;
        reachable = result.transferOk;  // any answer, even an error status, means the host is there
    });
}

void ManagerWifi::Tick(bool isReachable, float frameSeconds) {
    // One reachable frame clears the count. With half-second frames, six reach 3.0, which is not
    // above the limit, and the seventh shows the notice at 3.5.
    internetCounter = isReachable ? 0.0f : internetCounter + frameSeconds;
    if (!menuNoInternet) return;
    if (internetCounter > NO_CONNECTION_SECONDS)
        menuNoInternet->Show();
    else
        menuNoInternet->Hide();
}

bool ManagerWifi::IsPanelShown() const {
    return menuNoInternet && menuNoInternet->IsShown();
}

void ManagerWifi::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ManagerWifi::ResetStatics() {
    instance = nullptr;
    reachable = true;
    probesSent = 0;
}

}  // namespace curbside
