#pragma once
// UI trees described as data: content/ui/<name>.json holds one node (name, anchors, pivot,
// position, size, scale, an image or a text, components, children), so that a change of layout
// needs no rebuild. Reading is checked field by field: whatever cannot be used is logged with
// the file and the field and falls back to a plain default (a colour to the game's built-in
// copy of the layout), and the rest is built. A file that cannot be read at all, or that would
// leave one of the buttons its page cannot do without unpressable, is set aside (logged) and the
// built-in copy is built in its place: whatever the content folder holds, a page can be used.
//
//   static constexpr UiLayout::MainButton BUTTONS[] = {{"Main/Gear"}};
//   engine::GameObject* panel = UiLayout::Build("settings.json", canvasObject->transform(), BUTTONS);
//   auto* gear = UiLayout::FindComponent<engine::ui::Button>(panel, "Main/Gear");
//
// Node names are looked up by path, '/' between the levels below the root ("Column/Sound").

#include "core/ui/UiLayoutCheck.h"
#include "engine/GameObject.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace curbside {

class UiLayout {
public:
    static constexpr const char* FOLDER = "ui";
    static constexpr std::size_t MAX_FILE_BYTES = 256u << 10;

    using MainButton = UiLayoutCheck::MainButton;

    // Builds content/ui/<fileName> under parent, or its built-in copy when the file cannot be
    // read, holds no node or fails one of mainButtons; null (logged) when neither can be built.
    // Only a plain file name is taken, never a path.
    static engine::GameObject* Build(std::string_view fileName, engine::Transform* parent,
                                     std::span<const MainButton> mainButtons = {});
    // The same from a text already in memory (no built-in copy stands in); fileLabel names it
    // in the log. builtIn, when given, supplies the values the text gets wrong.
    static engine::GameObject* BuildFromText(std::string_view text, const std::string& fileLabel,
                                             engine::Transform* parent, const nlohmann::json* builtIn = nullptr);
    // Why the tree under root would leave one of mainButtons unpressable (logged, naming
    // fileLabel), or empty when every one of them takes a press.
    static std::string CheckMainButtons(engine::GameObject* root, const std::string& fileLabel,
                                        std::span<const MainButton> mainButtons);
    static std::filesystem::path PathOf(std::string_view fileName);

    // The node at path below root (root itself for an empty path), inactive ones included.
    static engine::GameObject* Find(engine::GameObject* root, std::string_view path);
    template <typename T>
    static T* FindComponent(engine::GameObject* root, std::string_view path) {
        engine::GameObject* node = Find(root, path);
        return node ? node->GetComponent<T>() : nullptr;
    }
};

}  // namespace curbside
