/*
 * Gives the plain formulas a common virtual interface, so code that holds an Ease::IEasingFunction
 * pointer can evaluate a curve without knowing which one it is. One class template covers the
 * whole set, and the aliases just bind a formula to a name. The objects hold no data, so a single
 * instance can serve many tweens at once. ElastinInOutEasingFunction follows the spelling of its
 * Ease::Type entry and binds EaseFormulas::ElasticInOut.
 */
#pragma once
// One easing function object per Ease::Type, each calling its formula.

#include "core/tween/Ease.h"
#include "core/tween/EaseFormulas.h"

namespace curbside {

// The formula is a template argument rather than a stored pointer, so its address is known at
// compile time and its body can be inlined into Interpolate. Each formula makes a distinct type; a
// new curve needs a static float(float) function and an alias.
template <float (*Formula)(float)>
class FormulaEasingFunction final : public Ease::IEasingFunction {
public:
    // Passes p on unchanged and returns the result unclamped, so callers must accept values
    // outside 0..1: BackInEasingFunction gives -0.375 at 0.5.
    float Interpolate(float p) const override { return Formula(p); }
};

using LinearEasingFunction = FormulaEasingFunction<&EaseFormulas::Linear>;
using QuadInEasingFunction = FormulaEasingFunction<&EaseFormulas::QuadIn>;
using QuadOutEasingFunction = FormulaEasingFunction<&EaseFormulas::QuadOut>;
using QuadOutInEasingFunction = FormulaEasingFunction<&EaseFormulas::QuadOutIn>;
using CubicInEasingFunction = FormulaEasingFunction<&EaseFormulas::CubicIn>;
using CubicOutEasingFunction = FormulaEasingFunction<&EaseFormulas::CubicOut>;
using CubicInOutEasingFunction = FormulaEasingFunction<&EaseFormulas::CubicInOut>;
using QuartInEasingFunction = FormulaEasingFunction<&EaseFormulas::QuartIn>;
using QuartOutEasingFunction = FormulaEasingFunction<&EaseFormulas::QuartOut>;
using QuartInOutEasingFunction = FormulaEasingFunction<&EaseFormulas::QuartInOut>;
using QuintInEasingFunction = FormulaEasingFunction<&EaseFormulas::QuintIn>;
using QuintOutEasingFunction = FormulaEasingFunction<&EaseFormulas::QuintOut>;
using QuintInOutEasingFunction = FormulaEasingFunction<&EaseFormulas::QuintInOut>;
using SineInEasingFunction = FormulaEasingFunction<&EaseFormulas::SineIn>;
using SineOutEasingFunction = FormulaEasingFunction<&EaseFormulas::SineOut>;
using SineInOutEasingFunction = FormulaEasingFunction<&EaseFormulas::SineInOut>;
using CircInEasingFunction = FormulaEasingFunction<&EaseFormulas::CircIn>;
using CircOutEasingFunction = FormulaEasingFunction<&EaseFormulas::CircOut>;
using CircInOutEasingFunction = FormulaEasingFunction<&EaseFormulas::CircInOut>;
using ExpoInEasingFunction = FormulaEasingFunction<&EaseFormulas::ExpoIn>;
using ExpoOutEasingFunction = FormulaEasingFunction<&EaseFormulas::ExpoOut>;
using ExpoInOutEasingFunction = FormulaEasingFunction<&EaseFormulas::ExpoInOut>;
using ElasticInEasingFunction = FormulaEasingFunction<&EaseFormulas::ElasticIn>;
using ElasticOutEasingFunction = FormulaEasingFunction<&EaseFormulas::ElasticOut>;
using ElastinInOutEasingFunction = FormulaEasingFunction<&EaseFormulas::ElasticInOut>;
using BackInEasingFunction = FormulaEasingFunction<&EaseFormulas::BackIn>;
using BackOutEasingFunction = FormulaEasingFunction<&EaseFormulas::BackOut>;
using BackInOutEasingFunction = FormulaEasingFunction<&EaseFormulas::BackInOut>;
using BounceInEasingFunction = FormulaEasingFunction<&EaseFormulas::BounceIn>;
using BounceOutEasingFunction = FormulaEasingFunction<&EaseFormulas::BounceOut>;
using BounceInOutEasingFunction = FormulaEasingFunction<&EaseFormulas::BounceInOut>;

}  // namespace curbside
