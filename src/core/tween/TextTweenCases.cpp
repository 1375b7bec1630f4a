/*
 * Animates the font size, alpha and colour of text in the world, and the font size of UI labels.
 * Each DO function builds its case with MakeTween, then passes it to StartTypedTween with the
 * timing arguments and returns the result. The case's constructor reads the start value from the
 * text, before the delay is handed on. From then on Invoke writes the current blend to the text,
 * and DefaultComplete writes the result value without going through Lerp.
 */
#include "core/tween/TextTweenCases.h"

#include "core/tween/TweenHandle.h"

#include <algorithm>
#include <cmath>

namespace curbside {

namespace TextTweenCases {

namespace {

// Toward zero; an overshooting easing near the ends of int's range saturates instead of
// leaving it.
int Truncated(float value) {
    // Floats just below 2^31 are 128 apart, hence 2147483648 - 128. INT_MAX itself would round up
    // to 2^31 as a float, and casting that to int is undefined.
    constexpr float LIMIT = 2147483520.0f;  // the largest float below 2^31
    // NaN has to go first: std::clamp lets it through, because its comparisons are false, and the
    // cast would be undefined.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -LIMIT, LIMIT));
}

// To the nearest whole size, halves away from zero; saturating like Truncated.
int Rounded(float value) {
    // Rounding before the cast leaves it no fraction to drop: 23.5 gives 24, -2.5 gives -3.
    return Truncated(std::round(value));
}

}  // namespace

TextMeshFontSize::TextMeshFontSize(engine::TextMesh* text, int result)
    : TweenCaseFunction(text, static_cast<float>(result)) {
    // A null text is accepted here and simply not read.
    if (text) startValue = static_cast<float>(text->fontSize);
}
void TextMeshFontSize::Invoke(float) {
    // Between 20 and 30 a blend of 24.9 writes 24, so 30 appears only once the blend reaches it.
    tweenObject->fontSize = Truncated(Lerp());
}
void TextMeshFontSize::DefaultComplete() {
    tweenObject->fontSize = Truncated(resultValue);
}

TextMeshFade::TextMeshFade(engine::TextMesh* text, float alpha) : TweenCaseFunction(text, alpha) {
    if (text) startValue = text->color.a;
}
void TextMeshFade::Invoke(float) {
    // Not clamped here, so an easing that overshoots can write an alpha outside 0..1.
    tweenObject->color.a = Lerp();
}
void TextMeshFade::DefaultComplete() {
    tweenObject->color.a = resultValue;
}

TextMeshColor::TextMeshColor(engine::TextMesh* text, const glm::vec4& result) : TweenCaseFunction(text, result) {
    if (text) startValue = text->color;
}
void TextMeshColor::Invoke(float) {
    tweenObject->color = Lerp();
}
void TextMeshColor::DefaultComplete() {
    tweenObject->color = resultValue;
}

TextFontSize::TextFontSize(engine::ui::Text* text, int result) : TweenCaseFunction(text, static_cast<float>(result)) {
    if (text) startValue = static_cast<float>(text->fontSize());
}
void TextFontSize::Invoke(float) {
    tweenObject->SetFontSize(Truncated(Lerp()));
}
void TextFontSize::DefaultComplete() {
    tweenObject->SetFontSize(Truncated(resultValue));
}

TMPFontSize::TMPFontSize(engine::ui::Text* text, float result) : TweenCaseFunction(text, result) {
    if (text) startValue = static_cast<float>(text->fontSize());
}
void TMPFontSize::Invoke(float) {
    // From 10 to 11 the label changes at the halfway value 10.5; truncating would hold 10 until
    // the very end.
    tweenObject->SetFontSize(Rounded(Lerp()));
}
void TMPFontSize::DefaultComplete() {
    tweenObject->SetFontSize(Rounded(resultValue));
}

}  // namespace TextTweenCases

TweenCase::Ptr DOFontSize(engine::TextMesh* text, int resultValue, float time, float delay, bool unscaledTime,
                          UpdateMethod tweenType) {
    auto tween = MakeTween<TextTweenCases::TextMeshFontSize>(text, resultValue);
    // The move gives the tween away, so the local must not be used after this call.
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOFade(engine::TextMesh* text, float alpha, float time, float delay, bool unscaledTime,
                      UpdateMethod tweenType) {
    auto tween = MakeTween<TextTweenCases::TextMeshFade>(text, alpha);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOColor(engine::TextMesh* text, const glm::vec4& resultValue, float time, float delay, bool unscaledTime,
                       UpdateMethod tweenType) {
    auto tween = MakeTween<TextTweenCases::TextMeshColor>(text, resultValue);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOFontSize(engine::ui::Text* text, int resultValue, float time, float delay, bool unscaledTime,
                          UpdateMethod tweenType) {
    auto tween = MakeTween<TextTweenCases::TextFontSize>(text, resultValue);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

// The type of the size picks the overload: 24 truncates on its way, 24.0f rounds. A double
// converts equally well to both, so passing 24.0 is ambiguous and does not compile.
TweenCase::Ptr DOFontSize(engine::ui::Text* text, float resultValue, float time, float delay, bool unscaledTime,
                          UpdateMethod tweenType) {
    auto tween = MakeTween<TextTweenCases::TMPFontSize>(text, resultValue);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

}  // namespace curbside
