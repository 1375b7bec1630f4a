#pragma once
// The components a layout node may carry, each read with its checked fields: "button",
// "toggle", "canvas", "graphicRaycaster", "canvasGroup", "verticalLayout", "gridLayout",
// "layoutElement", "contentSizeFitter", "rectMask". The type comes from this fixed table only;
// an unknown one is reported and skipped.

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace curbside {

class UiLayoutReader;

class UiLayoutComponents {
public:
    static void Add(UiLayoutReader& in, engine::GameObject& object, const nlohmann::json& entry,
                    const std::string& where);
    // builtIn: the same text's fields in the built-in layout, for a colour the file gets wrong.
    static void ReadText(UiLayoutReader& in, engine::ui::Text& text, const nlohmann::json& fields,
                         const std::string& where, const nlohmann::json* builtIn = nullptr);
};

}  // namespace curbside
