#pragma once
// One of the publisher's named variables. The value is kept as text (null until first set) and
// read through typed views: a bool is "t" or anything else, an int is decimal text or -1.

#include <cstdint>
#include <optional>
#include <string>

namespace curbside {

class PlayerVar {
public:
    std::string varName;
    std::optional<std::string> varValue;

    PlayerVar() = default;
    explicit PlayerVar(std::string name, std::optional<std::string> value = std::nullopt);

    // True exactly when the text is "t"; writing stores "t" or "f".
    bool BoolValue() const;
    void SetBoolValue(bool value);
    // The text as a decimal 32-bit integer; -1 when it is null or does not read.
    std::int32_t IntValue() const;
    void SetIntValue(std::int32_t value);
    const std::optional<std::string>& StringValue() const { return varValue; }
    void SetStringValue(std::string value) { varValue = std::move(value); }

    // name::value (a null value gives nothing after the separator); a name or value that would
    // break that form is written escaped, so that it reads back as it was.
    std::string GetSaveString() const;
};

}  // namespace curbside
