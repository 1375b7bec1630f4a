#pragma once
// One authored setting: its default and its current value. The typed settings below are what
// the settings table holds; a date-time setting keeps its text form.

#include <cstdint>
#include <string>

namespace curbside {

template <typename T>
struct GenericSetting {
    T defaultValue{};
    T value{};
};

struct BoolSetting : GenericSetting<bool> {};
struct FloatSetting : GenericSetting<float> {};
struct IntSetting : GenericSetting<std::int32_t> {};
struct LongSetting : GenericSetting<std::int64_t> {};
struct StringSetting : GenericSetting<std::string> {};
struct DateTimeSetting : GenericSetting<std::string> {};
struct DoubleSetting : GenericSetting<double> {};

}  // namespace curbside
