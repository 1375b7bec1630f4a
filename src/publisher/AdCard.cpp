/*
 * Keeps the card's clock and derives the countdown from it, while closing and clicking go to the
 * network by card id.
 */
#include "publisher/AdCard.h"

#include "publisher/LocalAdNetwork.h"

#include <algorithm>

namespace curbside {

float AdCard::SecondsLeft() const {
    float end = IsRewarded() ? REWARDED_LENGTH : INTERSTITIAL_CLOSE_DELAY;
    // A rewarded card at 3.5 s has 1.5 s left.
    return std::max(0.0f, end - elapsed);
}

bool AdCard::Close() const {
    return LocalAdNetwork::CloseCard(id);
}

void AdCard::Click() const {
    LocalAdNetwork::ClickCard(id);
}

bool AdCard::Advance(float unscaledSeconds) {
    bool wasAtEnd = HasReachedEnd();
    elapsed += std::max(0.0f, unscaledSeconds);
    // A step from 4.9 s to 5.1 s returns true; the next returns false, so the end is reported
    // once.
    return !wasAtEnd && HasReachedEnd();
}

}  // namespace curbside
