#pragma once
// The banner as the player sees it: a strip over the bottom 80 px of the safe area in the
// background colour the ad manager chose, with a short line of text, shown while the network
// has a banner on screen. It takes the presses in its strip (a press there is a banner click,
// never a tap on the board) and nothing outside it.

#include "engine/Behaviour.h"
#include "engine/Weak.h"
#include "publisher/AdBanner.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace curbside {

class AdBannerView final : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "Ad Banner";
    static constexpr const char* LAYOUT_FILE = "ad_banner.json";

    static AdBannerView* Create(engine::Transform* parent);

    bool IsShown() const { return !shownUnit.empty(); }
    const std::string& ShownUnit() const { return shownUnit; }
    // The strip's rectangle (pixels, from the bottom-left) as last placed.
    AdRect PlacedStrip() const { return placed; }
    engine::ui::RectTransform* StripRect() const;

    // Light text on a dark background, dark text on a light one.
    static glm::vec4 TextColourFor(const glm::vec4& background);

    void LateUpdate() override;

private:
    void Bind(engine::GameObject* built);
    void Show(const AdBanner& banner);
    void HideStrip();
    void Place(const AdRect& strip);
    void PressBanner();

    std::string shownUnit;
    AdRect placed{};
    float placedScale = 0;
    glm::vec4 shownColour{-1.0f};
    engine::Weak<engine::GameObject> strip;
    engine::Weak<engine::ui::Image> background;
    engine::Weak<engine::ui::Text> line;
};

}  // namespace curbside
