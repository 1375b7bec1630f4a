#pragma once
// The shipped skins, made in code from the looks authored in content/skins.json: the world (a
// road across the screen beyond the board's exit side, its verge and bus stop, the dock's row of
// slots, the four points of the bus route and the floor tiles) and the buses (one template per
// passenger colour, in that colour, with its door on the dock side and three seats). A missing
// or bad field is reported and its default used.

#include "board/ElementTemplates.h"
#include "board/LevelController.h"
#include "economy/SkinsDatabase.h"
#include "engine/Prefab.h"

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace curbside {

struct SkinLooks {
    static constexpr const char* FILE_NAME = "skins.json";
    static constexpr int MAX_SLOTS = 12;

    struct World {
        std::string name = "City Road";
        int slotCount = 7;
        float slotSpacing = 1.05f;
        float padSize = 0.9f;
        float dockOffset = 2.6f;  // the slots' z beyond startZ
        float roadOffset = 5.5f;  // the road's centre line beyond startZ
        float roadWidth = 2.8f;
        float roadLength = 44.0f;
        float spawnX = -16.0f;
        float waitX = -6.0f;
        float collectX = 0.0f;
        float exitX = 16.0f;
        glm::vec4 road{0.29f, 0.31f, 0.34f, 1.0f};
        glm::vec4 dash{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 verge{0.61f, 0.82f, 0.48f, 1.0f};
        glm::vec4 pad{1.0f};
        glm::vec4 stop{0.17f, 0.18f, 0.26f, 1.0f};
        glm::vec4 stopRoof{0.96f, 0.96f, 0.96f, 1.0f};
        // The verge's dressing: trees and lamp posts along the far side of the road.
        glm::vec4 treeCrown{0.31f, 0.64f, 0.29f, 1.0f};
        glm::vec4 treeTrunk{0.55f, 0.37f, 0.24f, 1.0f};
        glm::vec4 lamp{1.0f, 0.95f, 0.69f, 1.0f};
        // What stands beyond the road, and the world's own colours of the sky and the board's
        // border (the border keeps the elements' colour when not given).
        std::string dressing = "trees";  // none, trees (and lamp posts), city (lit windows), pines (snowy)
        glm::vec4 dressingColour{0.23f, 0.28f, 0.4f, 1.0f};
        glm::vec4 dressingAccent{1.0f, 0.83f, 0.42f, 1.0f};
        glm::vec4 sky{0.75f, 0.9f, 1.0f, 1.0f};
        // A slab of paving under the dock, for a verge the white pads would vanish on.
        bool hasDockBase = false;
        glm::vec4 dockBase{0.6f, 0.65f, 0.71f, 1.0f};
        bool hasBorder = false;
        glm::vec4 border{0.79f, 0.75f, 0.66f, 1.0f};
    };
    struct Bus {
        std::string name = "Classic Bus";
        float length = 3.4f;
        float width = 1.4f;
        float height = 0.8f;
        glm::vec4 window{0.75f, 0.9f, 1.0f, 1.0f};
        glm::vec4 wheel{0.17f, 0.18f, 0.26f, 1.0f};
        glm::vec4 trim{0.96f, 0.96f, 0.96f, 1.0f};
        std::string shape = "classic";  // classic, minibus (rounded, short), doubledecker
    };

    World world;
    Bus bus;
    // Further looks of the "worlds" and "buses" lists; each starts from world / bus and changes
    // what it gives.
    std::vector<World> moreWorlds;
    std::vector<Bus> moreBuses;

    std::vector<World> AllWorlds() const;
    std::vector<Bus> AllBuses() const;

    // The looks of content/skins.json; the defaults (and a logged reason) where it fails.
    static SkinLooks Load(const std::filesystem::path& path);
    static SkinLooks Parse(const std::string& text, const std::string& fileName);
};

class SkinTemplates {
public:
    static constexpr const char* DOCK_NAME = "Dock";
    static constexpr const char* BUS_GRAPHICS_NAME = "Graphics";
    static constexpr const char* SLOT_PAD_SPRITE = "RoundedSquare";

    // The world skin; its points and slots are placed for a board whose exit side is at startZ.
    static engine::Prefab World(const SkinLooks& looks, const ElementLooks& elements,
                                float startZ = LevelController::DEFAULT_START_Z);
    // The bus skin: a BusData listing one bus template per passenger colour.
    static engine::Prefab Buses(const SkinLooks& looks, const ElementLooks& elements);
    // One bus of a colour; its root is built inactive, so that the first activation is its pool's.
    static engine::Prefab Bus(LevelElement::Type type, const SkinLooks& looks, const ElementLooks& elements);
    static engine::Prefab Bus(LevelElement::Type type, const SkinLooks::Bus& bus, const ElementLooks& elements);
    // Registers the world and the bus skin with the skin store, in that order within each tab.
    static void RegisterShipped(const SkinLooks& looks, const ElementLooks& elements,
                                float startZ = LevelController::DEFAULT_START_Z);

    // The world and bus skins of every look, by look name.
    static engine::Prefab World(const SkinLooks::World& world, const ElementLooks& elements, float startZ);
    static engine::Prefab Buses(const SkinLooks::Bus& bus, const ElementLooks& elements);
    // What the store's preview and cards show of a skin: the scenery or a row of buses, without
    // any behaviour, around the origin, for a camera at PREVIEW_CAMERA_POSITION.
    static engine::Prefab WorldPreview(const SkinLooks::World& world, const ElementLooks& elements);
    static engine::Prefab BusesPreview(const SkinLooks::Bus& bus, const ElementLooks& elements);
    // The preview scene a store tab renders from: a camera (not the main one) over a parent
    // where the skin's preview is placed (SkinPreview3D).
    static engine::Prefab PreviewStage(const char* name, const glm::vec4& background);
    // Binds every skin of the store to the templates of its look (skins.json "look"); a skin
    // whose look is unknown is logged and left out, a dummy card needs none.
    static void BindStore(SkinsDatabase& store, const SkinLooks& looks, const ElementLooks& elements, float startZ,
                          const std::string& fileName);
    // The store of content/skins.json bound to its looks, added to the skin store; without a
    // store (logged) the looks' first world and bus are registered as free skins.
    static void InstallShipped(const SkinLooks& looks, const ElementLooks& elements, float startZ,
                               const std::filesystem::path& file);

    static constexpr glm::vec3 PREVIEW_CAMERA_POSITION{0.0f, 6.0f, -11.0f};
    static constexpr glm::vec3 PREVIEW_CAMERA_EULER{28.0f, 0.0f, 0.0f};
};

}  // namespace curbside
