/*
 * Turns a named layout file, or a text already in memory, into a tree of game objects. Build
 * checks the name, loads the file and passes its text to BuildFromText, which parses it and gives
 * the document to a UiLayoutReader made for that one call. Failures up to the parse are logged on
 * the spot and return null, while field problems gather in the reader and are logged after the
 * tree is built.
 */
#include "core/ui/UiLayout.h"

#include "core/ui/UiLayoutReader.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace curbside {

namespace {
// Both slash kinds are refused on every platform, so "sub/settings.json" fails where
// "settings.json" passes.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

void ReportIssues(const std::vector<engine::JsonFieldReader::Issue>& issues) {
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

engine::GameObject* UiLayout::Build(std::string_view fileName, engine::Transform* parent) {
    if (!IsPlainFileName(fileName)) {
        engine::Log::Error("[UI Layout]: '{0}' is not a layout file name.", std::string(fileName));
        return nullptr;
    }
    std::string text, error;
    if (!engine::Files::ReadAll(PathOf(fileName), text, error, MAX_FILE_BYTES)) {
        engine::Log::Error("[UI Layout]: {0}", error);
        return nullptr;
    }
    return BuildFromText(text, std::string(fileName), parent);
}

engine::GameObject* UiLayout::BuildFromText(std::string_view text, const std::string& fileLabel,
                                            engine::Transform* parent) {
    // Checked here as well, since callers can reach this method without going through Build.
    if (text.size() > MAX_FILE_BYTES) {
        engine::Log::Error("[UI Layout]: {0}: larger than {1} bytes; not read.", fileLabel, MAX_FILE_BYTES);
        return nullptr;
    }
    // The false turns off the parser's exceptions, so malformed or empty text comes back as a
    // discarded value.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        engine::Log::Error("[UI Layout]: {0}: not valid JSON; not read.", fileLabel);
        return nullptr;
    }
    UiLayoutReader reader(fileLabel);
    engine::GameObject* root = reader.BuildRoot(document, parent);
    // Runs before a null root is returned too, because the reader gives its reason only as an
    // issue.
    ReportIssues(reader.Issues());
    return root;
}

engine::GameObject* UiLayout::Find(engine::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    if (path.empty()) return root;
    engine::Transform* found = root->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

}  // namespace curbside
