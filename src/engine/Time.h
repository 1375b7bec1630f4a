#pragma once
// Game and real time of the running frame. The Runtime advances it; everything reads it.

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled seconds of this frame (fixedDeltaTime inside FixedUpdate), capped at maximumDeltaTime.
    static float deltaTime() { return inFixedStep ? fixedDelta : delta; }
    static float unscaledDeltaTime() { return unscaledDelta; }
    static float timeScale() { return scale; }
    // 0 stops scaled time, fixed steps and scaled waits; real-time waits go on. Negative values
    // are taken as 0.
    static void SetTimeScale(float value) { scale = value < 0 ? 0 : value; }
    static double time() { return inFixedStep ? fixedTimeValue : timeValue; }
    static double unscaledTime() { return unscaledTimeValue; }
    static double fixedTime() { return fixedTimeValue; }
    static double realtimeSinceStartup() { return realtime; }
    static std::uint64_t frameCount() { return frames; }
    static float fixedDeltaTime() { return fixedDelta; }
    static void SetFixedDeltaTime(float value) { fixedDelta = value > 0 ? value : fixedDelta; }
    static float maximumDeltaTime() { return maxDelta; }
    static double timeSinceLevelLoad() { return timeValue - levelLoadTime; }
    static bool InFixedTimeStep() { return inFixedStep; }

    static void ResetStatics();

private:
    friend class Runtime;
    friend class SceneManager;
    static inline float delta = 0;
    static inline float unscaledDelta = 0;
    static inline float scale = 1;
    static inline double timeValue = 0;
    static inline double unscaledTimeValue = 0;
    static inline double fixedTimeValue = 0;
    static inline double realtime = 0;
    static inline std::uint64_t frames = 0;
    static inline float fixedDelta = 0.02f;
    static inline float maxDelta = 1.0f / 3.0f;
    static inline double levelLoadTime = 0;
    static inline bool inFixedStep = false;
};

}  // namespace engine
