#pragma once
// The wrapper the game runs with while no billing service is configured: every purchase goes
// through one frame after it was asked for, behind the purchase overlay, and nothing is charged.
// Prices read "USD 0.00"; restoring has nothing to restore.

#include "core/tween/TweenCase.h"
#include "economy/BaseIAPWrapper.h"

namespace curbside {

class DummyIAPWrapper final : public BaseIAPWrapper {
public:
    static constexpr const char* CURRENCY_CODE = "USD";
    static constexpr const char* PROGRESS_MESSAGE = "Payment in progress..";
    static constexpr const char* COMPLETE_MESSAGE = "Payment complete!";

    ~DummyIAPWrapper() override;
    void Initialise(const IAPSettings& settings) override;
    void RestorePurchases() override {}
    void BuyProduct(ProductKeyType key) override;
    std::optional<ProductData> GetProductData(ProductKeyType key) override;
    bool IsSubscribed(ProductKeyType) override { return false; }

    bool IsPurchasePending() const { return static_cast<bool>(pending); }

private:
    TweenCase::Ptr pending;
};

}  // namespace curbside
