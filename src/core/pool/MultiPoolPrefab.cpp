/*
 * Rebalances template weights in two passes: the first sums the locked ones, the second hands out
 * the rest.
 */
#include "core/pool/MultiPoolPrefab.h"

#include <algorithm>

namespace curbside {

void MultiPoolPrefab::RecalculateWeights(std::vector<MultiPoolPrefab>& prefabs) {
    constexpr int TOTAL = 100;
    int locked = 0;
    int unlockedCount = 0;
    for (const auto& p : prefabs) {
        if (p.isWeightLocked)
            locked += std::max(p.weight, 0);
        else
            ++unlockedCount;
    }
    if (unlockedCount == 0) return;
    const int left = std::max(TOTAL - locked, 0);
    // With 30 locked and three unlocked templates, 70 is left and the remainder is 1, giving 24,
    // 23 and 23.
    int remainder = left % unlockedCount;
    for (auto& p : prefabs) {
        if (p.isWeightLocked) continue;
        p.weight = left / unlockedCount + (remainder > 0 ? 1 : 0);
        if (remainder > 0) --remainder;
    }
}

}  // namespace curbside
