#pragma once
// The power-ups' owner: one behaviour per authored power-up under "[POWER UPS]", one stored
// count each, buying packs with a currency, grants from offers, using one (its behaviour runs
// and, when it did something, a unit is spent) and resetting the behaviours when a level goes.
// Its operations are static and work on the single instance; a kind that is not registered is
// logged and changes nothing.
//
//   PUController::UsePowerUp(PUType::Type_03);   // the button, when the count is above 0

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"
#include "powerups/PUDatabase.h"
#include "powerups/PUType.h"

#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace curbside {

class PUBehavior;
class PUUIController;

class PUController : public engine::Behaviour {
public:
    static constexpr const char* CONTAINER_NAME = "[POWER UPS]";
    static constexpr float ACTIVATE_SOUND_VOLUME = 0.45f;
    static constexpr int DEBUG_AMOUNT = 999;

    using OnPowerUpUsedCallback = std::function<void(PUType)>;

    // Authored.
    PUDatabase database;
    engine::AudioClipPtr activateSound;  // the match sound when none is set

    void Initialise();

    static bool PurchasePowerUp(PUType type);
    static void AddPowerUp(PUType type, int amount);
    static void SetPowerUpAmount(PUType type, int amount);
    // The caller (the button) makes sure the count is above 0.
    static void UsePowerUp(PUType type);
    static void ResetPowerUp(PUType type);
    static void ResetPowerUps();
    static PUBehavior* GetPowerUpBehavior(PUType type);
    static void ResetBehaviors();
    static void GiveDebugAmount();
    static void ResetDebugAmount();

    static int AddOnPowerUpUsed(OnPowerUpUsedCallback listener);
    static void RemoveOnPowerUpUsed(int id);

    static PUController* Instance() { return instance; }
    static const std::vector<PUBehavior*>& ActivePowerUps() { return activePowerUps; }
    static PUUIController* PowerUpsUIController() { return powerUpsUIController; }
    // The behaviour whose kind is named kind, ignoring case ("undo"); null when none is.
    static PUBehavior* FindByKind(std::string_view kind);
    // Some power-up's effect is still running.
    static bool AnyBusy();

    void OnDestroy() override;
    static void ResetStatics();

private:
    static PUBehavior* Lookup(PUType type);
    static void RedrawPanels();
    static void PlayActivateSound();

    engine::GameObject* behaviorsContainer = nullptr;

    static inline PUController* instance = nullptr;
    static inline std::vector<PUBehavior*> activePowerUps;
    static inline std::map<PUType, PUBehavior*> powerUpsLink;
    static inline PUUIController* powerUpsUIController = nullptr;
    static inline std::vector<std::pair<int, OnPowerUpUsedCallback>> onPowerUpUsed;
    static inline int nextListenerId = 1;
};

}  // namespace curbside
