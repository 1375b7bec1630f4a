/*
 * Reads optional fields of a JSON object into variables that already hold their defaults. A
 * missing key is passed over in silence; a bad value is logged and the variable stays as it was,
 * so one bad field does not cost the others. Text goes through ReadFile and ParseObject first, and
 * the field readers then work on the parsed object.
 */
#include "board/LooksReader.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace curbside {

using nlohmann::json;

void LooksReader::Number(const json& object, const char* key, const std::string& where, float& out, float min,
                         float max) {
    auto found = object.find(key);
    if (found == object.end()) return;
    // The type test comes first because get throws on a value that is not a number. Both limits
    // are allowed values.
    if (!found->is_number() || !std::isfinite(found->get<double>()) || found->get<double>() < min ||
        found->get<double>() > max) {
        Report(where + "." + key, fmt::format("expected a number from {0} to {1}", min, max));
        return;
    }
    out = found->get<float>();
}

void LooksReader::Count(const json& object, const char* key, const std::string& where, int& out, int min, int max) {
    auto found = object.find(key);
    if (found == object.end()) return;
    // A number written 3.0 is refused, as JSON holds it as a float. The range is compared in 64
    // bits, so 4294967297 is refused rather than cut down to 1 by the int conversion.
    if (!found->is_number_integer() || found->get<std::int64_t>() < min || found->get<std::int64_t>() > max) {
        Report(where + "." + key, fmt::format("expected a whole number from {0} to {1}", min, max));
        return;
    }
    out = found->get<int>();
}

void LooksReader::Colour(const json& object, const char* key, const std::string& where, glm::vec4& out) {
    auto found = object.find(key);
    if (found == object.end()) return;
    // ParseColour writes to out only on success, so the default survives a bad string.
    if (!found->is_string() || !ParseColour(found->get<std::string>(), out))
        Report(where + "." + key, "expected a colour written #RRGGBB");
}

void LooksReader::Name(const json& object, const std::string& where, std::string& out) {
    auto found = object.find("name");
    if (found == object.end()) return;
    if (!found->is_string() || found->get<std::string>().empty() ||
        found->get<std::string>().size() > MAX_NAME_LENGTH) {
        Report(where + ".name", fmt::format("expected a name of 1 to {0} characters", MAX_NAME_LENGTH));
        return;
    }
    out = found->get<std::string>();
}

const json* LooksReader::Object(const json& root, const char* key) {
    auto found = root.find(key);
    if (found == root.end()) return nullptr;
    // Points into root, so it is valid only while root lives and is not changed.
    if (found->is_object()) return &*found;
    Report(key, "expected an object");
    return nullptr;
}

void LooksReader::Report(const std::string& where, const std::string& reason) {
    engine::Log::Error("{0}: {1}: {2}: {3}; the default is used.", tag, file, where, reason);
}

bool LooksReader::ReadFile(const std::string& tag, const std::filesystem::path& path, std::size_t maxBytes,
                           std::string& text) {
    std::string error;
    if (engine::Files::ReadAll(path, text, error, maxBytes)) return true;
    engine::Log::Error("{0}: {1}; the default looks are used.", tag, error);
    return false;
}

bool LooksReader::ParseObject(const std::string& text, json& root) {
    // With exceptions off, broken text gives a discarded value, which is not an object. The one
    // test below thus catches both bad JSON and other JSON such as an array.
    root = json::parse(text, nullptr, false);
    if (root.is_object()) return true;
    Report("", "not a JSON object");
    return false;
}

bool LooksReader::ParseColour(const std::string& text, glm::vec4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha stays 1 when the text has only three pairs.
    float channels[4] = {0, 0, 0, 1};
    // i walks the pairs after the '#' and c the channels. "#FF8000" gives 255, 128 and 0, so about
    // 1.0, 0.502 and 0.0.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            char ch = text[k];
            int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace curbside
