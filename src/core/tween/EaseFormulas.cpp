/*
 * Evaluates each easing curve as a pure function of progress p, with no state and no clamping, so
 * callers pass p in 0..1. Small helpers supply the powers, the base-2 exponential and the back
 * shape, and the curves scale, shift or mirror them. An Out curve is its In curve turned round, 1
 * - In(1 - p), and the two-part curves join a half-size In to a half-size Out at p = 0.5.
 */
#include "core/tween/EaseFormulas.h"

#include "core/tween/Ease.h"

#include <cmath>

namespace curbside {

namespace {
// Thirteen quarter turns, three full waves and a quarter, so the sine stands at its peak of 1 when
// p reaches 1.
constexpr float ELASTIC_FREQUENCY = 13.0f * Ease::HALF_PI;  // 20.420353

float Cube(float f) { return f * f * f; }
float Pow4(float f) { return f * f * f * f; }
float Pow5(float f) { return f * f * f * f * f; }
float Exp2(float f) { return std::pow(2.0f, f); }
// Dips below zero before rising: 0.5 gives 0.125 - 0.5 = -0.375, while 1 gives 1 because the sine
// term vanishes.
float BackCurve(float f) { return Cube(f) - f * std::sin(f * Ease::PI); }
}  // namespace

float EaseFormulas::Linear(float p) { return p; }
float EaseFormulas::QuadIn(float p) { return p * p; }
float EaseFormulas::QuadOut(float p) { return -(p * (p - 2)); }
// Slow at both ends and fastest in the middle: 0.25 gives 0.125 and 0.75 gives 0.875.
float EaseFormulas::QuadOutIn(float p) { return p < 0.5f ? 2 * p * p : (-2 * p * p) + (4 * p) - 1; }
float EaseFormulas::CubicIn(float p) { return Cube(p); }
float EaseFormulas::CubicOut(float p) { return Cube(p - 1) + 1; }
float EaseFormulas::CubicInOut(float p) { return p < 0.5f ? 4 * Cube(p) : 0.5f * Cube(2 * p - 2) + 1; }
float EaseFormulas::QuartIn(float p) { return Pow4(p); }
float EaseFormulas::QuartOut(float p) { return Cube(p - 1) * (1 - p) + 1; }
float EaseFormulas::QuartInOut(float p) { return p < 0.5f ? 8 * Pow4(p) : -8 * Pow4(p - 1) + 1; }
float EaseFormulas::QuintIn(float p) { return Pow5(p); }
float EaseFormulas::QuintOut(float p) { return Pow5(p - 1) + 1; }
float EaseFormulas::QuintInOut(float p) { return p < 0.5f ? 16 * Pow5(p) : 0.5f * Pow5(2 * p - 2) + 1; }
float EaseFormulas::SineIn(float p) { return std::sin((p - 1) * Ease::HALF_PI) + 1; }
float EaseFormulas::SineOut(float p) { return std::sin(p * Ease::HALF_PI); }
float EaseFormulas::SineInOut(float p) { return 0.5f * (1 - std::cos(p * Ease::PI)); }
float EaseFormulas::CircIn(float p) { return 1 - std::sqrt(1 - p * p); }
float EaseFormulas::CircOut(float p) { return std::sqrt((2 - p) * p); }

float EaseFormulas::CircInOut(float p) {
    if (p < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * (p * p)));
    return 0.5f * (std::sqrt(-((2 * p) - 3) * ((2 * p) - 1)) + 1);
}

// Without the test, p = 0 would give 2^-10, about 0.001, and the tween would start with a small
// jump.
float EaseFormulas::ExpoIn(float p) { return p == 0.0f ? p : Exp2(10 * (p - 1)); }
float EaseFormulas::ExpoOut(float p) { return p == 1.0f ? p : 1 - Exp2(-10 * p); }

float EaseFormulas::ExpoInOut(float p) {
    if (p == 0.0f || p == 1.0f) return p;
    if (p < 0.5f) return 0.5f * Exp2((20 * p) - 10);
    return -0.5f * Exp2((-20 * p) + 10) + 1;
}

float EaseFormulas::ElasticIn(float p) { return std::sin(ELASTIC_FREQUENCY * p) * Exp2(10 * (p - 1)); }
float EaseFormulas::ElasticOut(float p) { return std::sin(-ELASTIC_FREQUENCY * (p + 1)) * Exp2(-10 * p) + 1; }

float EaseFormulas::ElasticInOut(float p) {
    if (p < 0.5f) return 0.5f * std::sin(ELASTIC_FREQUENCY * (2 * p)) * Exp2(10 * ((2 * p) - 1));
    return 0.5f * (std::sin(-ELASTIC_FREQUENCY * ((2 * p - 1) + 1)) * Exp2(-10 * (2 * p - 1)) + 2);
}

float EaseFormulas::BackIn(float p) { return BackCurve(p); }
float EaseFormulas::BackOut(float p) { return 1 - BackCurve(1 - p); }

float EaseFormulas::BackInOut(float p) {
    if (p < 0.5f) return 0.5f * BackCurve(2 * p);
    // Rescales the second half to 0..1 before mirroring the back shape: 0.75 becomes 0.5, giving
    // 0.5 * 1.375 + 0.5 = 1.1875, above the target.
    return 0.5f * (1 - BackCurve(1 - (2 * p - 1))) + 0.5f;
}

float EaseFormulas::BounceIn(float p) { return 1 - BounceOut(1 - p); }

// Four parabolas that meet at a height of 1, the first rising from 0 and the others dipping to
// about 0.7, 0.91 and 0.973.
float EaseFormulas::BounceOut(float p) {
    if (p < 4 / 11.0f) return (121 * p * p) / 16.0f;
    if (p < 8 / 11.0f) return (363 / 40.0f * p * p) - (99 / 10.0f * p) + 17 / 5.0f;
    if (p < 9 / 10.0f) return (4356 / 361.0f * p * p) - (35442 / 1805.0f * p) + 16061 / 1805.0f;
    return (54 / 5.0f * p * p) - (513 / 25.0f * p) + 268 / 25.0f;
}

float EaseFormulas::BounceInOut(float p) {
    if (p < 0.5f) return 0.5f * BounceIn(p * 2);
    return 0.5f * BounceOut(p * 2 - 1) + 0.5f;
}

}  // namespace curbside
