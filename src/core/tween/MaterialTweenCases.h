#pragma once
// Typed tweens on a material's named values, free functions like the transform ones:
//
//   curbside::DOColor(material, "_Color", glm::vec4(1, 0, 0, 1), 0.3f);
//   curbside::DoFloat(material, "_OutlineWidth", 3.5f, 0.2f);
//
// A material is shared by its renderers rather than owned by a scene object, so these tweens
// hold it weakly: once the last owner lets it go the tween ends on its next step without
// writing or calling its listeners (as a null material does at once). They have no parent
// object. A value the material does not have yet starts from zero.

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "engine/Material.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace curbside {

namespace MaterialTweenCases {

// TValue is float or glm::vec4; the value lives under propertyID.
template <typename TValue>
class MaterialValue final : public TweenCase {
public:
    MaterialValue(const engine::MaterialPtr& material, std::string_view propertyID, const TValue& resultValue);
    bool Validate() override { return !material.expired(); }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
    const TValue& StartValue() const { return startValue; }
    const TValue& ResultValue() const { return resultValue; }

private:
    void Write(const TValue& value) const;

    std::weak_ptr<engine::Material> material;
    std::string propertyID;
    TValue startValue{};
    TValue resultValue;
};

using MaterialColor = MaterialValue<glm::vec4>;
using MaterialFloat = MaterialValue<float>;

}  // namespace MaterialTweenCases

TweenCase::Ptr DOColor(const engine::MaterialPtr& material, std::string_view colorID, const glm::vec4& resultValue,
                       float time, float delay = 0, bool unscaledTime = false,
                       UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DoFloat(const engine::MaterialPtr& material, std::string_view floatID, float resultValue, float time,
                       float delay = 0, bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

}  // namespace curbside
