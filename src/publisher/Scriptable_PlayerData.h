#pragma once
// An authored record for one publisher variable, with the variables' text conventions:
// dataID::value, "t"/"f" for booleans, decimal for integers. The game makes and reads none yet.

#include <cstdint>
#include <string>

namespace curbside {

class Scriptable_PlayerData {
public:
    std::string dataID;
    std::string value;
    std::string defaultValue;

    std::string GetSaveString() const;  // dataID::value
    std::string GetDoubleDot() const;   // dataID::
    // When the text holds dataID::, value becomes the text with every dataID:: taken out;
    // otherwise value is left as it was.
    void SetValueFromSaveString(const std::string& text);
    void SetToDefaultValue() { value = defaultValue; }
    // 0, with an error logged, when the value is not a decimal 32-bit integer.
    std::int32_t GetValueInt() const;
    // "t" or "f"; anything else is logged as an error and reads false.
    bool GetValueBool() const;
};

}  // namespace curbside
