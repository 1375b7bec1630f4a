#pragma once
// Builds one UI tree from a parsed layout document, checking every field as it goes. A field
// that cannot be used is reported (file and field path) and the element keeps a plain default:
// an unknown sprite draws a flat fill, a bad number keeps the kit's default, an unknown field or
// component is ignored. A bad colour (or a graphic that is not an object) takes the value of the
// same node in the game's built-in copy of the layout when one is given (nodes are matched by
// name, level by level); a node the copy does not have is drawn transparent instead, never as
// an opaque white that would hide the board or the text on it. Sizes are capped: a hostile file
// cannot nest, multiply or lengthen its way into a stack overflow or a huge tree.

#include "engine/JsonFieldReader.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace curbside {

class UiLayoutReader final : public engine::JsonFieldReader {
public:
    static constexpr int MAX_DEPTH = 16;
    static constexpr int MAX_NODES = 1024;
    static constexpr std::size_t MAX_CHILDREN = 256;
    static constexpr std::size_t MAX_COMPONENTS = 16;
    static constexpr std::size_t MAX_NAME_LENGTH = 64;
    static constexpr std::size_t MAX_TEXT_LENGTH = 1024;
    static constexpr double MAX_EXTENT = 100000.0;  // reference units, for positions and sizes

    explicit UiLayoutReader(std::string file) : engine::JsonFieldReader(std::move(file)) {}

    // The root object (under parent), or null when the document is not a node at all. builtIn
    // is the built-in copy of the same layout, for the values the document gets wrong.
    engine::GameObject* BuildRoot(const nlohmann::json& document, engine::Transform* parent,
                                  const nlohmann::json* builtIn = nullptr);

    // Checked values, reported at where on failure (out untouched).
    bool Vector2(const nlohmann::json& value, const std::string& where, glm::vec2& out, double min, double max);
    bool Colour(const nlohmann::json& value, const std::string& where, glm::vec4& out);
    // "#RRGGBB" or "#RRGGBBAA", sRGB hex as written in the palette.
    static bool ParseColour(std::string_view text, glm::vec4& out);
    // The colour value reads as; when it cannot be used (reported), builtInFields[field] when
    // that is one, else neutral.
    glm::vec4 ColourOr(const nlohmann::json& value, const std::string& where, const nlohmann::json* builtInFields,
                       std::string_view field, const glm::vec4& neutral);
    // The member of a built-in node (or null when there is none).
    static const nlohmann::json* BuiltInMember(const nlohmann::json* builtInNode, std::string_view key);
    static const nlohmann::json* BuiltInChild(const nlohmann::json* builtInNode, const nlohmann::json& child);
    // One of a fixed table of names (an enumeration's values as the kit spells them).
    template <typename Enum, std::size_t N>
    bool Choice(const nlohmann::json& value, const std::string& where, const std::pair<const char*, Enum> (&table)[N],
                Enum& out) {
        if (value.is_string()) {
            const std::string& name = value.get_ref<const std::string&>();
            for (const auto& [text, choice] : table)
                if (name == text) return out = choice, true;
        }
        Error(where, "unknown value " + Describe(value));
        return false;
    }

private:
    engine::GameObject* BuildNode(const nlohmann::json& node, const std::string& where, engine::Transform* parent,
                                  int depth, const nlohmann::json* builtIn);
    std::string ReadName(const nlohmann::json& node, const std::string& where);
    void ReadRect(engine::GameObject& object, const nlohmann::json& node, const std::string& where);
    void ReadImage(engine::GameObject& object, const nlohmann::json& image, const std::string& where,
                   const nlohmann::json* builtIn);
    void ReadImageFields(engine::ui::Image* graphic, const nlohmann::json& image, const std::string& where,
                         const nlohmann::json* builtIn);
    void ReadText(engine::GameObject& object, const nlohmann::json& text, const std::string& where,
                  const nlohmann::json* builtIn);
    void ReadChildren(engine::GameObject& object, const nlohmann::json& node, const std::string& where, int depth,
                      const nlohmann::json* builtIn);
    void ReadComponents(engine::GameObject& object, const nlohmann::json& node, const std::string& where);

    int nodes = 0;
};

}  // namespace curbside
