/*
 * Computes the easing curves inline from progress alone, so the same p gives the same result
 * whatever ran before. Every curve runs from 0 at p = 0 to 1 at p = 1, up to rounding, but Back
 * and Elastic leave that range on the way. The helpers in easedetail hold the shared shapes, and
 * BounceIn and BounceInOut are built from BounceOut, so a change to one of these reaches each
 * curve that uses it.
 */
#pragma once
// The normalised easing curves, one per Ease::Type, in single precision. Defined here so that
// the easing function objects inline them.

#include <cmath>

namespace curbside {

// The functions share the signature float(float) because FormulaEasingFunction takes them as
// template arguments; another signature would not fit there.
class EaseFormulas {
public:
    static float Linear(float p);
    static float QuadIn(float p);
    static float QuadOut(float p);
    static float QuadOutIn(float p);
    static float CubicIn(float p);
    static float CubicOut(float p);
    static float CubicInOut(float p);
    static float QuartIn(float p);
    static float QuartOut(float p);
    static float QuartInOut(float p);
    static float QuintIn(float p);
    static float QuintOut(float p);
    static float QuintInOut(float p);
    static float SineIn(float p);
    static float SineOut(float p);
    static float SineInOut(float p);
    static float CircIn(float p);
    static float CircOut(float p);
    static float CircInOut(float p);
    static float ExpoIn(float p);
    static float ExpoOut(float p);
    static float ExpoInOut(float p);
    static float ElasticIn(float p);
    static float ElasticOut(float p);
    static float ElasticInOut(float p);
    static float BackIn(float p);
    static float BackOut(float p);
    static float BackInOut(float p);
    static float BounceIn(float p);
    static float BounceOut(float p);
    static float BounceInOut(float p);
};

namespace easedetail {
// The same constants as Ease::PI and Ease::HALF_PI (this header is included by Ease users).
inline constexpr float EASE_PI = 3.1415927f;
inline constexpr float EASE_HALF_PI = 1.5707964f;
// Being an odd number of quarter turns matters: it puts the sine at 1 for p = 1 in ElasticIn and
// at -1 for p = 0 in ElasticOut, which is what makes both curves meet their end values.
inline constexpr float ELASTIC_FREQUENCY = 13.0f * EASE_HALF_PI;  // 20.420353

inline float Cube(float f) {
    return f * f * f;
}
inline float Pow4(float f) {
    return f * f * f * f;
}
inline float Pow5(float f) {
    return f * f * f * f * f;
}
inline float Exp2(float f) {
    return std::pow(2.0f, f);
}
// Both ends are exact in shape, 0 at 0 and 1 at 1, since sin(0) and sin(PI) are zero up to
// rounding; between them the sine term pulls the cube down.
inline float BackCurve(float f) {
    return Cube(f) - f * std::sin(f * EASE_PI);
}
}  // namespace easedetail

inline float EaseFormulas::Linear(float p) {
    return p;
}
inline float EaseFormulas::QuadIn(float p) {
    return p * p;
}
// Expands to 1 - (1 - p)^2, so 0.5 gives 0.75.
inline float EaseFormulas::QuadOut(float p) {
    return -(p * (p - 2));
}
inline float EaseFormulas::QuadOutIn(float p) {
    return p < 0.5f ? 2 * p * p : (-2 * p * p) + (4 * p) - 1;
}
inline float EaseFormulas::CubicIn(float p) {
    return easedetail::Cube(p);
}
inline float EaseFormulas::CubicOut(float p) {
    return easedetail::Cube(p - 1) + 1;
}
// The second half uses 2p - 2, which runs from -1 to 0: 0.75 gives 0.5 * -0.125 + 1 = 0.9375. Both
// halves give 0.5 at the join.
inline float EaseFormulas::CubicInOut(float p) {
    return p < 0.5f ? 4 * easedetail::Cube(p) : 0.5f * easedetail::Cube(2 * p - 2) + 1;
}
inline float EaseFormulas::QuartIn(float p) {
    return easedetail::Pow4(p);
}
inline float EaseFormulas::QuartOut(float p) {
    return easedetail::Cube(p - 1) * (1 - p) + 1;
}
// The factor -8 turns the even power downwards from 1, where the odd powers of the cubic and
// quintic curves are negative by themselves: 0.75 gives -8 * 0.00390625 + 1 = 0.96875.
inline float EaseFormulas::QuartInOut(float p) {
    return p < 0.5f ? 8 * easedetail::Pow4(p) : -8 * easedetail::Pow4(p - 1) + 1;
}
inline float EaseFormulas::QuintIn(float p) {
    return easedetail::Pow5(p);
}
inline float EaseFormulas::QuintOut(float p) {
    return easedetail::Pow5(p - 1) + 1;
}
inline float EaseFormulas::QuintInOut(float p) {
    return p < 0.5f ? 16 * easedetail::Pow5(p) : 0.5f * easedetail::Pow5(2 * p - 2) + 1;
}
// Uses the quarter wave from -HALF_PI to 0, lifted by 1, so 0.5 gives about 0.293.
inline float EaseFormulas::SineIn(float p) {
    return std::sin((p - 1) * easedetail::EASE_HALF_PI) + 1;
}
inline float EaseFormulas::SineOut(float p) {
    return std::sin(p * easedetail::EASE_HALF_PI);
}
inline float EaseFormulas::SineInOut(float p) {
    return 0.5f * (1 - std::cos(p * easedetail::EASE_PI));
}
// Needs p within -1..1; beyond that the root's argument is negative and the result is NaN.
inline float EaseFormulas::CircIn(float p) {
    return 1 - std::sqrt(1 - p * p);
}
// The root needs p within 0..2, so even a slightly negative p gives NaN.
inline float EaseFormulas::CircOut(float p) {
    return std::sqrt((2 - p) * p);
}

inline float EaseFormulas::CircInOut(float p) {
    if (p < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * (p * p)));
    // The product under the root is 0 at p = 0.5 and 1 at p = 1, taking the result from 0.5 to 1.
    return 0.5f * (std::sqrt(-((2 * p) - 3) * ((2 * p) - 1)) + 1);
}

