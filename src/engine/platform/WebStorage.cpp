/*
 * Copies the page's in-memory files to the browser's storage, one asynchronous copy at a time. A
 * reported write sets a flag, which the frame loop's check or a flush turns into a copy; the
 * script's callback then brings the result back to OnSynced. That settles the failure state and
 * starts the copy that was asked for meanwhile.
 */
#include "engine/platform/WebStorage.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <emscripten/emscripten.h>

#include <string>

namespace engine::platform {

// clang-format off
EM_JS(int, curbside_storage_available, (), {
    return Module.curbsideStorage === 'indexeddb' ? 1 : 0;
});

// False is the direction: from memory out to the persistent store. The call returns before the
// copy is done.
EM_JS(void, curbside_storage_copy, (), {
    FS.syncfs(false, function(error) {
        var why = error ? String(error.message || error.name || error.errno || error) : "";
        Module.ccall('curbside_storage_synced', null, ['number', 'string'], [error ? 0 : 1, why]);
    });
});

EM_JS(void, curbside_page_notice, (const char* id, const char* text), {
    if (Module.curbsideNotice) Module.curbsideNotice(UTF8ToString(id), UTF8ToString(text));
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void curbside_storage_synced(int ok, const char* why) {
    WebStorage::OnSynced(ok != 0, why);
}

void WebStorage::Install() {
    Files::SetWrittenListener([] { written = true; });
    if (!Available()) {
        Log::Warning("[Storage]: the browser's storage cannot be used here; progress lasts until the page closes.");
    }
}

bool WebStorage::Available() {
    return curbside_storage_available() != 0;
}

void WebStorage::SyncIfWritten() {
    // Start clears the written flag before the outcome is known, so after a failure the failing
    // flag alone keeps the retries coming.
    if (!written && !failing) return;
    if (failing && emscripten_get_now() / 1000.0 < retryAt) return;
    Start();
}

// Skips both the written check and the retry delay; with a copy running it only queues another.
void WebStorage::Flush() {
    written = true;
    Start();
}

void WebStorage::Start() {
    if (!Available()) {
        written = false;
        return;
    }
    if (inFlight) {
        again = true;  // one copy at a time: the next one starts when this one answers
        return;
    }
    inFlight = true;
    // Cleared before the copy begins, so a write landing during it sets the flag again and is not
    // lost.
    written = false;
    curbside_storage_copy();
}

void WebStorage::OnSynced(bool ok, const char* why) {
    inFlight = false;
    if (ok) {
        if (failing) {
            Log::Info("[Storage]: progress is stored in the browser again.");
            curbside_page_notice("storage", "");
        }
        failing = false;
    } else {
        const std::string reason = why && *why ? why : "the browser refused";
        Log::Error("[Storage]: progress could not be stored in the browser ({0}); trying again in {1:.0f} s.", reason,
                   RETRY_SECONDS);
        // The page is told at the first failure of a series; the log gets each one.
        if (!failing) {
            const std::string text = "Your progress could not be stored (" + reason + "). The game keeps trying.";
            curbside_page_notice("storage", text.c_str());
        }
        failing = true;
        retryAt = emscripten_get_now() / 1000.0 + RETRY_SECONDS;
    }
    if (again) {
        again = false;
        Start();
    }
}

}  // namespace engine::platform
