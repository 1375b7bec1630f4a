#pragma once
// The no-connection notice (a strip low on the screen that play goes on under): shown while the reward-app host has
// been out of reach for more than NO_CONNECTION_SECONDS, hidden as soon as it answers again. Reachability is asked off
// the main thread (an HTTPS HEAD request through engine::HttpClient, any answer counting), at most once every
// PROBE_SECONDS. With no host configured the network counts as reachable, so an offline player of the shipped game
// never sees the panel.

#include "engine/Behaviour.h"

namespace curbside {

class ManagerQuidoraPopup;

class ManagerWifi : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "ManagerWifi";
    static constexpr float NO_CONNECTION_SECONDS = 3.0f;
    static constexpr double PROBE_SECONDS = 2.0;
    static constexpr long PROBE_TIMEOUT_MS = 5000;

    ManagerQuidoraPopup* menuNoInternet = nullptr;
    float internetCounter = 0;

    static ManagerWifi* Init();
    static ManagerWifi* Instance() { return instance; }
    static bool IsReachable() { return reachable; }
    static int ProbesSent() { return probesSent; }

    // One frame: the counter and the panel for that reachability.
    void Tick(bool isReachable, float frameSeconds);
    bool IsPanelShown() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    void Probe();

    double lastProbe = -1e9;
    bool probing = false;
    static inline ManagerWifi* instance = nullptr;
    static inline bool reachable = true;
    static inline int probesSent = 0;
};

}  // namespace curbside
