#pragma once
// The boot scene: the Loader (kept across the scene change) with its debug label, the boot's
// loading panel in the game's blue and the cookie notice, hidden until something asks for it.

namespace curbside {

class Loader;

class BootScene {
public:
    static constexpr const char* NAME = "Boot";
    static constexpr const char* TITLE = "Curbside";  // on the loading panel: the first picture's text
    static Loader* Build();
};

}  // namespace curbside
