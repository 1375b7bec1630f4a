#pragma once
// One registered element kind of the level database: the kind and the template cloned for each
// element of that kind on the board. The kind doubles as the colour of passengers and buses.

#include "engine/Prefab.h"

namespace curbside {
class Pool;
}

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace curbside {

class LevelElement {
public:
    enum class Type : std::int32_t {
        Empty = 0,
        Wall = 1,
        Block_Red = 10,
        Block_Green = 11,
        Block_Pink = 12,
        Block_Blue = 13,
        Block_Yellow = 14,
        Block_Teal = 15,
        Block_Purple = 16,
        Spawner = 100,
    };

    LevelElement() = default;
    LevelElement(Type type, std::string prefabName) : elementType(type), prefabName(std::move(prefabName)) {}

    Type ElementType() const { return elementType; }
    // The authored name of the template; the scene assembly binds the template itself.
    const std::string& PrefabName() const { return prefabName; }
    const engine::Prefab& Prefab() const { return prefab; }
    void SetPrefab(engine::Prefab value) { prefab = std::move(value); }

    // Creates the kind's pool of clones, named after the kind ("Block_Red"): one clone to start,
    // growing on demand, under the registry's container. Called again, it replaces the pool
    // with a fresh one.
    void Initialise();
    // Returns every clone to the pool and under its container.
    void Unload();
    // The kind's pool, looked up by name so that a registry unloaded meanwhile gives null
    // rather than a dangling pool.
    class Pool* Pool() const;

    // Every value from 10 to 99 is a passenger, also those without a name of their own.
    static bool IsCharacterElement(Type type);
    // The enumeration name ("Block_Red"); a value without a name is written as its number.
    static std::string TypeName(Type type);
    static std::optional<Type> ParseTypeName(std::string_view name);
    // True for the values the enumeration names.
    static bool IsNamedType(std::int64_t value);

private:
    Type elementType = Type::Empty;
    std::string prefabName;
    engine::Prefab prefab;
    bool poolCreated = false;
};

}  // namespace curbside
