#pragma once
// Global shader parameters ("_CurveOffset", "_CurvePower"): values every material sees, set by
// game code and read by the renderer.

#include <glm/vec4.hpp>

#include <string_view>

namespace engine {

class Shader {
public:
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(std::string_view name);  // 0 when never set
    static bool HasGlobalFloat(std::string_view name);
    static void SetGlobalVector(std::string_view name, glm::vec4 value);
    static glm::vec4 GetGlobalVector(std::string_view name);  // (0, 0, 0, 0) when never set
    static bool HasGlobalVector(std::string_view name);

    static void ResetStatics();
};

}  // namespace engine
