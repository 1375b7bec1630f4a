#pragma once
// One tab of the skin store (authored): its caption, the kind of skin it sells, how its selected
// skin is previewed and the colours of its page.

#include "economy/PreviewType.h"
#include "economy/SkinTab.h"
#include "engine/Prefab.h"

#include <glm/vec4.hpp>

#include <functional>
#include <string>

namespace curbside {

struct TabData {
    using SimpleTabDelegate = std::function<void(TabData*)>;

    std::string uniqueId;
    std::string name;
    bool isActive = true;
    SkinTab type = SkinTab::World;
    PreviewType previewType = PreviewType::Preview_3D;
    engine::Prefab previewPrefab;  // the preview scene, for Preview_3D
    std::string backgroundImage;   // a sprite of the UI atlas; empty for a flat colour
    glm::vec4 backgroundColor{1.0f};
    glm::vec4 panelColor{1.0f};
    glm::vec4 tabActiveColor{1.0f};
    glm::vec4 tabDisabledColor{1.0f};
    glm::vec4 productBackgroundColor{1.0f};
};

}  // namespace curbside
