#pragma once
// What a live record's text was last written from, so that a flush can tell that the record has
// not changed without writing it again. Only records whose text is by construction made of
// their listed fields and nothing else qualify: declared with CURBSIDE_SAVE_FIELDS, and every
// field of a kind whose JSON form nlohmann builds itself from its value alone — booleans,
// integers, float, double, std::string, and std::vector, std::array or std::map (keyed by
// integers or strings) of those. Floats are compared by their bits: 0.0 and -0.0 are written
// differently. Any other record is written at every flush.

#include "engine/BitCast.h"

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace curbside {

class SaveRecordSnapshot {
public:
    virtual ~SaveRecordSnapshot() = default;

    std::string text;  // the text the fields below gave
};

namespace detail {

// SUPPORTED: the field kind qualifies; Same: the two values give the same text.
template <typename T>
struct SnapshotField {
    static constexpr bool SUPPORTED = false;
};

template <std::integral T>
struct SnapshotField<T> {
    static constexpr bool SUPPORTED = true;
    static bool Same(T a, T b) { return a == b; }
};

template <typename T>
requires std::same_as<T, float> || std::same_as<T, double>
struct SnapshotField<T> {
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    static constexpr bool SUPPORTED = true;
    static bool Same(T a, T b) { return engine::BitCast<Bits>(a) == engine::BitCast<Bits>(b); }
};

template <>
struct SnapshotField<std::string> {
    static constexpr bool SUPPORTED = true;
    static bool Same(const std::string& a, const std::string& b) { return a == b; }
};

template <typename Range, typename Element>
bool SameElements(const Range& a, const Range& b) {
    if (a.size() != b.size()) return false;
    auto x = a.begin();
    for (auto y = b.begin(); y != b.end(); ++x, ++y)
        if (!SnapshotField<Element>::Same(*x, *y)) return false;
    return true;
}

template <typename E>
struct SnapshotField<std::vector<E>> {
    static constexpr bool SUPPORTED = SnapshotField<E>::SUPPORTED;
    static bool Same(const std::vector<E>& a, const std::vector<E>& b) { return SameElements<std::vector<E>, E>(a, b); }
};

template <typename E, std::size_t N>
struct SnapshotField<std::array<E, N>> {
    static constexpr bool SUPPORTED = SnapshotField<E>::SUPPORTED;
    static bool Same(const std::array<E, N>& a, const std::array<E, N>& b) {
        return SameElements<std::array<E, N>, E>(a, b);
    }
};

// Equal keys of these kinds sort alike, so equal maps are written in the same order.
template <typename K, typename V>
struct SnapshotField<std::map<K, V>> {
    static constexpr bool SUPPORTED = (std::integral<K> || std::same_as<K, std::string>)&&SnapshotField<V>::SUPPORTED;
    static bool Same(const std::map<K, V>& a, const std::map<K, V>& b) {
        if (a.size() != b.size()) return false;
        auto x = a.begin();
        for (auto y = b.begin(); y != b.end(); ++x, ++y)
            if (x->first != y->first || !SnapshotField<V>::Same(x->second, y->second)) return false;
        return true;
    }
};

template <typename T>
concept ListsSaveFields = requires(const T& t) {
    CurbsideSaveFields(t, std::type_identity<T>{});
};

template <typename Refs>
struct SnapshotValues {
    static constexpr bool SUPPORTED = false;
};

template <typename... Fields>
struct SnapshotValues<std::tuple<Fields...>> {
    using Values = std::tuple<std::remove_cvref_t<Fields>...>;
    static constexpr bool SUPPORTED = ((SnapshotField<std::remove_cvref_t<Fields>>::SUPPORTED &&
                                        std::is_copy_assignable_v<std::remove_cvref_t<Fields>>)&&...);

    static bool Same(const Values& values, const std::tuple<Fields...>& fields) {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return (SnapshotField<std::remove_cvref_t<Fields>>::Same(std::get<I>(values), std::get<I>(fields)) && ...);
        }
        (std::index_sequence_for<Fields...>{});
    }
};

template <typename T>
auto FieldsOf(const T& record) {
    return CurbsideSaveFields(record, std::type_identity<T>{});
}

template <typename T>
constexpr std::size_t FieldCount() {
    return std::tuple_size_v<decltype(FieldsOf(std::declval<const T&>()))>;
}

template <typename T>
constexpr bool CanSnapshot() {
    if constexpr (ListsSaveFields<T>)
        return SnapshotValues<decltype(FieldsOf(std::declval<const T&>()))>::SUPPORTED;
    else
        return false;
}

template <typename T>
class FieldSnapshot final : public SaveRecordSnapshot {
    using Traits = SnapshotValues<decltype(FieldsOf(std::declval<const T&>()))>;

public:
    explicit FieldSnapshot(const T& record) : values(FieldsOf(record)) {}

    bool Same(const T& record) const { return Traits::Same(values, FieldsOf(record)); }
    void Take(const T& record) { values = FieldsOf(record); }

private:
    typename Traits::Values values;
};

}  // namespace detail

}  // namespace curbside
