#pragma once
// A publisher purchase button: a press buys its kind; its price label is the child
// "Price/TextPrice", found on first use.

#include "engine/Behaviour.h"
#include "publisher/PurchaseRef.h"

#include <vector>

namespace engine::ui {
class Text;
}

namespace curbside {

class ButtonPurchase : public engine::Behaviour {
public:
    PurchaseRef purchase = PurchaseRef::PremiumNoAds;

    void OnClickPurchase();
    static void UpdatePrices();
    void UpdateTextPrice();
    engine::ui::Text* TextPrice();

    static const std::vector<ButtonPurchase*>& ListButtonPurchase() { return listButtonPurchase; }

    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    engine::ui::Text* textPrice = nullptr;
    static inline std::vector<ButtonPurchase*> listButtonPurchase;
};

}  // namespace curbside
