#pragma once
// The browser page keeps the save folder in memory (the page's file system) and copies it to the
// browser's own storage (IndexedDB) after every write the game makes, once per frame at most,
// and at once when the tab is hidden or left. The page's start-up script has already loaded the
// folder from that storage before the game starts (web/pre.js), and says when the storage
// cannot be used at all (a private window, storage turned off): then the game plays on and the
// page tells the player that progress cannot be kept.
//
// A copy that fails (the quota is full, the browser refused) is reported in the page and tried
// again every RETRY_SECONDS until one succeeds; nothing in memory is dropped meanwhile.

namespace engine::platform {

class WebStorage {
public:
    static constexpr double RETRY_SECONDS = 5.0;

    // Joins the file helpers (every write marks the folder for copying).
    static void Install();
    // From the frame loop: copies the folder when something was written since the last copy.
    static void SyncIfWritten();
    // Copies now if anything may have changed (the tab is going away).
    static void Flush();
    // Whether the page can keep progress at all (false in a private window or when refused).
    static bool Available();

    // The browser's answer to a copy; public for the page's callback.
    static void OnSynced(bool ok, const char* why);

private:
    static void Start();
    static inline bool written = false;
    static inline bool inFlight = false;
    static inline bool again = false;  // written while a copy was running
    static inline bool failing = false;
    static inline double retryAt = 0.0;
};

}  // namespace engine::platform
