#pragma once
// Why a purchase did not go through, as a billing wrapper reports it.

namespace curbside {

enum class PurchaseFailureReason : int {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

}  // namespace curbside
