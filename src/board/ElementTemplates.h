#pragma once
// The templates of the board's objects, made in code from the looks authored in
// content/elements.json: one passenger template per colour, the wall, the spawner, the crate
// effect and the floor tile set. A missing or bad field is reported and its default used.

#include "board/LevelDatabase.h"
#include "board/TileData.h"
#include "engine/Prefab.h"
#include "engine/particles/ParticleSystemSettings.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace curbside {

struct ElementLooks {
    static constexpr const char* FILE_NAME = "elements.json";

    enum class PassengerBehaviour { Humanoid, Generic };
    PassengerBehaviour passengerBehaviour = PassengerBehaviour::Humanoid;
    float movementSpeed = 10.0f;
    // A passenger that can leave wears a bold outline; one that cannot, none.
    float outlineActiveWidth = 4.5f;
    float outlineDisableWidth = 0.0f;
    // A passenger that cannot leave is drawn at this share of its brightness.
    float blockedShade = 0.7f;
    // How high a passenger that can leave hops while it waits, in cells.
    float readyBounceHeight = 0.1f;
    float bodyHeight = 0.85f;
    float bodyWidth = 0.5f;
    float headSize = 0.36f;
    glm::vec4 headColour{0.96f, 0.82f, 0.69f, 1.0f};
    engine::ParticleSystemSettings trail;
    std::map<LevelElement::Type, glm::vec4> passengerColours;
    glm::vec4 wallColour{0.55f, 0.6f, 0.68f, 1.0f};
    float wallHeight = 0.6f;
    glm::vec4 spawnerColour{0.17f, 0.18f, 0.26f, 1.0f};
    glm::vec4 spawnerLabelColour{1.0f};
    glm::vec4 crateColour{0.66f, 0.55f, 0.39f, 1.0f};
    glm::vec4 crateMarkColour{1.0f};
    glm::vec4 floorColour{0.94f, 0.91f, 0.85f, 1.0f};
    glm::vec4 borderColour{0.79f, 0.75f, 0.66f, 1.0f};
    float borderHeight = 0.22f;

    // The looks of content/elements.json; the defaults (and a logged reason) where it fails.
    static ElementLooks Load(const std::filesystem::path& path);
    static ElementLooks Parse(const std::string& text, const std::string& fileName);
    // "#RRGGBB" (or "#RRGGBBAA") as an sRGB colour; false for anything else.
    static bool ParseColour(const std::string& text, glm::vec4& out);
    glm::vec4 PassengerColour(LevelElement::Type type) const;
    // The shape each colour also carries, on passengers' heads and buses' roofs, for players who
    // do not tell the colours apart: circle, triangle, square, diamond, star, cross, ring (the
    // renderer's order); -1 for a kind without a colour.
    static int ColourMark(LevelElement::Type type);
};

class ElementTemplates {
public:
    static engine::Prefab Passenger(LevelElement::Type type, const ElementLooks& looks);
    static engine::Prefab Wall(const ElementLooks& looks);
    static engine::Prefab Spawner(const ElementLooks& looks);
    static engine::Prefab Crate(const ElementLooks& looks);
    static TileData Tiles(const ElementLooks& looks);
    // A soft shadow lying on the ground under an object: "Shadow" (round) or "ShadowSquare",
    // size world units across, black at a quarter's opacity, drawn before the other flat
    // things (the dock's pads excepted, which lie under it).
    static constexpr int SHADOW_SORTING_ORDER = -1;
    static constexpr float SHADOW_OPACITY = 0.25f;
    static engine::SpriteRenderer* AddShadow(engine::GameObject* parent, const char* sprite, glm::vec2 size,
                                             glm::vec3 offset = glm::vec3(0.0f));
    // Gives every kind of the database its template; the effect templates and the tile set go
    // to the two lists given.
    static void Bind(LevelDatabase& database, std::vector<engine::Prefab>& effectTemplates, TileData& tiles,
                     const ElementLooks& looks);
};

}  // namespace curbside
