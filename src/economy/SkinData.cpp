#include "economy/SkinData.h"

#include "core/save/SaveController.h"

namespace curbside {

void SkinData::Init() {
    save = SaveController::GetSaveObject<SkinSave>(SAVE_PREFIX + uniqueId);
    // With a cost of 3, a stored count of 3 unlocks the skin here, and 2 leaves it as saved.
    if (purchaseType == PurchaseType::RewardedVideo && RewardedVideoWatchedAmount() >= cost) SetUnlocked(true);
    // A skin that costs nothing is the player's from the start.
    if (purchaseType == PurchaseType::InGameCurrency && cost == 0 && !isDummy) SetUnlocked(true);
}

bool SkinData::IsUnlocked() const {
    return save ? save->isUnlocked : unsaved.isUnlocked;
}

void SkinData::SetUnlocked(bool value) {
    (save ? *save : unsaved).isUnlocked = value;
}

int SkinData::RewardedVideoWatchedAmount() const {
    return save ? save->rewardedVideoWatchedAmount : unsaved.rewardedVideoWatchedAmount;
}

void SkinData::SetRewardedVideoWatchedAmount(int value) {
    (save ? *save : unsaved).rewardedVideoWatchedAmount = value;
}

}  // namespace curbside
