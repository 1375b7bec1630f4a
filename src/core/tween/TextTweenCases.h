#pragma once
// Typed tweens on text in the world, free functions like the transform ones:
//
//   curbside::DOFade(countText, 0.0f, 0.2f);
//
// A text mesh that is destroyed (alone or with its object) ends the tween without a write.
//
// The size of a UI label is tweened here too (its colour and alpha as a graphic's, in
// GraphicTweenCases.h); a label that is destroyed likewise ends the tween without a write.

#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseFunction.h"
#include "core/tween/UpdateMethod.h"
#include "engine/TextMesh.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

namespace curbside {

namespace TextTweenCases {

// The font size is whole points: it is interpolated as a float and truncated toward zero.
class TextMeshFontSize final : public TweenCaseFunction<engine::TextMesh, float> {
public:
    TextMeshFontSize(engine::TextMesh* tweenObject, int resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Alpha only; the colour channels are read again every step.
class TextMeshFade final : public TweenCaseFunction<engine::TextMesh, float> {
public:
    TextMeshFade(engine::TextMesh* tweenObject, float resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// All four channels.
class TextMeshColor final : public TweenCaseFunction<engine::TextMesh, glm::vec4> {
public:
    TextMeshColor(engine::TextMesh* tweenObject, const glm::vec4& resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// A label's size: whole reference units, interpolated as a float and truncated toward zero.
class TextFontSize final : public TweenCaseFunction<engine::ui::Text, float> {
public:
    TextFontSize(engine::ui::Text* tweenObject, int resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// A label's size asked for as a float. Labels draw at whole sizes, so each step writes the
// nearest one (the tween itself keeps the float values); a fractional result ends on its nearest
// whole size too.
class TMPFontSize final : public TweenCaseFunction<engine::ui::Text, float> {
public:
    TMPFontSize(engine::ui::Text* tweenObject, float resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

}  // namespace TextTweenCases

TweenCase::Ptr DOFontSize(engine::TextMesh* text, int resultValue, float time, float delay = 0,
                          bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOFade(engine::TextMesh* text, float alpha, float time, float delay = 0, bool unscaledTime = false,
                      UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOColor(engine::TextMesh* text, const glm::vec4& resultValue, float time, float delay = 0,
                       bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
// TextFontSize for an int size, TMPFontSize for a float one.
TweenCase::Ptr DOFontSize(engine::ui::Text* text, int resultValue, float time, float delay = 0,
                          bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOFontSize(engine::ui::Text* text, float resultValue, float time, float delay = 0,
                          bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

}  // namespace curbside
