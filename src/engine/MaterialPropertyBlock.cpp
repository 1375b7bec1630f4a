/*
 * Keeps floats and colours in two separate lists, searched by name from the front. Both setters go
 * through Set, which overwrites a found entry or appends a new one, so a name occurs at most once
 * per list. A float and a colour may share a name without affecting each other.
 */
#include "engine/MaterialPropertyBlock.h"

#include <algorithm>

namespace engine {

namespace {
// The named entry of a property list, or null; const or not as the list is.
template <typename List>
auto Find(List& list, std::string_view name) -> decltype(list.data()) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
    return it == list.end() ? nullptr : &*it;
}

template <typename List, typename Value>
void Set(List& list, std::string_view name, const Value& value) {
    if (auto* p = Find(list, name)) {
        p->value = value;
    } else {
        // Appending can move the array, so a pointer from Find holds only until a new name is
        // added.
        list.push_back({std::string(name), value});
    }
}
}  // namespace

const MaterialPropertyBlock::FloatProperty* MaterialPropertyBlock::FindFloat(std::string_view name) const {
    return Find(floats, name);
}

const MaterialPropertyBlock::ColorProperty* MaterialPropertyBlock::FindColor(std::string_view name) const {
    return Find(colors, name);
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    Set(floats, name, value);
}

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
    // Null means the name was not set, so a stored 0 is returned as 0 and not replaced by the
    // fallback.
    const FloatProperty* p = FindFloat(name);
    return p ? p->value : fallback;
}

void MaterialPropertyBlock::SetColor(std::string_view name, glm::vec4 value) {
    Set(colors, name, value);
}

glm::vec4 MaterialPropertyBlock::GetColor(std::string_view name, glm::vec4 fallback) const {
    const ColorProperty* p = FindColor(name);
    return p ? p->value : fallback;
}

void MaterialPropertyBlock::Clear() {
    floats.clear();
    colors.clear();
}

}  // namespace engine
