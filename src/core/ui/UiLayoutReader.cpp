/*
 * Walks a layout document from the root down and creates one game object per node. BuildRoot
 * starts the walk, and BuildNode and ReadChildren then call each other, passing the depth down
 * while the node count stays in the reader. A pointer to the matching node of the built-in layout
 * travels alongside and is null wherever there is no match. Faults in fields are reported and the
 * walk goes on, so only a root that is not an object gives null. The count is never set back, so a
 * second build with the same reader shares the first one's limit.
 */
#include "core/ui/UiLayoutReader.h"

#include "core/ui/UiLayoutComponents.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"

#include <fmt/format.h>

namespace curbside {

namespace {
using nlohmann::json;
using Path = const std::string&;
constexpr bool OPTIONAL = false;

constexpr std::pair<const char*, engine::ui::Image::Type> IMAGE_TYPES[] = {
    {"Simple", engine::ui::Image::Type::Simple},
    {"Sliced", engine::ui::Image::Type::Sliced},
    {"Filled", engine::ui::Image::Type::Filled},
};
constexpr std::pair<const char*, engine::ui::Image::FillMethod> FILL_METHODS[] = {
    {"Horizontal", engine::ui::Image::FillMethod::Horizontal},
    {"Vertical", engine::ui::Image::FillMethod::Vertical},
    {"Radial360", engine::ui::Image::FillMethod::Radial360},
};

// What a graphic whose colour cannot be used, and that the built-in layout does not know, is
// drawn with: nothing, rather than a white that could cover the board or the text on it.
constexpr glm::vec4 TRANSPARENT{0.0f};

// Returns 0 to 15, or -1 for a character that is not a hex digit; 'F' gives 'F' - 'A' + 10 = 15.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool UiLayoutReader::ParseColour(std::string_view text, glm::vec4& out) {
    // The length is tested before text[0] is read, so an empty string is refused without touching
    // it.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    glm::vec4 colour(1.0f);
    // Each pass reads one pair of digits. "#FF8000" gives 255, 128 and 0, stored as 1.0, about
    // 0.502 and 0.0; the pass for c = 3 would start at index 7, the string's length, so the loop
    // ends and alpha keeps its initial 1. With nine characters that fourth pass runs and sets
    // alpha.
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        int high = HexDigit(text[c * 2 + 1]), low = HexDigit(text[c * 2 + 2]);
        if (high < 0 || low < 0) return false;
        colour[static_cast<int>(c)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Written only after all digits have passed, so a failure halfway leaves the caller's colour
    // unchanged.
    out = colour;
    return true;
}

bool UiLayoutReader::Colour(const json& value, Path where, glm::vec4& out) {
    // The is_string test must come first, since get_ref throws when the value has another type.
    if (value.is_string() && ParseColour(value.get_ref<const std::string&>(), out)) return true;
    Error(where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + Describe(value));
    return false;
}

// Null goes in and null comes out, so callers can follow the built-in tree without testing each
// level. The result points into the built-in document, which must therefore outlive the build.
const json* UiLayoutReader::BuiltInMember(const json* builtInNode, std::string_view key) {
    if (!builtInNode || !builtInNode->is_object()) return nullptr;
    auto found = builtInNode->find(key);
    return found == builtInNode->end() ? nullptr : &*found;
}

glm::vec4 UiLayoutReader::ColourOr(const json& value, Path where, const json* builtInFields, std::string_view field,
                                   const glm::vec4& neutral) {
    glm::vec4 colour(1.0f);
    if (value.is_string() && ParseColour(value.get_ref<const std::string&>(), colour)) return colour;
    const std::string reason = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + Describe(value);
    const json* builtIn = BuiltInMember(builtInFields, field);
    // The built-in value gets the same check as the file's own. If it is missing or malformed too,
    // the caller's neutral colour is returned, and the message says so.
    if (builtIn && builtIn->is_string() && ParseColour(builtIn->get_ref<const std::string&>(), colour)) {
        Error(where, reason + "; the built-in " + builtIn->get<std::string>() + " is used");
        return colour;
    }
    Error(where, reason + "; the element's own default is used");
    return neutral;
}

bool UiLayoutReader::Vector2(const json& value, Path where, glm::vec2& out, double min, double max) {
    if (!value.is_array() || value.size() != 2) {
        Error(where, "expected [x, y], found " + Describe(value));
        return false;
    }
    glm::vec2 v(0.0f);
    // The two checks short-circuit: when x is bad, y is neither checked nor reported. The local v
    // keeps a good x from reaching out on its own.
    if (!Float(value[0], Index(where, 0), v.x, min, max) || !Float(value[1], Index(where, 1), v.y, min, max))
        return false;
    out = v;
    return true;
}

engine::GameObject* UiLayoutReader::BuildRoot(const json& document, engine::Transform* parent, const json* builtIn) {
    if (!document.is_object()) {
        Error("", "expected a node object, found " + Describe(document));
        return nullptr;
    }
    // The two roots are paired without comparing names; only children are matched by name. A
    // built-in that is not an object is dropped here, and the whole build then runs without one.
    return BuildNode(document, "", parent, 0, builtIn && builtIn->is_object() ? builtIn : nullptr);
}

std::string UiLayoutReader::ReadName(const json& node, Path where) {
    std::string name = "Node";
    Member(node, "name", where, OPTIONAL, [&](const json& v, Path p) {
        std::string read;
        if (!String(v, p, read)) return;
        // Components refer to children by path, so a '/' inside a name could not be told from a
        // separator. A refused name leaves the node called "Node"; the node itself is still built.
        if (read.empty() || read.size() > MAX_NAME_LENGTH || read.find('/') != std::string::npos) {
            Error(p, fmt::format("a name is 1 to {0} characters without '/'", MAX_NAME_LENGTH));
            return;
        }
        name = std::move(read);
    });
    return name;
}

engine::GameObject* UiLayoutReader::BuildNode(const json& node, Path where, engine::Transform* parent, int depth,
                                              const json* builtIn) {
    // Counted on entry, before the children are read, so the limit test in ReadChildren already
    // includes this node and its ancestors.
    ++nodes;
    WarnUnknownFields(node, where,
                      {"name", "active", "anchorMin", "anchorMax", "pivot", "position", "size", "scale", "image",
                       "text", "components", "children"});
    engine::GameObject* object = engine::GameObject::Create(ReadName(node, where), parent);
    ReadRect(*object, node, where);
    // The presence of the key decides, not its value: a node with an unusable "image" still gets
    // an image component, and its "text" is left out. The contains tests also guard node["image"]
    // and node["text"], as a const json object must not be indexed with a missing key.
    const bool hasImage = node.contains("image");
    if (hasImage) ReadImage(*object, node["image"], Join(where, "image"), BuiltInMember(builtIn, "image"));
    if (node.contains("text")) {
        if (hasImage)
            Error(Join(where, "text"), "a node draws one graphic: an image or a text; the text is left out");
        else
            ReadText(*object, node["text"], Join(where, "text"), BuiltInMember(builtIn, "text"));
    }
    // Children come before components because toggles and input fields search for their child
    // graphics and texts while being added. Swapping the two calls would make those lookups fail.
    ReadChildren(*object, node, where, depth, builtIn);
    ReadComponents(*object, node, where);
    // Applied last, once the subtree and components are in place. Only false has an effect; true,
    // an absent key or a bad value leaves the object as created.
    Member(node, "active", where, OPTIONAL, [&](const json& v, Path p) {
        bool active = true;
        if (Bool(v, p, active) && !active) object->SetActive(false);
    });
    return object;
}

void UiLayoutReader::ReadRect(engine::GameObject& object, const json& node, Path where) {
    auto* rect = object.AddComponent<engine::ui::RectTransform>();
    // One local serves all the reads below. That works because each setter runs only after Vector2
    // has succeeded and overwritten both parts.
    glm::vec2 v(0.0f);
    Member(node, "anchorMin", where, OPTIONAL, [&](const json& j, Path p) {
        if (Vector2(j, p, v, -10.0, 10.0)) rect->SetAnchorMin(v);
    });
    Member(node, "anchorMax", where, OPTIONAL, [&](const json& j, Path p) {
        if (Vector2(j, p, v, -10.0, 10.0)) rect->SetAnchorMax(v);
    });
    Member(node, "pivot", where, OPTIONAL, [&](const json& j, Path p) {
        if (Vector2(j, p, v, -10.0, 10.0)) rect->SetPivot(v);
    });
    Member(node, "position", where, OPTIONAL, [&](const json& j, Path p) {
        if (Vector2(j, p, v, -MAX_EXTENT, MAX_EXTENT)) rect->SetAnchoredPosition(v);
    });
    Member(node, "size", where, OPTIONAL, [&](const json& j, Path p) {
        if (Vector2(j, p, v, -MAX_EXTENT, MAX_EXTENT)) rect->SetSizeDelta(v);
    });
    // One number scales x and y alike while z stays 1, so 0.5 becomes (0.5, 0.5, 1).
    Member(node, "scale", where, OPTIONAL, [&](const json& j, Path p) {
        float scale = 1.0f;
        if (Float(j, p, scale, 0.0, 100.0)) object.transform()->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    });
}

void UiLayoutReader::ReadImage(engine::GameObject& object, const json& image, Path where, const json* builtIn) {
    // Added before the value is checked, so the node has an image component on all three paths
    // below.
    auto* graphic = object.AddComponent<engine::ui::Image>();
    if (image.is_object()) return ReadImageFields(graphic, image, where, builtIn);
    if (builtIn && builtIn->is_object()) {
        Error(where, "expected an object, found " + Describe(image) + "; the built-in image is used");
        // The fields now come from the built-in itself, so null is passed as its fallback and a
        // bad colour there ends as transparent. The suffix on the path shows that such errors lie
        // in the built-in copy.
        return ReadImageFields(graphic, *builtIn, where + " (built-in)", nullptr);
    }
    Error(where, "expected an object, found " + Describe(image) + "; drawn transparent");
    graphic->SetColor(TRANSPARENT);
}

void UiLayoutReader::ReadImageFields(engine::ui::Image* graphic, const json& image, Path where, const json* builtIn) {
    WarnUnknownFields(image, where,
                      {"sprite", "color", "type", "preserveAspect", "raycastTarget", "pixelsPerUnitMultiplier",
                       "fillMethod", "fillOrigin", "fillClockwise", "fillAmount"});
    Member(image, "sprite", where, OPTIONAL, [&](const json& v, Path p) {
        std::string name;
        if (!String(v, p, name)) return;
        // The name is looked up first so that an unknown one never reaches SetSprite.
        if (engine::ui::UiSprites::Find(name))
            graphic->SetSprite(name);
        else
            Error(p, "no sprite named " + Describe(v) + "; drawn as a flat fill");
    });
    // This concerns a colour that is present but unusable. When the key is absent the callback has
    // nothing to read, and the image keeps its own default colour rather than turning transparent.
    Member(image, "color", where, OPTIONAL,
           [&](const json& v, Path p) { graphic->SetColor(ColourOr(v, p, builtIn, "color", TRANSPARENT)); });
    Member(image, "type", where, OPTIONAL, [&](const json& v, Path p) { Choice(v, p, IMAGE_TYPES, graphic->type); });
    Member(image, "fillMethod", where, OPTIONAL,
           [&](const json& v, Path p) { Choice(v, p, FILL_METHODS, graphic->fillMethod); });
    // The range 0 to 3 is the same for every fill method; the value is not checked against the
    // method chosen above.
    Member(image, "fillOrigin", where, OPTIONAL, [&](const json& v, Path p) { Int(v, p, graphic->fillOrigin, 0, 3); });
    Member(image, "fillClockwise", where, OPTIONAL, [&](const json& v, Path p) { Bool(v, p, graphic->fillClockwise); });
    Member(image, "fillAmount", where, OPTIONAL, [&](const json& v, Path p) {
        float amount = 1.0f;
        if (Float(v, p, amount, 0.0, 1.0)) graphic->SetFillAmount(amount);
    });
    Member(image, "preserveAspect", where, OPTIONAL,
           [&](const json& v, Path p) { Bool(v, p, graphic->preserveAspect); });
    Member(image, "raycastTarget", where, OPTIONAL, [&](const json& v, Path p) { Bool(v, p, graphic->raycastTarget); });
    Member(image, "pixelsPerUnitMultiplier", where, OPTIONAL,
           [&](const json& v, Path p) { Float(v, p, graphic->pixelsPerUnitMultiplier, 0.01, 100.0); });
}

void UiLayoutReader::ReadText(engine::GameObject& object, const json& text, Path where, const json* builtIn) {
    auto* label = object.AddComponent<engine::ui::Text>();
    if (text.is_object()) return UiLayoutComponents::ReadText(*this, *label, text, where, builtIn);
    if (builtIn && builtIn->is_object()) {
        Error(where, "expected an object, found " + Describe(text) + "; the built-in text is used");
        return UiLayoutComponents::ReadText(*this, *label, *builtIn, where + " (built-in)", nullptr);
    }
    // With no built-in text to use, the new label simply keeps its defaults; unlike an image, it
    // is not given a transparent colour.
    Error(where, "expected an object, found " + Describe(text));
}

// The built-in node that stands for child: the first of the built-in's children with its name.
const json* UiLayoutReader::BuiltInChild(const json* builtIn, const json& child) {
    const json* children = BuiltInMember(builtIn, "children");
    auto name = child.find("name");
    // Null here also means that the child's whole subtree is built without built-in values, since
    // the search continues from this result. The raw "name" field is compared, not the one
    // ReadName settles on.
    if (!children || !children->is_array() || name == child.end() || !name->is_string()) return nullptr;
    for (const json& candidate : *children) {
        const json* candidateName = BuiltInMember(&candidate, "name");
        // When several built-in siblings share a name the first one wins, so two children called
        // "Slot" both take their fallbacks from the first "Slot".
        if (candidateName && *candidateName == *name) return &candidate;
    }
    return nullptr;
}

void UiLayoutReader::ReadChildren(engine::GameObject& object, const json& node, Path where, int depth,
                                  const json* builtIn) {
    const json* children = Array(node, "children", where, OPTIONAL, MAX_CHILDREN);
    if (!children) return;
    // The root has depth 0, so with a limit of 16 the deepest nodes have depth 15; there 15 + 1 >=
    // 16 holds and their children are left out. This bounds the recursion between BuildNode and
    // ReadChildren.
    if (depth + 1 >= MAX_DEPTH) {
        Error(Join(where, "children"), fmt::format("nested deeper than {0} levels; left out", MAX_DEPTH));
        return;
    }
    for (std::size_t i = 0; i < children->size(); ++i) {
        std::string path = Index(Join(where, "children"), i);
        // Tested before each child because the previous child may have used up the limit with its
        // own descendants. After the return, each level above meets the same test at its next
        // child, so the walk winds down without creating more nodes.
        if (nodes >= MAX_NODES) {
            Error(path, fmt::format("more than {0} nodes in the file; the rest is left out", MAX_NODES));
            return;
        }
        const json& child = (*children)[i];
        if (!child.is_object()) {
            Error(path, "expected a node object, found " + Describe(child));
            // Only this child is skipped and its siblings are still built. The index in the path
            // is the position in the file, so later paths stay correct.
            continue;
        }
        BuildNode(child, path, object.transform(), depth + 1, BuiltInChild(builtIn, child));
    }
}

void UiLayoutReader::ReadComponents(engine::GameObject& object, const json& node, Path where) {
    const json* components = Array(node, "components", where, OPTIONAL, MAX_COMPONENTS);
    if (!components) return;
    // Entries are added in file order. Add reports a bad entry and returns, so the ones after it
    // are still read.
    for (std::size_t i = 0; i < components->size(); ++i)
        UiLayoutComponents::Add(*this, object, (*components)[i], Index(Join(where, "components"), i));
}

}  // namespace curbside
