/*
 * Ties an element kind to its name and to its pool of clones. The name is also the pool's key in
 * PoolManager, so TypeName links creating, finding and replacing the pool.
 */
#include "board/LevelElement.h"

#include "core/pool/PoolManager.h"

#include <array>
#include <utility>

namespace curbside {

namespace {
using Type = LevelElement::Type;
// A new kind needs a row here and a larger array size. A size above the number of rows would add
// blank rows that make ParseTypeName accept an empty name as Empty.
constexpr std::array<std::pair<std::string_view, Type>, 10> TYPE_NAMES = {{
    {"Empty", Type::Empty},
    {"Wall", Type::Wall},
    {"Block_Red", Type::Block_Red},
    {"Block_Green", Type::Block_Green},
    {"Block_Pink", Type::Block_Pink},
    {"Block_Blue", Type::Block_Blue},
    {"Block_Yellow", Type::Block_Yellow},
    {"Block_Teal", Type::Block_Teal},
    {"Block_Purple", Type::Block_Purple},
    {"Spawner", Type::Spawner},
}};
}  // namespace

void LevelElement::Initialise() {
    std::string name = TypeName(elementType);
    // Only a pool this element created is destroyed; one registered by other code under the same
    // name is left alone.
    if (poolCreated && PoolManager::IsNameRegistered(name)) PoolManager::DestroyPool(PoolManager::GetPoolByName(name));
    poolCreated = PoolManager::AddPool(PoolSettings(name, prefab, 1, true)) != nullptr;
}

void LevelElement::Unload() {
    // The word class is needed because the member function Pool hides the type of the same name.
    if (class Pool* own = Pool()) own->ReturnToPoolEverything(true);
}

Pool* LevelElement::Pool() const {
    std::string name = TypeName(elementType);
    return poolCreated && PoolManager::IsNameRegistered(name) ? PoolManager::GetPoolByName(name) : nullptr;
}

bool LevelElement::IsCharacterElement(Type type) {
    auto value = static_cast<std::int32_t>(type);
    // 17 counts although it has no name; Spawner (100) does not.
    return value >= 10 && value < 100;
}

std::string LevelElement::TypeName(Type type) {
    for (const auto& [name, value] : TYPE_NAMES)
        if (value == type) return std::string(name);
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<LevelElement::Type> LevelElement::ParseTypeName(std::string_view name) {
    for (const auto& [text, value] : TYPE_NAMES)
        if (text == name) return value;
    return std::nullopt;
}

bool LevelElement::IsNamedType(std::int64_t value) {
    for (const auto& entry : TYPE_NAMES)
        if (static_cast<std::int64_t>(entry.second) == value) return true;
    return false;
}

}  // namespace curbside
