/*
 * Parses JSON text into a root object and copies single fields out of it, checking type and range
 * before the target is written. ReadRoot loads the file and passes its text to ParseRoot; the
 * caller then hands the root, or an object nested in it, to Int, Bool and String, with where
 * giving that object's path for the log. A failed check returns false and raises the shared error
 * count, while unknown fields are logged without being counted.
 */
#include "economy/RecordFieldReader.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <algorithm>

namespace curbside {

bool RecordFieldReader::ReadRoot(const std::filesystem::path& path, nlohmann::json& root) {
    std::string text, error;
    if (!engine::Files::ReadAll(path, text, error, MAX_FILE_BYTES)) {
        ++errors;
        engine::Log::Error("{0}: {1}; the defaults are used.", tag, error);
        return false;
    }
    return ParseRoot(text, root);
}

bool RecordFieldReader::ParseRoot(const std::string& text, nlohmann::json& root) {
    // The last argument turns parse exceptions off. Broken text then gives a discarded value,
    // which is not an object, so it ends in the same branch as a root that is an array or a
    // number. The caller's root is overwritten either way.
    root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_object()) return true;
    ++errors;
    engine::Log::Error("{0}: {1}: not a JSON object; the defaults are used.", tag, file);
    return false;
}

void RecordFieldReader::Error(const std::string& field, const std::string& reason) {
    ++errors;
    engine::Log::Error("{0}: {1}: {2}: {3}; the default is kept.", tag, file, field, reason);
}

std::string RecordFieldReader::Join(const std::string& where, std::string_view key) {
    // "packs" and "price" give "packs.price"; at the root, where is empty and the key stands
    // alone.
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

const nlohmann::json* RecordFieldReader::Find(const nlohmann::json& object, std::string_view key) {
    auto found = object.find(key);
    // The pointer leads into the caller's object, so it holds just as long as that object is left
    // unchanged.
    return found == object.end() ? nullptr : &*found;
}

bool RecordFieldReader::Int(const nlohmann::json& object, std::string_view key, const std::string& where, int& out,
                            std::int64_t min, std::int64_t max, bool required) {
    const nlohmann::json* value = Find(object, key);
    if (!value) {
        // An absent optional field returns false without an error, so the return value alone does
        // not tell a caller that something was wrong; ErrorCount does.
        if (required) Error(Join(where, key), "missing field");
        return false;
    }
    // A number written with a fraction, even 3.0, is refused here.
    if (!value->is_number_integer()) {
        Error(Join(where, key), "expected a whole number");
        return false;
    }
    // Unsigned values above the signed range read as the largest int64, which is out of range.
    std::int64_t number =
        value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX ? INT64_MAX : value->get<std::int64_t>();
    if (number < min || number > max) {
        Error(Join(where, key), "expected a value from " + std::to_string(min) + " to " + std::to_string(max));
        return false;
    }
    // The cast keeps the value as long as the caller's min and max lie within the range of int.
    out = static_cast<int>(number);
    return true;
}

bool RecordFieldReader::Bool(const nlohmann::json& object, std::string_view key, const std::string& where, bool& out) {
    const nlohmann::json* value = Find(object, key);
    if (!value) return false;
    // Numbers such as 0 and 1 are not taken for booleans.
    if (!value->is_boolean()) {
        Error(Join(where, key), "expected true or false");
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool RecordFieldReader::String(const nlohmann::json& object, std::string_view key, const std::string& where,
                               std::string& out) {
    const nlohmann::json* value = Find(object, key);
    if (!value) return false;
    if (!value->is_string()) {
        Error(Join(where, key), "expected a text");
        return false;
    }
    // Read by reference, so a text that is too long is refused before it is copied. The length is
    // counted in bytes, so letters outside ASCII take more than one.
    const auto& text = value->get_ref<const std::string&>();
    if (text.size() > MAX_TEXT_LENGTH) {
        Error(Join(where, key), "longer than " + std::to_string(MAX_TEXT_LENGTH) + " characters");
        return false;
    }
    out = text;
    return true;
}

void RecordFieldReader::WarnUnknown(const nlohmann::json& object, const std::string& where,
                                    std::initializer_list<std::string_view> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        engine::Log::Warning("{0}: {1}: {2}: unknown field, ignored.", tag, file, Join(where, it.key()));
    }
}

}  // namespace curbside
