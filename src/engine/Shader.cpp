/*
 * Holds global shader values in two tables, one for floats and one for vectors, so the same name
 * can exist in both independently. The public calls pass the matching table to the shared Set and
 * Get templates, and the registered reset empties both.
 */
#include "engine/Shader.h"

#include "engine/Statics.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

ENGINE_REGISTER_STATICS(Shader);

namespace {
// Ordered maps with a transparent comparator look names up without making strings.
template <typename T>
using GlobalTable = std::map<std::string, T, std::less<>>;

GlobalTable<float>& Floats() {
    static GlobalTable<float> table;
    return table;
}
GlobalTable<glm::vec4>& Vectors() {
    static GlobalTable<glm::vec4> table;
    return table;
}

template <typename T>
void Set(GlobalTable<T>& table, std::string_view name, T value) {
    // An existing entry is overwritten in place; a std::string is built only the first time a name
    // is set.
    if (auto it = table.find(name); it != table.end()) {
        it->second = value;
    } else {
        table.emplace(std::string(name), value);
    }
}

template <typename T>
T Get(const GlobalTable<T>& table, std::string_view name, T fallback) {
    // A miss returns the fallback without inserting it, so reading a name never makes the Has
    // calls report it as set.
    auto it = table.find(name);
    return it == table.end() ? fallback : it->second;
}
}  // namespace

void Shader::SetGlobalFloat(std::string_view name, float value) {
    Set(Floats(), name, value);
}
float Shader::GetGlobalFloat(std::string_view name) {
    return Get(Floats(), name, 0.0f);
}
bool Shader::HasGlobalFloat(std::string_view name) {
    return Floats().find(name) != Floats().end();
}
void Shader::SetGlobalVector(std::string_view name, glm::vec4 value) {
    Set(Vectors(), name, value);
}
glm::vec4 Shader::GetGlobalVector(std::string_view name) {
    return Get(Vectors(), name, glm::vec4(0.0f));
}
bool Shader::HasGlobalVector(std::string_view name) {
    return Vectors().find(name) != Vectors().end();
}

void Shader::ResetStatics() {
    Floats().clear();
    Vectors().clear();
}

}  // namespace engine
