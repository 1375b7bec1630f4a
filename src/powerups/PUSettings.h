#pragma once
// The authored record of one power-up: its kind, its look on the button and in the purchase
// pop-up, how many a new player holds, from which level it is offered, its price and pack size,
// and the template of the behaviour that does its work. The count itself lives in the save
// (PUSave), bound by InitialiseSave. One subclass per power-up, each naming its behaviour.

#include "economy/CurrencyType.h"
#include "engine/Prefab.h"
#include "powerups/PUType.h"

#include <glm/vec4.hpp>

#include <string>

namespace curbside {

class PUSave;

class PUSettings {
public:
    // Counts a save may hold; a larger stored one is taken as damage and clamped.
    static constexpr int MAX_AMOUNT = 99999;

    virtual ~PUSettings() = default;

    // The behaviour's own name ("Hint"): its button is "PowerUpButton_" followed by it.
    virtual const char* KindName() const = 0;
    // The kind's own set-up; none of the shipped kinds needs one.
    virtual void Initialise() {}

    // Binds the stored count: "powerUp_{0}" with the kind's name, the default on a fresh save,
    // and a stored count out of range clamped with one log line.
    void InitialiseSave();

    PUType type = PUType::Type_01;
    std::string icon;  // UI atlas sprite
    engine::Prefab behaviorPrefab;
    int defaultAmount = 0;
    std::string name;  // as the player reads it ("Hint")
    std::string description;
    int requiredLevel = 0;  // zero-based level index from which the button is offered
    bool visualiseActiveState = true;
    glm::vec4 backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    curbside::CurrencyType currencyType = curbside::CurrencyType::Coins;
    int price = 0;
    int purchaseAmount = 1;
    std::string floatingMessage;
    PUSave* save = nullptr;

    PUType Type() const { return type; }
    const std::string& Icon() const { return icon; }
    const engine::Prefab& BehaviorPrefab() const { return behaviorPrefab; }
    int DefaultAmount() const { return defaultAmount; }
    const std::string& Name() const { return name; }
    const std::string& Description() const { return description; }
    int RequiredLevel() const { return requiredLevel; }
    bool VisualiseActiveState() const { return visualiseActiveState; }
    const glm::vec4& BackgroundColor() const { return backgroundColor; }
    curbside::CurrencyType CurrencyType() const { return currencyType; }
    int Price() const { return price; }
    int PurchaseAmount() const { return purchaseAmount; }
    const std::string& FloatingMessage() const { return floatingMessage; }
    PUSave* Save() const { return save; }
    // The stored count; 0 before the save is bound.
    int Amount() const;
    void SetAmount(int amount);
};

}  // namespace curbside
