/*
 * Creates one behaviour per power-up and handles buying, granting and using them through static
 * calls. Initialise fills a list in authored order and a map by type, both pointing at the same
 * behaviours; the counts sit in the settings, which the controller's database owns. Calls that
 * take a type resolve it through Lookup, and a changed count is followed by a call to the panels.
 * Before Initialise and after OnDestroy the list and map are empty, so those calls only log a
 * warning.
 */
#include "powerups/PUController.h"

#include "core/audio/AudioController.h"
#include "core/ui/UIController.h"
#include "economy/CurrenciesController.h"
#include "economy/UIIAPStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Runtime.h"
#include "engine/Statics.h"
#include "flow/UIGame.h"
#include "powerups/PUBehavior.h"
#include "powerups/PUSettings.h"
#include "powerups/PUUIController.h"

#include <algorithm>
#include <cctype>

namespace curbside {

ENGINE_REGISTER_STATICS(PUController);

// Unlike OnDestroy, this also drops the listeners and restarts their ids at 1. An id handed out
// earlier must not be used for removal afterwards, as it may then belong to a new listener.
void PUController::ResetStatics() {
    instance = nullptr;
    activePowerUps.clear();
    powerUpsLink.clear();
    powerUpsUIController = nullptr;
    onPowerUpUsed.clear();
    nextListenerId = 1;
}

void PUController::Initialise() {
    instance = this;
    if (!activateSound) activateSound = AudioController::sounds().matchSound;
    behaviorsContainer = engine::GameObject::Create(CONTAINER_NAME);
    activePowerUps.clear();
    powerUpsLink.clear();
    for (const std::unique_ptr<PUSettings>& settings : database.PowerUps()) {
        // Tested before anything is created, so a repeated type makes no object and its save is
        // not initialised.
        if (powerUpsLink.count(settings->type)) {
            engine::Log::Error("[Power Ups]: Power up with type {0} is registered twice; the first is kept.",
                               PUTypeName(settings->type));
            continue;
        }
        settings->InitialiseSave();
        settings->Initialise();
        engine::GameObject* object = engine::Instantiate(settings->behaviorPrefab, behaviorsContainer->transform());
        auto* behavior = object ? object->GetComponent<PUBehavior>() : nullptr;
        // A template without a behaviour enters neither the list nor the map, so later lookups of
        // its type warn and return null. The object is destroyed so that it does not linger under
        // the container.
        if (!behavior) {
            engine::Log::Error("[Power Ups]: The template of {0} has no power-up behaviour.", settings->name);
            if (object) engine::Destroy(object);
            continue;
        }
        object->transform()->SetLocalPosition(glm::vec3(0.0f));
        object->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        object->transform()->SetLocalScale(glm::vec3(1.0f));
        // The settings have to be attached before the behaviour's own Initialise, which may read
        // them; PUHintBehavior casts them to its own settings class there.
        behavior->InitialiseSettings(settings.get());
        behavior->Initialise();
        activePowerUps.push_back(behavior);
        powerUpsLink[settings->type] = behavior;
    }
    // Done last, so that the panels receive a controller whose power-ups are already listed.
    // Without the UI or its game page the pointer stays null, and redraw requests do nothing.
    UIGame* game = UIController::Instance() ? UIController::GetPage<UIGame>() : nullptr;
    powerUpsUIController = game ? game->PowerUpsUIController() : nullptr;
    if (powerUpsUIController) powerUpsUIController->Initialise(this);
}

void PUController::OnDestroy() {
    // The lists are shared by all instances. If a second controller has already taken over,
    // destroying the first must not empty the lists the second one filled.
    if (instance != this) return;
    instance = nullptr;
    activePowerUps.clear();
    powerUpsLink.clear();
    powerUpsUIController = nullptr;
}

PUBehavior* PUController::Lookup(PUType type) {
    auto found = powerUpsLink.find(type);
    if (found != powerUpsLink.end()) return found->second;
    engine::Log::Warning("[Power Ups]: Power up with type {0} isn't registered.", PUTypeName(type));
    return nullptr;
}

// Returns true only when the price was paid. With a price of 60 and a pack of 3, a player holding
// 2 pays 60 and the count is set to 5. An unregistered type returns false without opening the
// store.
bool PUController::PurchasePowerUp(PUType type) {
    PUBehavior* behavior = Lookup(type);
    if (!behavior) return false;
    PUSettings& settings = *behavior->Settings();
    if (CurrenciesController::HasAmount(settings.currencyType, settings.price)) {
        CurrenciesController::Substract(settings.currencyType, settings.price);
        settings.SetAmount(settings.Amount() + settings.purchaseAmount);
        engine::Log::Info("[Power Ups]: {0} bought, {1} left", settings.name, settings.Amount());
        RedrawPanels();
        return true;
    }
    // The player who lacks coins is shown where to get them, over the purchase pop-up.
    engine::Log::Info("[Power Ups]: Not enough {0} for {1} ({2} needed); the offer store opens.",
                      CurrencyTypeName(settings.currencyType), settings.name, settings.price);
    UIController::ShowPage<UIIAPStore>();
    return false;
}

void PUController::AddPowerUp(PUType type, int amount) {
    PUBehavior* behavior = Lookup(type);
    if (!behavior) return;
    behavior->Settings()->SetAmount(behavior->Settings()->Amount() + amount);
    RedrawPanels();
}

void PUController::SetPowerUpAmount(PUType type, int amount) {
    PUBehavior* behavior = Lookup(type);
    if (!behavior) return;
    behavior->Settings()->SetAmount(amount);
    RedrawPanels();
}

void PUController::UsePowerUp(PUType type) {
    PUBehavior* behavior = Lookup(type);
    // A busy behaviour is left alone, so a second press during the effect neither restarts it nor
    // costs a unit.
    if (!behavior || behavior->IsBusy()) return;
    PUSettings& settings = *behavior->Settings();
    // The effect is tried before the count is touched, so a declined use costs nothing: a count of
    // 1 stays 1, and drops to 0 only when Activate returns true.
    if (!behavior->Activate()) {
        engine::Log::Info("[Power Ups]: {0} declined", settings.name);
        return;
    }
    PlayActivateSound();
    settings.SetAmount(settings.Amount() - 1);
    engine::Log::Info("[Power Ups]: {0} used, {1} left", settings.name, settings.Amount());
    if (powerUpsUIController) powerUpsUIController->OnPowerUpUsed(behavior);
    // A copy: a listener may unsubscribe while it is called.
    auto listeners = onPowerUpUsed;
    // Since the loop runs over the copy, a listener removed by an earlier one is still called this
    // time, and one added meanwhile is first called at the next use.
    for (const auto& [id, listener] : listeners)
        if (listener) listener(type);
}

void PUController::ResetPowerUp(PUType type) {
    SetPowerUpAmount(type, 0);
}

void PUController::ResetPowerUps() {
    for (PUBehavior* behavior : activePowerUps) behavior->Settings()->SetAmount(0);
    RedrawPanels();
}

PUBehavior* PUController::GetPowerUpBehavior(PUType type) {
    return Lookup(type);
}

// Stops effects but leaves the counts as they are; ResetPowerUps does the reverse.
void PUController::ResetBehaviors() {
    for (PUBehavior* behavior : activePowerUps) behavior->ResetBehavior();
}

void PUController::GiveDebugAmount() {
    if (!engine::Runtime::Current()) return;
    for (PUBehavior* behavior : activePowerUps) behavior->Settings()->SetAmount(DEBUG_AMOUNT);
    RedrawPanels();
}

void PUController::ResetDebugAmount() {
    if (!engine::Runtime::Current()) return;
    ResetPowerUps();
}

int PUController::AddOnPowerUpUsed(OnPowerUpUsedCallback listener) {
    const int id = nextListenerId++;
    onPowerUpUsed.emplace_back(id, std::move(listener));
    return id;
}

void PUController::RemoveOnPowerUpUsed(int id) {
    std::erase_if(onPowerUpUsed, [id](const auto& entry) { return entry.first == id; });
}

PUBehavior* PUController::FindByKind(std::string_view kind) {
    auto same = [kind](std::string_view name) {
        // The lengths are compared first because this form of std::equal reads as many characters
        // of kind as name has. The casts are needed because std::tolower is undefined for negative
        // char values.
        return name.size() == kind.size() && std::equal(name.begin(), name.end(), kind.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (PUBehavior* behavior : activePowerUps)
        if (same(behavior->Settings()->KindName())) return behavior;
    return nullptr;
}

bool PUController::AnyBusy() {
    return std::any_of(activePowerUps.begin(), activePowerUps.end(), [](PUBehavior* b) { return b->IsBusy(); });
}

void PUController::RedrawPanels() {
    if (powerUpsUIController) powerUpsUIController->RedrawPanels();
}

void PUController::PlayActivateSound() {
    // Scenes built without the audio module (tools, tests) use power-ups silently.
    if (instance && instance->activateSound && AudioController::IsAudioModuleEnabled())
        AudioController::PlaySound(instance->activateSound, ACTIVATE_SOUND_VOLUME, 1, 0);
}

}  // namespace curbside
