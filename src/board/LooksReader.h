#pragma once
// Reads the fields of an authored looks record (colours, sizes, counts, names), reporting every
// bad field with its file and path and keeping the default in its place.

#include <nlohmann/json.hpp>

#include <glm/vec4.hpp>

#include <filesystem>
#include <string>

namespace curbside {

class LooksReader {
public:
    static constexpr std::size_t MAX_NAME_LENGTH = 64;

    // tag is the log line's module tag, e.g. "[Element Templates]".
    LooksReader(std::string tag, std::string file) : tag(std::move(tag)), file(std::move(file)) {}

    void Number(const nlohmann::json& object, const char* key, const std::string& where, float& out, float min,
                float max);
    void Count(const nlohmann::json& object, const char* key, const std::string& where, int& out, int min, int max);
    void Colour(const nlohmann::json& object, const char* key, const std::string& where, glm::vec4& out);
    // The record's "name", 1 to MAX_NAME_LENGTH characters.
    void Name(const nlohmann::json& object, const std::string& where, std::string& out);
    // An object member, or null (reported when present but not an object).
    const nlohmann::json* Object(const nlohmann::json& root, const char* key);
    void Report(const std::string& where, const std::string& reason);

    // The file's text; false, with the reason logged under tag, when it cannot be read.
    static bool ReadFile(const std::string& tag, const std::filesystem::path& path, std::size_t maxBytes,
                         std::string& text);
    // The text as a JSON object; false (reported) when it is not one.
    bool ParseObject(const std::string& text, nlohmann::json& root);

    // "#RRGGBB" (or "#RRGGBBAA") as an sRGB colour; false for anything else.
    static bool ParseColour(const std::string& text, glm::vec4& out);

private:
    std::string tag;
    std::string file;
};

}  // namespace curbside
