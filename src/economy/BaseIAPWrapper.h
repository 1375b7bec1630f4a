#pragma once
// What the purchase manager asks of a billing service. A wrapper reports back through
// IAPManager: OnModuleInitialised() once the store is ready, OnPurchaseCompled(key) after a
// purchase went through and OnPurchaseFailed(key, reason) after one did not (docs/billing.md).

#include "economy/ProductData.h"
#include "economy/ProductKeyType.h"

#include <optional>

namespace curbside {

class IAPSettings;

class BaseIAPWrapper {
public:
    virtual ~BaseIAPWrapper() = default;
    virtual void Initialise(const IAPSettings& settings) = 0;
    virtual void RestorePurchases() = 0;
    virtual void BuyProduct(ProductKeyType key) = 0;
    // None for a product the wrapper does not know (yet).
    virtual std::optional<ProductData> GetProductData(ProductKeyType key) = 0;
    virtual bool IsSubscribed(ProductKeyType key) = 0;
};

}  // namespace curbside
