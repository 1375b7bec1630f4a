#pragma once
// An MS-NRBF stream as records, before any of it is bound to game types: the classes it
// declares, the objects it holds (class instances, arrays, strings) and their member values.
// Strings are views into the decoded bytes, which must outlive the graph. Everything lives in a
// few flat arrays: a save of a hundred objects costs a handful of allocations.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "engine/MemoryResource.h"

namespace curbside {

enum class NrbfRecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitive : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

inline constexpr std::uint32_t NRBF_NONE = 0xFFFFFFFFu;

struct NrbfValue {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    std::uint64_t bits = 0;  // a primitive's little-endian bits (Char and Decimal are not kept); a reference's id
    // Null array entries: how many consecutive nulls this one stands for. Reference: the position
    // of the object named, once the read is done.
    std::uint32_t extra = 1;
    Kind kind = Kind::Null;
    NrbfPrimitive primitive = NrbfPrimitive::None;

    static NrbfValue Reference(std::int32_t id, std::uint32_t target = NRBF_NONE) {
        NrbfValue v;
        v.kind = Kind::Reference;
        v.bits = static_cast<std::uint32_t>(id);
        v.extra = target;
        return v;
    }

    bool IsNull() const { return kind == Kind::Null; }
    bool IsReference() const { return kind == Kind::Reference; }
    bool Is(NrbfPrimitive type) const { return kind == Kind::Primitive && primitive == type; }
    std::uint32_t Count() const { return kind == Kind::Null ? extra : 1; }
    std::int32_t Id() const { return AsInt32(); }
    std::uint32_t Target() const { return extra; }
    std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
    float AsSingle() const {
        std::uint32_t raw = static_cast<std::uint32_t>(bits);
        float f;
        std::memcpy(&f, &raw, sizeof f);
        return f;
    }
    bool AsBoolean() const { return bits != 0; }
};

struct NrbfMember {
    std::string_view name;
    NrbfBinaryType type = NrbfBinaryType::Object;
    NrbfPrimitive primitive = NrbfPrimitive::None;  // for Primitive and PrimitiveArray members
};

struct NrbfClass {
    std::string_view name;
    std::int32_t libraryId = 0;     // 0 for system classes
    bool typed = false;             // members carry their types (…WithMembersAndTypes)
    std::uint32_t firstMember = 0;  // in NrbfGraph::members
    std::uint32_t memberCount = 0;
};

struct NrbfObject {
    enum class Kind : std::uint8_t { Class, Array, String };
    Kind kind = Kind::Class;
    bool primitiveElements = false;  // Array: elements are raw primitives (not kept)
    std::int32_t id = 0;
    std::int32_t rank = 1;         // Array
    std::uint32_t classIndex = 0;  // Class: into NrbfGraph::classes
    std::uint32_t firstValue = 0;  // Class members, or array entries, in NrbfGraph::values
    std::uint32_t valueCount = 0;
    std::int64_t length = 0;  // Array: number of elements (null runs expanded)
    std::string_view text;    // String
};

// Object ids to positions. Ids below the dense limit are looked up in a table (writers number
// their objects from 1 up); the rest, which a hostile file can pick freely, in a map.
class NrbfIdTable {
public:
    explicit NrbfIdTable(engine::pmr::memory_resource* memory = engine::pmr::get_default_resource())
        : dense(memory), sparse(memory) {}

    void Reset(std::size_t denseLimit, std::size_t expected) {
        limit = denseLimit;
        dense.assign(std::min(expected, limit), NRBF_NONE);
        sparse.clear();
    }
    // False when the id is already taken.
    bool Insert(std::int32_t id, std::uint32_t position) {
        if (id > 0 && static_cast<std::size_t>(id) < limit) {
            const auto i = static_cast<std::size_t>(id);
            if (i >= dense.size()) dense.resize(std::min(limit, std::max(i + 1, dense.size() * 2)), NRBF_NONE);
            if (dense[i] != NRBF_NONE) return false;
            dense[i] = position;
            return true;
        }
        return sparse.emplace(id, position).second;
    }
    std::uint32_t Find(std::int32_t id) const {
        if (id > 0 && static_cast<std::size_t>(id) < limit)
            return static_cast<std::size_t>(id) < dense.size() ? dense[static_cast<std::size_t>(id)] : NRBF_NONE;
        auto it = sparse.find(id);
        return it == sparse.end() ? NRBF_NONE : it->second;
    }

private:
    std::size_t limit = 0;
    engine::pmr::vector<std::uint32_t> dense;
    engine::pmr::unordered_map<std::int32_t, std::uint32_t> sparse;
};

// The arrays come from one memory resource: a decode can keep them all in a buffer of its own.
struct NrbfGraph {
    explicit NrbfGraph(engine::pmr::memory_resource* memory = engine::pmr::get_default_resource())
        : classes(memory), members(memory), objects(memory), values(memory), ids(memory) {}

    std::int32_t rootId = 0;
    std::uint32_t root = NRBF_NONE;  // the root object's position, once the read is done
    engine::pmr::vector<NrbfClass> classes;
    engine::pmr::vector<NrbfMember> members;
    engine::pmr::vector<NrbfObject> objects;
    engine::pmr::vector<NrbfValue> values;
    NrbfIdTable ids;

    static constexpr std::uint32_t NONE = NRBF_NONE;

    std::uint32_t IndexOf(std::int32_t id) const { return ids.Find(id); }
    const NrbfObject* Find(std::int32_t id) const {
        const std::uint32_t i = ids.Find(id);
        return i == NONE ? nullptr : &objects[i];
    }
    std::span<const NrbfMember> Members(const NrbfClass& c) const {
        return {members.data() + c.firstMember, c.memberCount};
    }
    int MemberIndex(const NrbfClass& c, std::string_view name) const {
        const auto list = Members(c);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].name == name) return static_cast<int>(i);
        return -1;
    }
    const NrbfValue& Value(const NrbfObject& object, std::uint32_t i) const { return values[object.firstValue + i]; }
    std::span<const NrbfValue> Values(const NrbfObject& object) const {
        return {values.data() + object.firstValue, object.valueCount};
    }
};

}  // namespace curbside
