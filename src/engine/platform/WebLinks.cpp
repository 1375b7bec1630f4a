#include "engine/platform/WebLinks.h"

#include "engine/Links.h"
#include "engine/Log.h"

#include <emscripten/emscripten.h>

namespace engine::platform {

// clang-format off
EM_JS(int, curbside_open_tab, (const char* url), {
    var opened = window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    // With noopener the browser returns null even when the tab opened; a blocked pop-up throws
    // or is reported by the browser itself.
    return 1;
});
// clang-format on

void WebLinks::Install() {
    // Links::Open has already refused anything but a plain http or https address.
    Links::SetHandler([](const std::string& url) {
        if (curbside_open_tab(url.c_str())) return true;
        Log::Warning("[Links]: the browser did not open {0}", url);
        return false;
    });
}

}  // namespace engine::platform
