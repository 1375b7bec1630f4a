#pragma once
// The publisher's own panels, on a canvas of their own that outlives the scenes: the options
// panel (content/ui/options.json) with its two switches, reached through UI_Menu::Open.

namespace curbside {

class UI_Options;

class PublisherMenus {
public:
    static constexpr const char* OBJECT_NAME = "Publisher Menus";
    static constexpr const char* OPTIONS_LAYOUT = "options.json";
    static constexpr int SORTING_ORDER = 1200;

    // Builds the canvas once; null options panel (logged) when its layout cannot be built.
    static UI_Options* Build();
};

}  // namespace curbside
