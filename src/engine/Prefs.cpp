#include "engine/Prefs.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace engine {


namespace {
struct PrefsState {
    nlohmann::json values = nlohmann::json::object();
    std::filesystem::path folder;
    bool dirty = false;
};
PrefsState& P() {
    static PrefsState s;
    return s;
}
const nlohmann::json* Lookup(const std::string& key) {
    auto& v = P().values;
    auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
}
void Store(const std::string& key, nlohmann::json value) {
    auto& p = P();
    auto it = p.values.find(key);
    if (it != p.values.end() && *it == value && it->type() == value.type()) return;
    p.values[key] = std::move(value);
    p.dirty = true;
}
}  // namespace

void Prefs::SetInt(const std::string& key, int value) { Store(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Store(key, static_cast<double>(value)); }
void Prefs::SetString(const std::string& key, const std::string& value) { Store(key, value); }

int Prefs::GetInt(const std::string& key, int defaultValue) {
    const auto* v = Lookup(key);
    return v && v->is_number_integer() ? v->get<int>() : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    const auto* v = Lookup(key);
    return v && v->is_number_float() ? static_cast<float>(v->get<double>()) : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    const auto* v = Lookup(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

bool Prefs::HasKey(const std::string& key) { return Lookup(key) != nullptr; }

void Prefs::DeleteKey(const std::string& key) {
    if (P().values.erase(key) > 0) P().dirty = true;
}

void Prefs::DeleteAll() {
    if (!P().values.empty()) P().dirty = true;
    P().values = nlohmann::json::object();
}

std::filesystem::path Prefs::FilePath() { return P().folder / FILE_NAME; }

bool Prefs::Save() {
    auto& p = P();
    if (p.folder.empty()) return false;
    if (!p.dirty && std::filesystem::exists(FilePath())) return true;
    std::string error;
    if (!Files::WriteAtomic(FilePath(), p.values.dump(2) + "\n", error)) {
        Log::Error("[Prefs]: preferences not saved: {0}", error);
        return false;
    }
    p.dirty = false;
    return true;
}

void Prefs::Load(const std::filesystem::path& folder) {
    auto& p = P();
    p = PrefsState{};
    p.folder = folder;
    std::filesystem::path file = FilePath();
    if (!std::filesystem::exists(file)) return;
    std::string text, error;
    if (!Files::ReadAll(file, text, error, 16u << 20)) {
        Log::Warning("[Prefs]: {0}; using defaults", error);
        return;
    }
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Warning("[Prefs]: {0} is not a valid preferences file; using defaults", file.string());
        p.dirty = true;  // the next save replaces it with a good file
        return;
    }
    p.values = std::move(parsed);
}

void Prefs::ResetStatics() { P() = PrefsState{}; }

}  // namespace engine
