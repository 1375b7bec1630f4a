/*
 * Names a purchase failure by using its enum value as an index into a table kept in the same
 * order; a value outside it, such as 8, reads "Unknown".
 */
#include "economy/PurchaseFailureReason.h"

#include <iterator>

namespace curbside {

namespace {
constexpr const char* NAMES[] = {
    "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
    "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
}

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    const int index = static_cast<int>(reason);
    return index >= 0 && index < static_cast<int>(std::size(NAMES)) ? NAMES[index] : "Unknown";
}

}  // namespace curbside
