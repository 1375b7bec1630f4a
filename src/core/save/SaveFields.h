#pragma once
// CURBSIDE_SAVE_FIELDS(Type, field...) inside a save record gives it to_json/from_json for every
// nlohmann JSON type. Stored texts then keep the members in declaration order (the container
// writes through ordered_json), and a member missing from a stored text keeps the value of the
// record's constructor. Records using nlohmann's own macro still work, but that macro only
// serves nlohmann::json, whose members come out sorted by name.
//
// The macro also lists the fields for the container (CurbsideSaveFields, a tuple of references,
// and CurbsideSaveFieldsToJson, which writes exactly those fields): a record whose fields have
// not changed since its last text needs no new one (see SaveRecordSnapshot).

#include <nlohmann/json.hpp>

#include <tuple>
#include <type_traits>

#define CURBSIDE_SAVE_FIELD_TIE(field) , std::tie(nlohmann_json_t.field)

#define CURBSIDE_SAVE_FIELDS(Type, ...)                                                                             \
    template <typename BasicJsonType,                                                                               \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>        \
    friend void CurbsideSaveFieldsToJson(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t,               \
                                         std::type_identity<Type>) {                                                \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                                    \
    }                                                                                                               \
    template <typename BasicJsonType,                                                                               \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>        \
    friend void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                              \
        CurbsideSaveFieldsToJson(nlohmann_json_j, nlohmann_json_t, std::type_identity<Type>{});                     \
    }                                                                                                               \
    template <typename BasicJsonType,                                                                               \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>        \
    friend void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                            \
        const Type nlohmann_json_default_obj{};                                                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))                     \
    }                                                                                                               \
    [[maybe_unused]] friend auto CurbsideSaveFields(const Type& nlohmann_json_t, std::type_identity<Type>) {        \
        return std::tuple_cat(std::tuple<>()                                                                        \
                                  NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CURBSIDE_SAVE_FIELD_TIE, __VA_ARGS__))); \
    }
