/*
 * Fills one card from a skin's data and keeps its look, price and pressable state in step with
 * ownership, selection and the player's balance. BindLayout finds the parts once, then Init may
 * run many times as a pooled card is given other skins. UpdatePriceText and SetSelectedStatus
 * refresh a card without a full Init. A press is checked again by IsPressable and handed to
 * SkinStoreController, which does the selecting or buying.
 */
#include "economy/UISkinItem.h"

#include "economy/CurrenciesController.h"
#include "economy/CurrencyIcon.h"
#include "economy/SkinData.h"
#include "economy/SkinStoreController.h"
#include "economy/UISkinStore.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "flow/PageTools.h"

#include <string>

namespace curbside {

namespace {
// With 2 videos watched and a cost of 3 this gives "2/3"; for such skins the cost counts videos,
// not coins.
std::string VideoCount(const SkinData& data) {
    return std::to_string(data.RewardedVideoWatchedAmount()) + "/" + std::to_string(data.cost);
}
}  // namespace

void UISkinItem::BindLayout() {
    engine::GameObject* root = gameObject();
    button = root->GetComponent<engine::ui::Button>();
    productMaskImage = root->GetComponent<engine::ui::Image>();
    // The picture takes no raycasts, so it does not stand between the pointer and the button on
    // the root.
    if (engine::GameObject* picture = PageTools::Node(root, "Picture")) {
        productImage = picture->GetComponent<engine::ui::RawImage>();
        if (!productImage) productImage = picture->AddComponent<engine::ui::RawImage>();
        productImage->raycastTarget = false;
    }
    dimImage = PageTools::Image(root, "Dim");
    lockImage = PageTools::Image(root, "Lock");
    nameText = PageTools::Text(root, "Name");
    costBackground = PageTools::Image(root, "Cost");
    currencyImage = PageTools::Image(root, "Cost/CurrencyIcon");
    costText = PageTools::Text(root, "Cost/CostText");
    selectionOutlineImage = PageTools::Image(root, "Outline");
    bounce.Initialise(root->transform());
    // The listener holds a weak reference, so a click that comes after the card is destroyed does
    // nothing.
    engine::Weak<UISkinItem> self(this);
    PageTools::OnClick(button, [self] {
        if (auto* card = self.Get()) card->OnButtonClicked();
    });
}

// A null skin is stored and leaves the card's look as it was; IsPressable and UpdatePriceText then
// treat the card as empty. The three cases are: an owned skin is shown bright without a price, a
// locked one dimmed with a price, and a dummy dimmed with the lock, the text "SOON" and no price.
void UISkinItem::Init(SkinData* value, bool selected) {
    data = value;
    if (!data) return;
    UISkinStore* store = UISkinStore::Instance();
    gameObject()->SetName(CARD_NAME_PREFIX + data->uniqueId);
    PageTools::SetText(nameText, data->isDummy ? std::string("SOON") : data->name);
    const bool owned = data->IsUnlocked() && !data->isDummy;
    if (productImage) {
        // A skin without a picture of its own is drawn plain, in the tab's card colour.
        productImage->texture = store && !data->isDummy ? store->CardPicture(data) : 0;
        // White leaves the texture's own colours unchanged; texture 0 means no picture, and then
        // the tint itself is what shows.
        productImage->SetColor(productImage->texture ? glm::vec4(1.0f) : glm::vec4(0.55f, 0.58f, 0.66f, 1.0f));
    }
    if (dimImage) dimImage->SetEnabled(!owned);
    if (lockImage) lockImage->SetEnabled(data->isDummy);
    const bool priced = !owned && !data->isDummy;
    PageTools::SetActive(costBackground ? costBackground->gameObject() : nullptr, priced);
    if (priced) {
        if (data->purchaseType == SkinData::PurchaseType::RewardedVideo) {
            if (costBackground) costBackground->SetColor(rewardedPurchaseTypeBackColor);
            if (currencyImage) {
                currencyImage->SetSprite(store ? store->AdsIcon() : "Video");
                currencyImage->SetColor(glm::vec4(1.0f));
            }
            PageTools::SetText(costText, VideoCount(*data));
        } else {
            if (costBackground) costBackground->SetColor(inGamePurchaseTypeBackColor);
            if (currencyImage) {
                const Currency* currency = CurrenciesController::GetCurrency(data->currency);
                currencyImage->SetSprite(CurrencyIcon::SpriteName(currency ? currency->icon : "Coin"));
                currencyImage->SetColor(glm::vec4(1.0f));
            }
            PageTools::SetText(costText, std::to_string(data->cost));
        }
        // Runs after the text is set, since the branches above choose only the icon, background
        // and wording, while the text colour is decided there.
        UpdatePriceText();
    }
    const TabData* tab = SkinStoreController::SelectedTabData();
    if (productMaskImage && tab) productMaskImage->SetColor(tab->productBackgroundColor);
    // Comes last because it works out whether the button can be pressed, which depends on the data
    // stored above.
    SetSelectedStatus(selected);
}

// Called again whenever the balance or the video count may have changed. A video price is
// rewritten, as its count moves, and is never shown as unaffordable; a coin price keeps its text
// and changes only colour: at a cost of 100, a balance of 99 gives the not-available colour.
void UISkinItem::UpdatePriceText() {
    if (!data || !costText) return;
    if (data->purchaseType == SkinData::PurchaseType::RewardedVideo) {
        costText->SetColor(availableCostColor);
        PageTools::SetText(costText, VideoCount(*data));
        return;
    }
    costText->SetColor(CurrenciesController::HasAmount(data->currency, data->cost) ? availableCostColor
                                                                                   : notAvailableCostColor);
}

// A locked skin priced in videos can be pressed at any count, because pressing is how the next
// video is reached; one priced in currency needs the whole cost in hand.
bool UISkinItem::IsPressable() const {
    if (!data || data->isDummy || isSelected) return false;
    return data->IsUnlocked() || data->purchaseType == SkinData::PurchaseType::RewardedVideo ||
           CurrenciesController::HasAmount(data->currency, data->cost);
}

void UISkinItem::SetSelectedStatus(bool selected) {
    // Stored before the button is updated, because IsPressable reads it: the other way round, the
    // button would follow the old selection.
    isSelected = selected;
    PageTools::SetInteractable(button, IsPressable());
    if (selectionOutlineImage) selectionOutlineImage->SetEnabled(selected);
}

void UISkinItem::OnButtonClicked() {
    // Tested again at the press, as the balance may have changed since the button was last made
    // interactable.
    if (!IsPressable()) return;
    PageTools::PlayButtonSound();
    bounce.Bounce();
    if (data->IsUnlocked())
        SkinStoreController::SelectProduct(data);
    else
        SkinStoreController::BuyProduct(data, true, false);
}

}  // namespace curbside
