#pragma once
// Text in the world (a spawner's count). Every live text mesh is in one list, in creation
// order, which the drawing walks; it leaves the list when it is destroyed.

#include "engine/Component.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {

class TextMesh : public Component {
public:
    enum class Anchor { MiddleCenter, UpperCenter, LowerCenter };

    TextMesh();
    ~TextMesh() override;

    std::string text;
    glm::vec4 color{1.0f};
    float characterSize = 0.5f;  // world height of a line
    int fontSize = 0;            // points (0: the font's own); the drawing sizes lines by characterSize alone
    Anchor anchor = Anchor::MiddleCenter;
    bool billboard = true;  // turn to face the camera

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value) { enabledFlag = value; }
    bool isVisible() const;  // enabled, on an object active in the hierarchy

    static const std::vector<TextMesh*>& All();
    static void ResetStatics();

private:
    bool enabledFlag = true;
};

}  // namespace engine
