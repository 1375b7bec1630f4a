#pragma once
// Typed tweens on a renderer's per-renderer overrides (its property block), free functions
// like the transform ones:
//
//   curbside::DOPropertyBlockFloat(renderer, "_OutlineWidth", 3.5f, 0.2f);
//
// Every step reads the renderer's block, sets the one value and writes the block back, so other
// values in the block, and changes made to them meanwhile, are kept. The tween starts from the
// value the renderer shows now: the block's, else its material's, else zero. The block it reads
// into is its own, so no caller's block has to outlive it. A renderer that is destroyed (alone
// or with its object) ends the tween without a write.

#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseFunction.h"
#include "core/tween/UpdateMethod.h"
#include "engine/MaterialPropertyBlock.h"
#include "engine/Renderer.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace curbside {

namespace RendererTweenCases {

// TValue is float or glm::vec4; the value lives under propertyID.
template <typename TValue>
class PropertyBlockValue final : public TweenCaseFunction<engine::Renderer, TValue> {
public:
    PropertyBlockValue(engine::Renderer* tweenObject, std::string_view propertyID, const TValue& resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    void Write(const TValue& value);

    std::string propertyID;
    engine::MaterialPropertyBlock block;
};

using PropertyBlockColor = PropertyBlockValue<glm::vec4>;
using PropertyBlockFloat = PropertyBlockValue<float>;

}  // namespace RendererTweenCases

TweenCase::Ptr DOPropertyBlockColor(engine::Renderer* renderer, std::string_view colorID, const glm::vec4& resultValue,
                                    float time, float delay = 0, bool unscaledTime = false,
                                    UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOPropertyBlockFloat(engine::Renderer* renderer, std::string_view floatID, float resultValue, float time,
                                    float delay = 0, bool unscaledTime = false,
                                    UpdateMethod tweenType = UpdateMethod::Update);

}  // namespace curbside
