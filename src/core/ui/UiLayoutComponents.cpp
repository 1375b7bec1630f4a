/*
 * Turns entries of a layout node's component list into engine components, and fills the fields of
 * text components made elsewhere. Add picks a function from a fixed table by the entry's "type";
 * that function warns about unknown fields, attaches the component, then reads its optional fields
 * through the reader. Checks and error reports go through that reader, so a bad field costs only
 * itself and not the component. Toggles and input fields look up children by path, so the object's
 * children must exist before Add runs.
 */
#include "core/ui/UiLayoutComponents.h"

#include "core/ui/UiLayoutReader.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <glm/vec4.hpp>

namespace curbside {

namespace {
using nlohmann::json;
using Path = const std::string&;
using engine::ui::TextAnchor;
// Passed as Member's fourth argument for fields an entry may leave out; the lookup of "type" in
// Add passes true instead.
constexpr bool OPTIONAL = false;
constexpr double MAX_EXTENT = UiLayoutReader::MAX_EXTENT;

// Shared by childAlignment in the layout groups and by alignment in ReadText. Choice compares
// names exactly, so "upperleft" is reported as unknown.
constexpr std::pair<const char*, TextAnchor> ANCHORS[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};
constexpr std::pair<const char*, engine::ui::GridLayoutGroup::Constraint> CONSTRAINTS[] = {
    {"Flexible", engine::ui::GridLayoutGroup::Constraint::Flexible},
    {"FixedColumnCount", engine::ui::GridLayoutGroup::Constraint::FixedColumnCount},
    {"FixedRowCount", engine::ui::GridLayoutGroup::Constraint::FixedRowCount},
};

// out is normally the component's own member, bound by reference, so an entry without the key
// leaves the component's default in place. A caller that needs a setter or a different default
// passes a local instead, as AddToggle does for isOn.
void ReadBool(UiLayoutReader& in, const json& entry, Path where, const char* key, bool& out) {
    in.Member(entry, key, where, OPTIONAL, [&](const json& v, Path p) { in.Bool(v, p, out); });
}

// The limits are doubles like those of the reader's Float, although the result is stored as a
// float.
void ReadFloat(UiLayoutReader& in, const json& entry, Path where, const char* key, float& out, double min, double max) {
    in.Member(entry, key, where, OPTIONAL, [&](const json& v, Path p) { in.Float(v, p, out, min, max); });
}

// [left, right, top, bottom]
void ReadPadding(UiLayoutReader& in, const json& entry, Path where, engine::ui::Padding& out) {
    in.Member(entry, "padding", where, OPTIONAL, [&](const json& v, Path p) {
        // The size is checked first because the loop below indexes elements 0 to 3, and indexing a
        // const json array past its end is undefined.
        if (!v.is_array() || v.size() != 4) return in.Error(p, "expected [left, right, top, bottom]");
        float values[4] = {0, 0, 0, 0};
        // The numbers gather in a local array and the first bad one ends the read. With [8, 8,
        // "x", 4] the error names element 2, and the padding keeps all four of its old values
        // rather than taking half of the new ones.
        for (std::size_t i = 0; i < 4; ++i)
            if (!in.Float(v[i], UiLayoutReader::Index(p, i), values[i], 0.0, MAX_EXTENT)) return;
        // The braces fill Padding by position, so the order of its members has to agree with left,
        // right, top, bottom.
        out = {values[0], values[1], values[2], values[3]};
    });
}

// Takes the base class, so the vertical and grid layouts read their common fields through the same
// code. Both callers must still list "padding" and "childAlignment" among their known fields, or
// those keys would be warned about.
void ReadLayoutGroup(UiLayoutReader& in, const json& entry, Path where, engine::ui::LayoutGroup& group) {
    ReadPadding(in, entry, where, group.padding);
    in.Member(entry, "childAlignment", where, OPTIONAL,
              [&](const json& v, Path p) { in.Choice(v, p, ANCHORS, group.childAlignment); });
}

void AddButton(UiLayoutReader& in, engine::GameObject& object, const json& entry, Path where) {
    // "type" is listed although Add has already used it; without it every valid entry would raise
    // an unknown field warning. The same holds for the other lists below.
    in.WarnUnknownFields(entry, where, {"type", "interactable"});
    auto* button = object.AddComponent<engine::ui::Button>();
    ReadBool(in, entry, where, "interactable", button->interactable);
}

void AddToggle(UiLayoutReader& in, engine::GameObject& object, const json& entry, Path where) {
    in.WarnUnknownFields(entry, where, {"type", "interactable", "isOn", "graphic"});
    auto* toggle = object.AddComponent<engine::ui::Toggle>();
    ReadBool(in, entry, where, "interactable", toggle->interactable);
    in.Member(entry, "graphic", where, OPTIONAL, [&](const json& v, Path p) {
        std::string path;
        if (!in.String(v, p, path)) return;
        // The search starts at this object's own transform, so the path is relative to it. The
        // reader builds a node's children before its components, which is why they can be found
        // here.
        engine::Transform* found = object.transform()->Find(path);
        // A missing child and a child without a graphic both end as null and give the same error;
        // toggle->graphic then keeps its default.
        auto* graphic = found ? found->gameObject()->GetComponent<engine::ui::Graphic>() : nullptr;
        if (graphic)
            toggle->graphic = graphic;
        else
            in.Error(p, "no child graphic at " + UiLayoutReader::Describe(v));
    });
    // Read into a local and applied below whether or not the key was present, so an entry without
    // isOn switches the toggle off whatever the component's own default is.
    bool isOn = false;
    ReadBool(in, entry, where, "isOn", isOn);
    toggle->SetIsOnWithoutNotify(isOn);
}

// Any other name is reported by Choice, and the field keeps the content type it was created with.
constexpr std::pair<const char*, engine::ui::InputField::ContentType> CONTENT_TYPES[] = {
    {"Standard", engine::ui::InputField::ContentType::Standard},
    {"IntegerNumber", engine::ui::InputField::ContentType::IntegerNumber},
};

// A child's text by its path below the object, for the fields that name one.
void ReadChildText(UiLayoutReader& in, engine::GameObject& object, const json& entry, Path where, const char* key,
                   engine::ui::Text*& out) {
    in.Member(entry, key, where, OPTIONAL, [&](const json& v, Path p) {
        std::string path;
        if (!in.String(v, p, path)) return;
        engine::Transform* found = object.transform()->Find(path);
        auto* text = found ? found->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
        // out refers to the component's pointer member and is written only on success, so a wrong
        // path leaves that pointer as it was. The pointer refers to a component that belongs to
        // the child object; nothing is copied.
        if (text)
            out = text;
        else
            in.Error(p, "no child text at " + UiLayoutReader::Describe(v));
    });
}

void AddInputField(UiLayoutReader& in, engine::GameObject& object, const json& entry, Path where) {
    in.WarnUnknownFields(entry, where,
                         {"type", "interactable", "textComponent", "placeholder", "contentType", "characterLimit"});
    auto* field = object.AddComponent<engine::ui::InputField>();
    ReadBool(in, entry, where, "interactable", field->interactable);
    ReadChildText(in, object, entry, where, "textComponent", field->textComponent);
    ReadChildText(in, object, entry, where, "placeholder", field->placeholder);
    in.Member(entry, "contentType", where, OPTIONAL,
              [&](const json& v, Path p) { in.Choice(v, p, CONTENT_TYPES, field->contentType); });
    in.Member(entry, "characterLimit", where, OPTIONAL, [&](const json& v, Path p) {
        int limit = 0;
        // The lower bound of 0 matters for the cast: -1 converted to std::size_t would become the
        // largest possible limit. The local is also needed because the reader's Int fills an int,
        // not a std::size_t.
        if (in.Int(v, p, limit, 0, 1024)) field->characterLimit = static_cast<std::size_t>(limit);
    });
}

void AddCanvas(UiLayoutReader& in, engine::GameObject& object, const json& entry, Path where) {
    in.WarnUnknownFields(entry, where, {"type", "sortingOrder", "overrideSorting"});
    auto* canvas = object.AddComponent<engine::ui::Canvas>();
    ReadBool(in, entry, where, "overrideSorting", canvas->overrideSorting);
    // The bounds are those of a signed 16-bit integer, although the value is read as an int.
    in.Member(entry, "sortingOrder", where, OPTIONAL,
              [&](const json& v, Path p) { in.Int(v, p, canvas->sortingOrder, -32768, 32767); });
}

void AddCanvasGroup(UiLayoutReader& in, engine::GameObject& object, const json& entry, Path where) {
    in.WarnUnknownFields(entry, where, {"type", "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"});
    auto* group = object.AddComponent<engine::ui::CanvasGroup>();
    ReadFloat(in, entry, where, "alpha", group->alpha, 0.0, 1.0);
    ReadBool(in, entry, where, "interactable", group->interactable);
    ReadBool(in, entry, where, "blocksRaycasts", group->blocksRaycasts);
    ReadBool(in, entry, where, "ignoreParentGroups", group->ignoreParentGroups);
}

void AddVerticalLayout(UiLayoutReader& in, engine::GameObject& object, const json& entry, Path where) {
    in.WarnUnknownFields(entry, where,
                         {"type", "padding", "childAlignment", "spacing", "childControlWidth", "childControlHeight",
                          "childForceExpandWidth", "childForceExpandHeight"});
    auto* group = object.AddComponent<engine::ui::VerticalLayoutGroup>();
    ReadLayoutGroup(in, entry, where, *group);
    // Spacing may be negative, so children can be made to overlap, whereas padding is read with a
    // lower bound of 0.
    ReadFloat(in, entry, where, "spacing", group->spacing, -MAX_EXTENT, MAX_EXTENT);
    ReadBool(in, entry, where, "childControlWidth", group->childControlWidth);
    ReadBool(in, entry, where, "childControlHeight", group->childControlHeight);
    ReadBool(in, entry, where, "childForceExpandWidth", group->childForceExpandWidth);
    ReadBool(in, entry, where, "childForceExpandHeight", group->childForceExpandHeight);
}

void AddGridLayout(UiLayoutReader& in, engine::GameObject& object, const json& entry, Path where) {
    in.WarnUnknownFields(entry, where,
                         {"type", "padding", "childAlignment", "cellSize", "spacing", "constraint", "constraintCount"});
    auto* group = object.AddComponent<engine::ui::GridLayoutGroup>();
    ReadLayoutGroup(in, entry, where, *group);
    // Each side must be at least 1. [0, 80] is refused as a whole, because Vector2 stores nothing
    // unless both numbers pass, so the cell keeps its default width and height.
    in.Member(entry, "cellSize", where, OPTIONAL,
              [&](const json& v, Path p) { in.Vector2(v, p, group->cellSize, 1.0, MAX_EXTENT); });
    in.Member(entry, "spacing", where, OPTIONAL,
              [&](const json& v, Path p) { in.Vector2(v, p, group->spacing, -MAX_EXTENT, MAX_EXTENT); });
    in.Member(entry, "constraint", where, OPTIONAL,
              [&](const json& v, Path p) { in.Choice(v, p, CONSTRAINTS, group->constraint); });
    // Read independently of "constraint": a count given with Flexible, or with no constraint at
    // all, is still checked and stored.
    in.Member(entry, "constraintCount", where, OPTIONAL,
              [&](const json& v, Path p) { in.Int(v, p, group->constraintCount, 1, 64); });
}

void AddLayoutElement(UiLayoutReader& in, engine::GameObject& object, const json& entry, Path where) {
    in.WarnUnknownFields(entry, where,
                         {"type", "ignoreLayout", "minWidth", "minHeight", "preferredWidth", "preferredHeight",
                          "flexibleWidth", "flexibleHeight"});
    auto* element = object.AddComponent<engine::ui::LayoutElement>();
    ReadBool(in, entry, where, "ignoreLayout", element->ignoreLayout);
    // The lower bound of -1 in these reads matches the value preferredHeight falls back to below,
    // so a file may write -1 out explicitly.
    ReadFloat(in, entry, where, "minWidth", element->minWidth, -1.0, MAX_EXTENT);
    ReadFloat(in, entry, where, "minHeight", element->minHeight, -1.0, MAX_EXTENT);
    ReadFloat(in, entry, where, "preferredWidth", element->preferredWidth, -1.0, MAX_EXTENT);
    ReadFloat(in, entry, where, "flexibleWidth", element->flexibleWidth, -1.0, MAX_EXTENT);
    ReadFloat(in, entry, where, "flexibleHeight", element->flexibleHeight, -1.0, MAX_EXTENT);
    // The preferred height goes through a setter, so it is read into a local first. The setter
    // runs in every case, and an absent or unusable value passes on the -1 set here.
    float preferredHeight = -1.0f;
    ReadFloat(in, entry, where, "preferredHeight", preferredHeight, -1.0, MAX_EXTENT);
    element->SetPreferredHeight(preferredHeight);
}

void AddContentSizeFitter(UiLayoutReader& in, engine::GameObject& object, const json& entry, Path where) {
    in.WarnUnknownFields(entry, where, {"type", "fitVertical", "fitHorizontal"});
    auto* fitter = object.AddComponent<engine::ui::ContentSizeFitter>();
    ReadBool(in, entry, where, "fitVertical", fitter->fitVertical);
    ReadBool(in, entry, where, "fitHorizontal", fitter->fitHorizontal);
}

// For components that have no fields of their own. It only checks the entry; the lambdas in the
// table attach the component themselves.
void AddPlain(UiLayoutReader& in, const json& entry, Path where) {
    in.WarnUnknownFields(entry, where, {"type"});
}

using AddFunction = void (*)(UiLayoutReader&, engine::GameObject&, const json&, Path);
// To support a new component, write a function with the AddFunction signature and add a row here.
// The lambdas capture nothing, which is what lets them convert to plain function pointers. Choice
// treats this table like the enumeration tables, with the function pointer as the value it yields.
constexpr std::pair<const char*, AddFunction> COMPONENTS[] = {
    {"button", AddButton},
    {"toggle", AddToggle},
    {"inputField", AddInputField},
    {"canvas", AddCanvas},
    {"graphicRaycaster",
     [](UiLayoutReader& in, engine::GameObject& o, const json& e, Path w) {
         AddPlain(in, e, w);
         o.AddComponent<engine::ui::GraphicRaycaster>();
     }},
    {"canvasGroup", AddCanvasGroup},
    {"verticalLayout", AddVerticalLayout},
    {"gridLayout", AddGridLayout},
    {"layoutElement", AddLayoutElement},
    {"contentSizeFitter", AddContentSizeFitter},
    {"rectMask",
     [](UiLayoutReader& in, engine::GameObject& o, const json& e, Path w) {
         AddPlain(in, e, w);
         o.AddComponent<engine::ui::RectMask2D>();
     }},
};
}  // namespace

// Works in two steps, first resolving the type to a function and then calling it, so nothing is
// attached to the object until the type is known.
void UiLayoutComponents::Add(UiLayoutReader& in, engine::GameObject& object, const json& entry, Path where) {
    if (!entry.is_object()) return in.Error(where, "expected a component object, found " + in.Describe(entry));
    AddFunction add = nullptr;
    // Passing true marks "type" as required, unlike the fields read elsewhere in this file. add
    // stays null when the type is absent or matches no row, and the call below is then skipped.
    in.Member(entry, "type", where, true, [&](const json& v, Path p) {
        if (!in.Choice(v, p, COMPONENTS, add)) add = nullptr;
    });
    if (add) add(in, object, entry, where);
}

// Values that need a setter are read into a local and handed over only when the check succeeds, so
// the starting values of those locals never reach the text. The outline switch, its width and
// raycastTarget are plain members and are filled directly.
void UiLayoutComponents::ReadText(UiLayoutReader& in, engine::ui::Text& text, const json& fields, Path where,
                                  const json* builtIn) {
    in.WarnUnknownFields(fields, where,
                         {"text", "fontSize", "color", "alignment", "wrap", "lineSpacing", "outline", "outlineColor",
                          "outlineWidth", "raycastTarget"});
    in.Member(fields, "text", where, OPTIONAL, [&](const json& v, Path p) {
        std::string value;
        if (!in.String(v, p, value)) return;
        // size() counts bytes, not characters: 513 copies of a two-byte UTF-8 letter make 1026 and
        // exceed the cap of 1024. A text that is too long is dropped whole rather than cut, which
        // also avoids splitting a character.
        if (value.size() > UiLayoutReader::MAX_TEXT_LENGTH) return in.Error(p, "text longer than the cap; left out");
        text.SetText(std::move(value));
    });
    in.Member(fields, "fontSize", where, OPTIONAL, [&](const json& v, Path p) {
        int size = 40;
        if (in.Int(v, p, size, 1, 400)) text.SetFontSize(size);
    });
    // ColourOr yields a colour in every case, so the setter runs whenever the key is present. A
    // bad value falls back to the built-in colour and then to the colour the text already has,
    // which makes the last case a no-op.
    in.Member(fields, "color", where, OPTIONAL,
              [&](const json& v, Path p) { text.SetColor(in.ColourOr(v, p, builtIn, "color", text.color())); });
    in.Member(fields, "alignment", where, OPTIONAL, [&](const json& v, Path p) {
        TextAnchor anchor = TextAnchor::MiddleCenter;
        if (in.Choice(v, p, ANCHORS, anchor)) text.SetAlignment(anchor);
    });
    in.Member(fields, "wrap", where, OPTIONAL, [&](const json& v, Path p) {
        // true selects Wrap and false selects Overflow; a value that is not a boolean leaves the
        // current mode alone.
        bool wrap = true;
        if (in.Bool(v, p, wrap))
            text.SetHorizontalOverflow(wrap ? engine::ui::Text::HorizontalOverflow::Wrap
                                            : engine::ui::Text::HorizontalOverflow::Overflow);
    });
    in.Member(fields, "lineSpacing", where, OPTIONAL, [&](const json& v, Path p) {
        float spacing = 1.0f;
        if (in.Float(v, p, spacing, 0.1, 10.0)) text.SetLineSpacing(spacing);
    });
    ReadBool(in, fields, where, "outline", text.outline);
    // Uses the same fallback order as "color", ending at the outline colour already set.
    in.Member(fields, "outlineColor", where, OPTIONAL, [&](const json& v, Path p) {
        text.outlineColor = in.ColourOr(v, p, builtIn, "outlineColor", text.outlineColor);
    });
    ReadFloat(in, fields, where, "outlineWidth", text.outlineWidth, 0.0, 0.4);
    ReadBool(in, fields, where, "raycastTarget", text.raycastTarget);
}

}  // namespace curbside
