#pragma once
// Addresses the game opens (the privacy policy, a store page) go to a new browser tab, with no
// way back to the game's page from there.

namespace engine::platform {

class WebLinks {
public:
    static void Install();
};

}  // namespace engine::platform
