/*
 * Turns JSON text into a list of power-up settings, logging what it rejects and carrying on with
 * the rest. Load reads the file under a size cap and passes the text to Parse, which gives an
 * object root to FromRoot. For each entry, ReadEntry starts from a record holding its kind's
 * defaults and reads the authored fields over them. FromRoot then drops repeats, so a type and a
 * kind each occur at most once in the result.
 */
#include "powerups/PUDatabase.h"

#include "core/ui/UiLayoutReader.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TaggedFieldReader.h"
#include "engine/ui/UiSprites.h"
#include "powerups/PUHintBehavior.h"
#include "powerups/PUHintSettings.h"
#include "powerups/PUShuffleBehavior.h"
#include "powerups/PUShuffleSettings.h"
#include "powerups/PUUndoBehavior.h"
#include "powerups/PUUndoSettings.h"

#include <nlohmann/json.hpp>

#include <set>

namespace curbside {

namespace {

constexpr const char* TAG = "[Power Ups]";

class Reader final : public engine::TaggedFieldReader {
public:
    explicit Reader(std::string file) : engine::TaggedFieldReader(TAG, std::move(file), PUDatabase::MAX_TEXT_LENGTH) {}
};

// KIND serves three purposes: default icon, default name and the middle of the template's name, so
// "Undo" gives "PUUndoBehavior". The lambda captures nothing, so the template does not depend on
// the settings record staying alive.
template <typename Settings, typename Behavior>
std::unique_ptr<PUSettings> Make() {
    auto settings = std::make_unique<Settings>();
    settings->icon = Settings::KIND;
    settings->name = Settings::KIND;
    settings->behaviorPrefab =
        engine::Prefab(std::string("PU") + Settings::KIND + "Behavior", [](engine::Transform* parent) {
            engine::GameObject* object = engine::GameObject::Create("PowerUp", parent);
            object->AddComponent<Behavior>();
            return object;
        });
    return settings;
}

void ReadLooks(Reader& in, const nlohmann::json& entry, const std::string& where, PUSettings& out) {
    // Read into a local first, so that a name without a sprite leaves the icon that Make set.
    std::string icon;
    if (in.Text(entry, "icon", where, icon, true)) {
        if (engine::ui::UiSprites::Find(icon))
            out.icon = icon;
        else
            in.Error(engine::JsonFieldReader::Join(where, "icon"),
                     "no sprite named '" + icon + "'; the kind's own is drawn");
    }
    in.Text(entry, "name", where, out.name);
    in.Text(entry, "description", where, out.description);
    in.Text(entry, "floatingMessage", where, out.floatingMessage);
    in.Bool(entry, "visualiseActiveState", where, out.visualiseActiveState);
    std::string colour;
    // The colour is parsed only when Text delivered one, so this error concerns a malformed colour
    // and not an absent field.
    if (in.Text(entry, "backgroundColor", where, colour) && !UiLayoutReader::ParseColour(colour, out.backgroundColor))
        in.Error(engine::JsonFieldReader::Join(where, "backgroundColor"), "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
}

void ReadEconomy(Reader& in, const nlohmann::json& entry, const std::string& where, PUSettings& out) {
    in.Int(entry, "defaultAmount", where, out.defaultAmount, 0, PUSettings::MAX_AMOUNT);
    in.Int(entry, "requiredLevel", where, out.requiredLevel, 0, 100000);
    in.Int(entry, "price", where, out.price, 0, 1000000000);
    // The lower bound is 1, not 0 as for the other numbers, so that a purchase adds at least one
    // unit.
    in.Int(entry, "purchaseAmount", where, out.purchaseAmount, 1, PUSettings::MAX_AMOUNT);
    std::string currency;
    if (in.Text(entry, "currencyType", where, currency)) {
        if (std::optional<CurrencyType> type = ParseCurrencyType(currency))
            out.currencyType = *type;
        else
            in.Error(engine::JsonFieldReader::Join(where, "currencyType"), "no currency named '" + currency + "'");
    }
}

// Null when the entry cannot be told apart from the others.
std::unique_ptr<PUSettings> ReadEntry(Reader& in, const nlohmann::json& entry, const std::string& where) {
    if (!entry.is_object()) {
        in.Error(where, "expected an object; the entry is left out");
        return nullptr;
    }
    in.WarnUnknownFields(
        entry, where,
        {"behavior", "type", "name", "icon", "defaultAmount", "description", "requiredLevel", "visualiseActiveState",
         "backgroundColor", "currencyType", "price", "purchaseAmount", "floatingMessage"});
    std::string kind, typeName;
    // The behaviour is read first because it decides which settings class is created. The
    // remaining fields wait until the type is known too, so an entry that is left out does not
    // also report errors in its looks or economy.
    if (!in.Text(entry, "behavior", where, kind, true)) return nullptr;
    std::unique_ptr<PUSettings> settings = PUDatabase::MakeSettings(kind);
    if (!settings) {
        in.Error(engine::JsonFieldReader::Join(where, "behavior"),
                 "no power-up behaves as '" + kind + "' (Hint, Shuffle or Undo); the entry is left out");
        return nullptr;
    }
    if (!in.Text(entry, "type", where, typeName, true)) return nullptr;
    std::optional<PUType> type = ParsePUType(typeName);
    if (!type) {
        in.Error(engine::JsonFieldReader::Join(where, "type"),
                 "unknown type '" + typeName + "' (Type_01, Type_02 or Type_03); the entry is left out");
        return nullptr;
    }
    settings->type = *type;
    ReadLooks(in, entry, where, *settings);
    ReadEconomy(in, entry, where, *settings);
    return settings;
}

PUDatabase FromRoot(Reader& in, const nlohmann::json& root) {
    PUDatabase database;
    in.WarnUnknownFields(root, "", {"powerUps"});
    const nlohmann::json* list = in.Array(root, "powerUps", "", true, PUDatabase::MAX_POWER_UPS);
    // Without a usable list the result is an empty database, which callers can use like any other.
    if (!list) return database;
    std::set<PUType> types;
    std::set<std::string> kinds;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = engine::JsonFieldReader::Index("powerUps", i);
        std::unique_ptr<PUSettings> settings = ReadEntry(in, (*list)[i], where);
        if (!settings) continue;
        // The type is checked before the kind is recorded, so an entry dropped here leaves its
        // kind free. With Type_01 Hint, Type_01 Undo and Type_02 Undo, the second is dropped for
        // its type and the third is kept.
        if (!types.insert(settings->type).second) {
            in.Error(engine::JsonFieldReader::Join(where, "type"),
                     std::string("a second power-up of type ") + PUTypeName(settings->type) + "; the first is kept");
            continue;
        }
        if (!kinds.insert(settings->KindName()).second) {
            in.Error(engine::JsonFieldReader::Join(where, "behavior"),
                     std::string("a second ") + settings->KindName() + " power-up; the first is kept");
            continue;
        }
        database.powerUps.push_back(std::move(settings));
    }
    return database;
}

}  // namespace

// The match is exact, case included: "undo" gives null here, although PUController::FindByKind
// would accept it.
std::unique_ptr<PUSettings> PUDatabase::MakeSettings(std::string_view kind) {
    if (kind == PUHintSettings::KIND) return Make<PUHintSettings, PUHintBehavior>();
    if (kind == PUShuffleSettings::KIND) return Make<PUShuffleSettings, PUShuffleBehavior>();
    if (kind == PUUndoSettings::KIND) return Make<PUUndoSettings, PUUndoBehavior>();
    return nullptr;
}

PUDatabase PUDatabase::Load() {
    return Load(engine::ContentFolder::Path() / FILE_NAME);
}

PUDatabase PUDatabase::Load(const std::filesystem::path& path) {
    std::string text, error;
    // A failed read is logged through a temporary Reader, since the one used for the fields is
    // only made in Parse. The caller gets an empty database.
    if (!engine::Files::ReadAll(path, text, error, MAX_FILE_BYTES)) {
        Reader(path.string()).Error("", error + "; no power-up is offered");
        return {};
    }
    return Parse(text, path.string());
}

PUDatabase PUDatabase::Parse(const std::string& text, const std::string& fileName) {
    Reader in(fileName);
    // The last argument turns exceptions off: malformed text yields a discarded value, for which
    // is_object() is false. The one check below therefore covers both broken JSON and valid JSON
    // with another root, such as an array.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        in.Error("", "not a JSON object; no power-up is offered");
        return {};
    }
    return FromRoot(in, root);
}

}  // namespace curbside
