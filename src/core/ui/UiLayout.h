#pragma once
// UI trees described as data: content/ui/<name>.json holds one node (name, anchors, pivot,
// position, size, scale, an image or a text, components, children), so that a change of layout
// needs no rebuild. Reading is checked field by field: whatever cannot be used is logged with
// the file and the field and falls back to a plain default, and the rest is built.
//
//   engine::GameObject* panel = UiLayout::Build("settings.json", canvasObject->transform());
//   auto* gear = UiLayout::FindComponent<engine::ui::Button>(panel, "Gear");
//
// Node names are looked up by path, '/' between the levels below the root ("Column/Sound").

#include "engine/GameObject.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace curbside {

class UiLayout {
public:
    static constexpr const char* FOLDER = "ui";
    static constexpr std::size_t MAX_FILE_BYTES = 256u << 10;

    // Builds content/ui/<fileName> under parent; null (logged) when the file cannot be read or
    // holds no node. Only a plain file name is taken, never a path.
    static engine::GameObject* Build(std::string_view fileName, engine::Transform* parent);
    // The same from a text already in memory; fileLabel names it in the log.
    static engine::GameObject* BuildFromText(std::string_view text, const std::string& fileLabel,
                                             engine::Transform* parent);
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
