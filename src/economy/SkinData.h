#pragma once
// One skin of the store (authored): what it dresses (its tab), what it costs (coins, or a number
// of rewarded videos), the template the game builds from it and the one its preview shows. Its
// ownership and watched-video count live in its save record, "Skin :" + uniqueId.

#include "core/save/ISaveObject.h"
#include "core/save/SaveFields.h"
#include "economy/CurrencyType.h"
#include "economy/SkinTab.h"
#include "engine/Prefab.h"

#include <string>

namespace curbside {

class SkinData {
public:
    enum class PurchaseType : int { InGameCurrency = 0, RewardedVideo = 1 };

    class SkinSave : public ISaveObject {
    public:
        bool isUnlocked = false;
        int rewardedVideoWatchedAmount = 0;

        void Flush() override {}

        CURBSIDE_SAVE_FIELDS(SkinSave, isUnlocked, rewardedVideoWatchedAmount)
    };

    static constexpr const char* SAVE_PREFIX = "Skin :";

    // Authored.
    std::string uniqueId;
    bool isExpanded = false;
    int id = 0;
    int tabId = 0;
    bool isDummy = false;
    std::string name;
    std::string openedSprite, lockedSprite, preview2DSprite;
    engine::Prefab prefab;
    engine::Prefab previewPrefab;
    PurchaseType purchaseType = PurchaseType::InGameCurrency;
    CurrencyType currency = CurrencyType::Coins;
    int cost = 1;
    // Which shipped look the templates are made from (bound in code).
    std::string look;

    // Fetches the save record and unlocks a video skin whose videos are all watched, and a coin
    // skin that costs nothing.
    void Init();

    const std::string& UniqueId() const { return uniqueId; }
    int Id() const { return id; }
    int TabId() const { return tabId; }
    SkinTab Tab() const { return tab; }
    void SetTab(SkinTab value) { tab = value; }
    bool IsDummy() const { return isDummy; }
    const std::string& Name() const { return name; }
    const engine::Prefab& Prefab() const { return prefab; }
    const engine::Prefab& PreviewPrefab() const { return previewPrefab; }
    PurchaseType PurchType() const { return purchaseType; }
    CurrencyType Currency() const { return currency; }
    int Cost() const { return cost; }

    bool IsUnlocked() const;
    void SetUnlocked(bool value);
    int RewardedVideoWatchedAmount() const;
    void SetRewardedVideoWatchedAmount(int value);
    const SkinSave* Save() const { return save; }

private:
    SkinTab tab = SkinTab::World;
    SkinSave* save = nullptr;  // the save container's record once initialised
    SkinSave unsaved;          // stands in before (tests, templates made without a save)
};

}  // namespace curbside
