#pragma once
// The price button of a paid product: the local price once the purchase manager knows the
// product, a spinner (and a grey back) while it does not. A press buys the product.

#include "economy/ProductData.h"
#include "economy/ProductKeyType.h"
#include "engine/Behaviour.h"

#include <glm/vec4.hpp>

#include <optional>
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace curbside {

class IAPButton final : public engine::Behaviour {
public:
    static constexpr glm::vec4 UNACTIVE_BACK_COLOUR{0.553f, 0.6f, 0.682f, 1.0f};  // #8D99AE

    // Authored.
    engine::ui::Image* backImage = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::Text* priceText = nullptr;
    engine::GameObject* loadingObject = nullptr;
    std::string activeBackSprite = "Pill";
    std::string unactiveBackSprite = "Pill";
    glm::vec4 activeBackColour{1.0f};
    glm::vec4 unactiveBackColour = UNACTIVE_BACK_COLOUR;

    // On the button node: "Price" (the text) and "Loading" (the spinner) below it; the press is
    // wired at once and buys key (Init may name another).
    static IAPButton* Attach(engine::GameObject* node, ProductKeyType key);

    void Init(ProductKeyType key);
    void UpdateState();
    void SetDisabledState();
    void OnButtonClicked();

    ProductKeyType Key() const { return key; }
    const std::optional<ProductData>& Product() const { return product; }

private:
    ProductKeyType key = ProductKeyType::NoAds;
    std::optional<ProductData> product;
};

}  // namespace curbside
