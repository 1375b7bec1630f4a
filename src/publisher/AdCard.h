#pragma once
// The full-screen card the local ad network shows for an interstitial or a rewarded video: the
// model a view draws and a player (or the autoplay) closes. Time runs on unscaled seconds, so a
// paused game does not hold the card.
//   interstitial: the close button appears after 3 s; closing hides the card.
//   rewarded: the close button is there at once; the video pays when it reaches its end (5 s),
//   and closing before that forfeits the reward.

#include "publisher/LocalAdEvent.h"

#include <string>

namespace curbside {

class AdCard {
public:
    static constexpr float INTERSTITIAL_CLOSE_DELAY = 3.0f;
    static constexpr float REWARDED_LENGTH = 5.0f;

    AdCard(AdFormat format, std::string unitId, int id) : format(format), unitId(std::move(unitId)), id(id) {}

    AdFormat Format() const { return format; }
    const std::string& UnitId() const { return unitId; }
    int Id() const { return id; }
    float Elapsed() const { return elapsed; }
    bool IsRewarded() const { return format == AdFormat::Rewarded; }
    bool IsCloseVisible() const { return IsRewarded() || elapsed >= INTERSTITIAL_CLOSE_DELAY; }
    bool HasReachedEnd() const { return IsRewarded() && elapsed >= REWARDED_LENGTH; }
    // True while closing would give up the reward.
    bool WouldForfeit() const { return IsRewarded() && !HasReachedEnd(); }
    // What a countdown shows: seconds until the close button (interstitial) or the end of the video.
    float SecondsLeft() const;

    // What the close button does. False (nothing happens) while the button is not visible or when
    // this card is no longer the one shown.
    bool Close() const;
    // A press on the card's body: the click event of its format.
    void Click() const;

private:
    friend class LocalAdNetwork;
    // Moves the card on; true on the frame a rewarded video reaches its end.
    bool Advance(float unscaledSeconds);

    AdFormat format;
    std::string unitId;
    int id;
    float elapsed = 0;
};

}  // namespace curbside
