#pragma once
// A price in one currency, as the stores author it.

#include "economy/CurrencyType.h"

#include <string>

namespace curbside {

class Currency;

class CurrencyPrice {
public:
    CurrencyType currencyType = CurrencyType::Coins;
    int price = 0;

    CurrencyPrice() = default;
    CurrencyPrice(CurrencyType type, int amount) : currencyType(type), price(amount) {}

    Currency* GetCurrency() const;  // null (logged) before the currencies are initialised
    std::string FormattedPrice() const;
    bool EnoughMoneyOnBalance() const;
    void SubstractFromBalance() const;
};

}  // namespace curbside