inline float EaseFormulas::ExpoIn(float p) {
    return p == 0.0f ? p : easedetail::Exp2(10 * (p - 1));
}
// The exponential only approaches 1, reaching about 0.999 at p = 1, so the end is returned
// exactly. The comparison is exact too: a p just below 1 takes the formula.
inline float EaseFormulas::ExpoOut(float p) {
    return p == 1.0f ? p : 1 - easedetail::Exp2(-10 * p);
}

inline float EaseFormulas::ExpoInOut(float p) {
    // Both ends need the exact return, as the halves would give about 0.0005 and 0.9995 there.
    if (p == 0.0f || p == 1.0f) return p;
    if (p < 0.5f) return 0.5f * easedetail::Exp2((20 * p) - 10);
    return -0.5f * easedetail::Exp2((-20 * p) + 10) + 1;
}

// The exponential grows from 2^-10 to 1, so the swings start tiny and widen towards the end, going
// below zero on the way.
inline float EaseFormulas::ElasticIn(float p) {
    return std::sin(easedetail::ELASTIC_FREQUENCY * p) * easedetail::Exp2(10 * (p - 1));
}
inline float EaseFormulas::ElasticOut(float p) {
    return std::sin(-easedetail::ELASTIC_FREQUENCY * (p + 1)) * easedetail::Exp2(-10 * p) + 1;
}

inline float EaseFormulas::ElasticInOut(float p) {
    if (p < 0.5f)
        return 0.5f * std::sin(easedetail::ELASTIC_FREQUENCY * (2 * p)) * easedetail::Exp2(10 * ((2 * p) - 1));
    // The 2 inside the bracket is the 1 that ElasticOut adds plus 1 for the upper half. At p = 0.5
    // this gives 0.5 * (-1 + 2) = 0.5, matching the first half.
    return 0.5f *
           (std::sin(-easedetail::ELASTIC_FREQUENCY * ((2 * p - 1) + 1)) * easedetail::Exp2(-10 * (2 * p - 1)) + 2);
}

inline float EaseFormulas::BackIn(float p) {
    return easedetail::BackCurve(p);
}
// Passes the target before settling: 0.5 gives 1 + 0.375 = 1.375.
inline float EaseFormulas::BackOut(float p) {
    return 1 - easedetail::BackCurve(1 - p);
}

inline float EaseFormulas::BackInOut(float p) {
    if (p < 0.5f) return 0.5f * easedetail::BackCurve(2 * p);
    return 0.5f * (1 - easedetail::BackCurve(1 - (2 * p - 1))) + 0.5f;
}

// Runs BounceOut backwards and upside down: 0.5 gives 1 - 0.71875 = 0.28125.
inline float EaseFormulas::BounceIn(float p) {
    return 1 - BounceOut(1 - p);
}

inline float EaseFormulas::BounceOut(float p) {
    // The float divisors keep these limits fractional; in integers 4 / 11 would be 0 and this arc
    // would be passed over for p in 0..1. Neighbouring arcs both give 1 at their limit, so
    // changing a limit or a coefficient alone opens a step in the curve.
    if (p < 4 / 11.0f) return (121 * p * p) / 16.0f;
    if (p < 8 / 11.0f) return (363 / 40.0f * p * p) - (99 / 10.0f * p) + 17 / 5.0f;
    if (p < 9 / 10.0f) return (4356 / 361.0f * p * p) - (35442 / 1805.0f * p) + 16061 / 1805.0f;
    return (54 / 5.0f * p * p) - (513 / 25.0f * p) + 268 / 25.0f;
}

// Each half stretches its part of p to 0..1 and halves the height: 0.25 gives 0.5 * 0.28125 =
// 0.140625 and 0.75 gives 0.5 * 0.71875 + 0.5 = 0.859375.
inline float EaseFormulas::BounceInOut(float p) {
    if (p < 0.5f) return 0.5f * BounceIn(p * 2);
    return 0.5f * BounceOut(p * 2 - 1) + 0.5f;
}

}  // namespace curbside
