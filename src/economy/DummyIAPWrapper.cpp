#include "economy/DummyIAPWrapper.h"

#include "core/tween/SystemTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "economy/IAPCanvas.h"
#include "economy/IAPManager.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace curbside {

DummyIAPWrapper::~DummyIAPWrapper() {
    KillActive(pending);
}

void DummyIAPWrapper::Initialise(const IAPSettings& /*settings*/) {
    engine::Log::Warning(
        "[IAP Manager]: Dummy mode is activated. Configure the module before uploading the game to stores!");
    IAPManager::OnModuleInitialised();
}

void DummyIAPWrapper::BuyProduct(ProductKeyType key) {
    if (!IAPManager::IsInitialised()) {
        IAPCanvas::ShowMessage(IAPManager::NETWORK_ERROR_MESSAGE);
        return;
    }
    // A second press while the first is on its way would pay twice for one purchase.
    if (pending && pending->IsActive) {
        engine::Log::Info("[IAPManager]: Purchasing - {0} waits for the purchase on its way.", ProductKeyTypeName(key));
        IAPManager::OnPurchaseFailed(key, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    IAPCanvas::ShowLoadingPanel();
    IAPCanvas::ChangeLoadingMessage(PROGRESS_MESSAGE);
    // Completed on the engine's next frame, whichever pass asked (a press comes before the
    // frame's tweens, a delayed call from inside them).
    const std::uint64_t asked = engine::Time::frameCount();
    pending = Tween::DoWaitForCondition([this, key, asked](SystemTweenCases::Condition& wait) {
        if (engine::Time::frameCount() <= asked) return;
        wait.Complete();
        pending.reset();
        engine::Log::Info("[IAPManager]: Purchasing - {0} is completed!", ProductKeyTypeName(key));
        IAPManager::OnPurchaseCompled(key);
        IAPCanvas::ChangeLoadingMessage(COMPLETE_MESSAGE);
        IAPCanvas::HideLoadingPanel();
    });
}

std::optional<ProductData> DummyIAPWrapper::GetProductData(ProductKeyType key) {
    const IAPItem* item = IAPManager::GetIAPItem(key);
    if (!item) return std::nullopt;
    ProductData data;
    data.productType = item->productType;
    data.isPurchased = false;
    data.priceCents = 0;
    data.isoCurrencyCode = CURRENCY_CODE;
    data.isSubscribed = false;
    return data;
}

}  // namespace curbside
