#pragma once
// The Shuffle power-up's record: it adds no fields to the common ones.

#include "powerups/PUSettings.h"

namespace curbside {

class PUShuffleSettings final : public PUSettings {
public:
    static constexpr const char* KIND = "Shuffle";
    const char* KindName() const override { return KIND; }
};

}  // namespace curbside
