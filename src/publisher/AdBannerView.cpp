/*
 * Draws the network's visible banner as a coloured strip with a line of text and reports presses
 * on it. Create builds the layer, strip, button and content once. From then on LateUpdate asks the
 * network for the banner each frame and either shows and places the strip or hides it. The shown
 * unit id doubles as the visibility flag: it is empty while nothing is shown, and it names the
 * banner that a press clicks.
 */
#include "publisher/AdBannerView.h"

#include "core/ui/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/AdViews.h"
#include "publisher/LocalAdNetwork.h"

namespace curbside {

namespace {
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

constexpr const char* LINE_PATH = "Line";

// A line that names the game, for a layout that cannot be read.
engine::GameObject* BuildPlainContent(engine::Transform* parent) {
    engine::GameObject* content = engine::GameObject::Create("Content", parent);
    content->AddComponent<RectTransform>()->Stretch();
    engine::GameObject* lineObject = engine::GameObject::Create(LINE_PATH, content->transform());
    lineObject->AddComponent<RectTransform>()->Stretch();
    auto* text = lineObject->AddComponent<Text>();
    text->SetText("Curbside - more levels every day");
    text->SetFontSize(36);
    text->raycastTarget = false;
    return content;
}
}  // namespace

AdBannerView* AdBannerView::Create(engine::Transform* parent) {
    engine::GameObject* layer = AdViews::CreateLayer(OBJECT_NAME, parent, AdViews::BANNER_SORTING_ORDER);
    // The layer covers the screen but draws nothing itself: only the strip takes presses.
    engine::GameObject* stripObject = engine::GameObject::Create("Strip", layer->transform());
    auto* rect = stripObject->AddComponent<RectTransform>();
    // With both anchors and the pivot at the bottom-left corner, the anchored position is the
    // strip's own corner and the size delta is its full size, which Place relies on.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    auto* fill = stripObject->AddComponent<Image>();
    fill->raycastTarget = true;
    auto* button = stripObject->AddComponent<engine::ui::Button>();
    button->scaleOnPress = false;
    engine::GameObject* built = AdViews::BuildLayout(LAYOUT_FILE, stripObject->transform());
    if (!built) built = BuildPlainContent(stripObject->transform());
    // The view sits on the layer, not on the strip, so that GetComponent finds the canvas that
    // CreateLayer made and left disabled.
    auto* view = layer->AddComponent<AdBannerView>();
    view->strip = stripObject;
    view->background = fill;
    view->Bind(built);
    // The button's listener holds a weak handle, so a press after the view is gone does nothing.
    engine::Weak<AdBannerView> self(view);
    button->AddListener([self] {
        if (AdBannerView* v = self.Get()) v->PressBanner();
    });
    return view;
}

void AdBannerView::Bind(engine::GameObject* built) {
    // A press on the content still finds the strip's button up its chain.
    line = UiLayout::FindComponent<Text>(built, LINE_PATH);
}

glm::vec4 AdBannerView::TextColourFor(const glm::vec4& background) {
    // Green weighs most: pure green gives 0.7152 and gets dark text, while pure red gives 0.2126
    // and mid grey 0.5, and both get white.
    const float luminance = 0.2126f * background.r + 0.7152f * background.g + 0.0722f * background.b;
    return luminance > 0.6f ? glm::vec4(0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 1.0f) : glm::vec4(1.0f);
}

void AdBannerView::LateUpdate() {
    const AdBanner* banner = LocalAdNetwork::VisibleBanner();
    if (!banner) {
        if (IsShown()) HideStrip();
        return;
    }
    Show(*banner);
}

void AdBannerView::Show(const AdBanner& banner) {
    if (shownUnit != banner.unitId) {
        shownUnit = banner.unitId;
        if (auto* canvas = GetComponent<engine::ui::Canvas>()) canvas->SetEnabled(true);
    }
    // The stored colour starts at -1 in each channel, which no ordinary colour equals, so the
    // first banner paints both the fill and the text. Later frames repaint only on a change.
    if (banner.background != shownColour) {
        shownColour = banner.background;
        if (Image* fill = background.Get()) fill->SetColor(banner.background);
        if (Text* text = line.Get()) text->SetColor(TextColourFor(banner.background));
    }
    // Read again each frame, so a changed safe area moves a banner that is already up.
    const glm::vec4 area = engine::Screen::safeArea();
    Place(AdBanner::Strip({area.x, area.y, area.z, area.w}));
}

void AdBannerView::HideStrip() {
    shownUnit.clear();
    if (auto* canvas = GetComponent<engine::ui::Canvas>()) canvas->SetEnabled(false);
}

// Pixels become the root canvas's reference units; set only on a change, so that a steady
// banner lays nothing out again.
void AdBannerView::Place(const AdRect& rectPixels) {
    auto* canvas = GetComponent<engine::ui::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    RectTransform* rect = StripRect();
    // The stored scale starts at 0 and a scale of 0 or less is turned away here, so the first
    // usable call always places the strip. A call that returns for want of a strip or scale
    // records nothing and is tried again next frame.
    if (!rect || scale <= 0 || (rectPixels == placed && scale == placedScale)) return;
    placed = rectPixels;
    placedScale = scale;
    // At a scale of 2, a strip of 1080 by 80 pixels becomes 540 by 40 canvas units.
    rect->SetAnchoredPosition(glm::vec2(rectPixels.x, rectPixels.y) / scale);
    rect->SetSizeDelta(glm::vec2(rectPixels.width, rectPixels.height) / scale);
}

engine::ui::RectTransform* AdBannerView::StripRect() const {
    engine::GameObject* object = strip.Get();
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

void AdBannerView::PressBanner() {
    if (IsShown()) LocalAdNetwork::ClickBanner(shownUnit);
}

}  // namespace curbside
