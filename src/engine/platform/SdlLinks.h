#pragma once
// Web addresses opened by the desktop's own opener (SDL hands them to the system's URL handler,
// never to a shell). Installed by the windowed game only: headless runs and screenshots log the
// request and launch nothing.

namespace engine::platform {

class SdlLinks {
public:
    static void Install();
};

}  // namespace engine::platform
