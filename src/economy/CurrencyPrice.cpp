/*
 * Forwards a price to CurrenciesController, which holds the balance; nothing is cached here.
 */
#include "economy/CurrencyPrice.h"

#include "economy/CurrenciesController.h"
#include "economy/CurrenciesHelper.h"

namespace curbside {

Currency* CurrencyPrice::GetCurrency() const {
    return CurrenciesController::GetCurrency(currencyType);
}

std::string CurrencyPrice::FormattedPrice() const {
    return CurrenciesHelper::Format(price);
}

bool CurrencyPrice::EnoughMoneyOnBalance() const {
    return CurrenciesController::HasAmount(currencyType, price);
}

void CurrencyPrice::SubstractFromBalance() const {
    // Makes no check of its own: a price of 50 against 30 coins leaves 0, so ask
    // EnoughMoneyOnBalance first.
    CurrenciesController::Substract(currencyType, price);
}

}  // namespace curbside
