/*
 * Turns a layout's JSON into a tree of objects, falling back to the built-in copy when the content
 * file fails. Build reads the file, passes its text to BuildFromText, checks the required buttons
 * on the result and, if any step fails, builds the copy through the same reader. Find then gives
 * callers access to the nodes by path.
 */
#include "core/ui/UiLayout.h"

#include "core/ui/UiBuiltInLayouts.h"
#include "core/ui/UiLayoutReader.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace curbside {

namespace {
bool IsPlainFileName(std::string_view name) {
    // Up to 128 characters without a separator or a zero character: "settings.json" passes,
    // "sub/settings.json" does not. This keeps the lookup directly inside the layout folder.
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

void ReportIssues(const std::vector<engine::JsonFieldReader::Issue>& issues) {
    // The reader gathers its issues while building, so they are logged together once the tree is
    // finished.
    for (const auto& issue : issues) {
        if (issue.isError)
            engine::Log::Error("[UI Layout]: {0}", issue.ToString());
        else
            engine::Log::Warning("[UI Layout]: {0}", issue.ToString());
    }
}
}  // namespace

std::filesystem::path UiLayout::PathOf(std::string_view fileName) {
    return engine::ContentFolder::Path() / FOLDER / std::string(fileName);
}

engine::GameObject* UiLayout::Build(std::string_view fileName, engine::Transform* parent,
                                    std::span<const MainButton> mainButtons) {
    if (!IsPlainFileName(fileName)) {
        engine::Log::Error("[UI Layout]: '{0}' is not a layout file name.", std::string(fileName));
        return nullptr;
    }
    const std::string label(fileName);
    const std::string_view builtInText = UiBuiltInLayouts::Find(fileName);
    // Parsing with exceptions off yields a discarded value on bad text. That value, like the null
    // used for a missing copy, is not an object, so builtInRoot becomes null in both cases.
    const nlohmann::json builtIn =
        builtInText.empty() ? nlohmann::json() : nlohmann::json::parse(builtInText, nullptr, false);
    const nlohmann::json* builtInRoot = builtIn.is_object() ? &builtIn : nullptr;
    engine::GameObject* root = nullptr;
    std::string text, error;
    if (engine::Files::ReadAll(PathOf(fileName), text, error, MAX_FILE_BYTES))
        root = BuildFromText(text, label, parent, builtInRoot);
    else
        engine::Log::Error("[UI Layout]: {0}", error);
    // A tree that was built but fails a required button is dropped whole; it is not patched from
    // the copy.
    if (root && !CheckMainButtons(root, label, mainButtons).empty()) {
        // Out of sight at once: the object itself goes at the end of the frame.
        root->SetActive(false);
        engine::Destroy(root);
        root = nullptr;
    }
    // Returns the file's tree when it was accepted, or null when it failed and there is no copy to
    // build.
    if (root || !builtInRoot) return root;
    engine::Log::Error("[UI Layout]: {0}: the game's built-in copy of the layout stands in.", label);
    const std::string builtInLabel = label + " (built-in)";
    UiLayoutReader reader(builtInLabel);
    root = reader.BuildRoot(*builtInRoot, parent);
    ReportIssues(reader.Issues());
    // Run for its log line only: the copy is returned even if a button fails, since nothing is
    // left to fall back on.
    if (root) CheckMainButtons(root, builtInLabel, mainButtons);
    return root;
}

std::string UiLayout::CheckMainButtons(engine::GameObject* root, const std::string& fileLabel,
                                       std::span<const MainButton> mainButtons) {
    // Stops at the first button that fails, so one reason is logged per tree; an empty list
    // passes.
    for (const MainButton& button : mainButtons) {
        std::string why = UiLayoutCheck::WhyNotPressable(root, button);
        if (why.empty()) continue;
        engine::Log::Error("[UI Layout]: {0}: {1}; the page could not be used with this layout.", fileLabel, why);
        return why;
    }
    return {};
}

engine::GameObject* UiLayout::BuildFromText(std::string_view text, const std::string& fileLabel,
                                            engine::Transform* parent, const nlohmann::json* builtIn) {
    // The limit is 256 << 10, or 262144 bytes, and covers texts that never came from a file.
    if (text.size() > MAX_FILE_BYTES) {
        engine::Log::Error("[UI Layout]: {0}: larger than {1} bytes; not read.", fileLabel, MAX_FILE_BYTES);
        return nullptr;
    }
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        engine::Log::Error("[UI Layout]: {0}: not valid JSON; not read.", fileLabel);
        return nullptr;
    }
    UiLayoutReader reader(fileLabel);
    engine::GameObject* root = reader.BuildRoot(document, parent, builtIn);
    ReportIssues(reader.Issues());
    return root;
}

engine::GameObject* UiLayout::Find(engine::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    // An empty path means the root itself, which lets FindComponent read a component of the root.
    if (path.empty()) return root;
    engine::Transform* found = root->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

}  // namespace curbside
