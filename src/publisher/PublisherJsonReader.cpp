#include "publisher/PublisherJsonReader.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace curbside {

std::optional<nlohmann::json> PublisherJsonReader::ReadObject(const std::filesystem::path& path) {
    std::string text, error;
    if (!engine::Files::ReadAll(path, text, error, MAX_FILE_BYTES)) {
        errors.push_back(error);
        return std::nullopt;
    }
    return ParseObject(text);
}

std::optional<nlohmann::json> PublisherJsonReader::ParseObject(const std::string& text) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_object()) return root;
    errors.push_back(file + ": " + (root.is_discarded() ? "not valid JSON" : "not a JSON object"));
    return std::nullopt;
}

const nlohmann::json* PublisherJsonReader::Find(const nlohmann::json& object, std::string_view key) {
    auto found = object.find(key);
    if (found != object.end()) return &*found;
    Error(key, "missing field");
    return nullptr;
}

bool PublisherJsonReader::String(const nlohmann::json& object, std::string_view key, std::string& out,
                                 bool allowEmpty) {
    const nlohmann::json* value = Find(object, key);
    if (!value) return false;
    if (!value->is_string()) {
        Error(key, "expected a text");
        return false;
    }
    const auto& text = value->get_ref<const std::string&>();
    if (text.size() > MAX_TEXT_LENGTH) {
        Error(key, "longer than " + std::to_string(MAX_TEXT_LENGTH) + " characters");
        return false;
    }
    if (text.empty() && !allowEmpty) {
        Error(key, "must not be empty");
        return false;
    }
    out = text;
    return true;
}

bool PublisherJsonReader::Int(const nlohmann::json& object, std::string_view key, int& out, int min, int max) {
    const nlohmann::json* value = Find(object, key);
    if (!value) return false;
    if (!value->is_number_integer()) {
        Error(key, "expected a whole number");
        return false;
    }
    auto number = value->get<std::int64_t>();
    if (number < min || number > max) {
        Error(key, "outside " + std::to_string(min) + " to " + std::to_string(max));
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool PublisherJsonReader::Number(const nlohmann::json& object, std::string_view key, float& out, float min, float max) {
    const nlohmann::json* value = Find(object, key);
    if (!value) return false;
    if (!value->is_number()) {
        Error(key, "expected a number");
        return false;
    }
    double number = value->get<double>();
    if (!std::isfinite(number) || number < min || number > max) {
        Error(key, fmt::format("outside {0} to {1}", min, max));
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

const nlohmann::json* PublisherJsonReader::OptionalObject(const nlohmann::json& object, std::string_view key) {
    auto found = object.find(key);
    if (found == object.end()) return nullptr;
    if (found->is_object()) return &*found;
    Error(key, "expected an object");
    return nullptr;
}

void PublisherJsonReader::WarnUnknownFields(const nlohmann::json& object,
                                            std::initializer_list<std::string_view> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        engine::Log::Warning("[Publisher]: {0}: {1}: unknown field (ignored)", file, Path(it.key()));
    }
}

void PublisherJsonReader::Error(std::string_view field, std::string_view reason) {
    errors.push_back(file + ": " + Path(field) + ": " + std::string(reason));
}

std::string PublisherJsonReader::Path(std::string_view field) const {
    if (scope.empty() || field.empty()) return scope.empty() ? std::string(field) : scope;
    return scope + "." + std::string(field);
}

}  // namespace curbside
