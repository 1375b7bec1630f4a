#pragma once
// The bend of the world: the two global shader parameters the materials read, set when the
// object is created and whenever the values are changed through Apply.

#include "engine/Behaviour.h"

namespace curbside {

class CurvatureManager : public engine::Behaviour {
public:
    static constexpr const char* CURVE_OFFSET_PARAMETER = "_CurveOffset";
    static constexpr const char* CURVE_POWER_PARAMETER = "_CurvePower";

    float curveOffset = 5.0f;  // authored
    float curvePower = 1.0f;   // authored

    void Apply() const;
    void Awake() override { Apply(); }
};

}  // namespace curbside
