/*
 * Copies two authored values into shader globals; changing a field alone has no effect until Apply
 * runs.
 */
#include "dock/CurvatureManager.h"

#include "engine/Shader.h"

namespace curbside {

void CurvatureManager::Apply() const {
    engine::Shader::SetGlobalFloat(CURVE_OFFSET_PARAMETER, curveOffset);
    engine::Shader::SetGlobalFloat(CURVE_POWER_PARAMETER, curvePower);
}

}  // namespace curbside
