#pragma once
// The Undo power-up's record: it adds no fields to the common ones.

#include "powerups/PUSettings.h"

namespace curbside {

class PUUndoSettings final : public PUSettings {
public:
    static constexpr const char* KIND = "Undo";
    const char* KindName() const override { return KIND; }
};

}  // namespace curbside
