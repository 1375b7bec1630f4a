#pragma once
// The game's own copies of its page layouts, taken from content/ui when the game is built. A
// layout file that cannot be read, or that leaves a page without a button the player needs, is
// replaced by its copy here, and a field the file gets wrong (a colour) takes the copy's value,
// so that whatever the content folder holds, every page can be used and left.

#include <string_view>

namespace curbside {

class UiBuiltInLayouts {
public:
    // The text of the built-in copy of content/ui/<fileName>, or empty when there is none.
    static std::string_view Find(std::string_view fileName);
};

}  // namespace curbside
