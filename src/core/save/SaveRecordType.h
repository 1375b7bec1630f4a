#pragma once
// What the container needs to know about the record type bound to a name: how to build one from
// its stored text and how to turn a live one back into text. One instance per record type.

#include "core/save/ISaveObject.h"
#include "core/save/SaveJson.h"
#include "core/save/SaveRecordSnapshot.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace curbside {

struct SaveRecordType {
    using FromJsonFunction = std::unique_ptr<ISaveObject> (*)(const std::optional<std::string>& json,
                                                              std::int32_t hash);
    using ToJsonFunction = void (*)(const ISaveObject& record, std::string& out);
    using CreateFunction = std::unique_ptr<ISaveObject> (*)();
    // True when the record's fields are those held by the snapshot, so that its text would come
    // out as snapshot->text; otherwise false, the snapshot (made when null) then holding the
    // current fields, and the caller writes the text.
    using UnchangedFunction = bool (*)(const ISaveObject& record, std::unique_ptr<SaveRecordSnapshot>& snapshot);

    std::type_index type;
    const char* name;  // for log lines only
    FromJsonFunction fromJson;
    ToJsonFunction toJson;
    CreateFunction create;
    UnchangedFunction unchanged;  // null: the record is written at every flush (see SaveRecordSnapshot)

    template <typename T>
    static const SaveRecordType& Of();
};

namespace detail {

template <typename T>
std::unique_ptr<ISaveObject> CreateRecord() {
    return std::make_unique<T>();
}

template <typename T>
std::unique_ptr<ISaveObject> RecordFromJson(const std::optional<std::string>& json, std::int32_t hash) {
    auto record = std::make_unique<T>();
    nlohmann::json parsed;
    if (!SaveJson::Parse(json, hash, parsed)) return record;
    try {
        parsed.get_to(*record);
    } catch (const nlohmann::json::exception& e) {
        SaveJson::LogUnreadable(hash, e.what());
        record = std::make_unique<T>();  // a half-read record would mix stored and fresh values
    }
    return record;
}

// A record's text keeps its members in declaration order only when it is written through
// ordered_json: from its listed fields, or through a to_json that takes any nlohmann JSON type.
// A to_json that takes nlohmann::json alone would sort the members by name, so such a record is
// refused at compile time rather than written in an order that no reader of the file expects.
template <typename T>
constexpr bool WritesInDeclarationOrder() {
    return CanSnapshot<T>() || std::is_constructible_v<nlohmann::ordered_json, const T&>;
}

template <typename T>
void RecordToJson(const ISaveObject& record, std::string& out) {
    // A record that can be snapshot is written from its listed fields, whatever other to_json it
    // may have: its snapshot stands for those.
    if constexpr (CanSnapshot<T>()) {
        auto j = nlohmann::ordered_json::object();
        j.template get_ref<nlohmann::ordered_json::object_t&>().reserve(FieldCount<T>());
        CurbsideSaveFieldsToJson(j, static_cast<const T&>(record), std::type_identity<T>{});
        SaveJson::Dump(j, out);
    } else {
        nlohmann::ordered_json j = static_cast<const T&>(record);
        SaveJson::Dump(j, out);
    }
}

template <typename T>
bool RecordUnchanged(const ISaveObject& record, std::unique_ptr<SaveRecordSnapshot>& snapshot) {
    const T& fields = static_cast<const T&>(record);
    auto* held = static_cast<FieldSnapshot<T>*>(snapshot.get());
    if (!held) {
        snapshot = std::make_unique<FieldSnapshot<T>>(fields);
        return false;
    }
    if (held->Same(fields)) return true;
    held->Take(fields);
    return false;
}

template <typename T>
constexpr SaveRecordType::UnchangedFunction UnchangedFunctionOf() {
    if constexpr (CanSnapshot<T>())
        return &RecordUnchanged<T>;
    else
        return nullptr;
}

}  // namespace detail

template <typename T>
const SaveRecordType& SaveRecordType::Of() {
    static_assert(std::is_base_of_v<ISaveObject, T>, "save records implement ISaveObject");
    static_assert(std::is_default_constructible_v<T>, "save records need a parameterless constructor");
    static_assert(detail::WritesInDeclarationOrder<T>(),
                  "save records keep their members in declaration order: declare them with CURBSIDE_SAVE_FIELDS, "
                  "or give a to_json for any nlohmann JSON type (one for nlohmann::json alone sorts them by name)");
    static const SaveRecordType instance{std::type_index(typeid(T)), typeid(T).name(),
                                         &detail::RecordFromJson<T>, &detail::RecordToJson<T>,
                                         &detail::CreateRecord<T>,   detail::UnchangedFunctionOf<T>()};
    return instance;
}

}  // namespace curbside
