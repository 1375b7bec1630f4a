#pragma once
// The Hint power-up's record: it adds no fields to the common ones.

#include "powerups/PUSettings.h"

namespace curbside {

class PUHintSettings final : public PUSettings {
public:
    static constexpr const char* KIND = "Hint";
    const char* KindName() const override { return KIND; }
};

}  // namespace curbside
