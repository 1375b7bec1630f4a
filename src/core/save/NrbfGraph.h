#pragma once
// An MS-NRBF stream as records, before any of it is bound to game types: the classes it
// declares, the objects it holds (class instances, arrays, strings) and their member values.
// Strings are views into the decoded bytes, which must outlive the graph.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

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

struct NrbfValue {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    NrbfPrimitive primitive = NrbfPrimitive::None;
    std::uint32_t count = 1;  // array entries only: how many consecutive nulls this one stands for
    std::uint64_t bits = 0;   // a primitive's little-endian bits (Char and Decimal are not kept)

    bool IsNull() const { return kind == Kind::Null; }
    bool Is(NrbfPrimitive type) const { return kind == Kind::Primitive && primitive == type; }
    std::int32_t ReferenceId() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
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
    std::int32_t libraryId = 0;  // 0 for system classes
    bool typed = false;          // members carry their types (…WithMembersAndTypes)
    std::vector<NrbfMember> members;

    int IndexOf(std::string_view memberName) const {
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i].name == memberName) return static_cast<int>(i);
        return -1;
    }
};

struct NrbfObject {
    enum class Kind : std::uint8_t { Class, Array, String };
    Kind kind = Kind::Class;
    std::int32_t id = 0;
    std::uint32_t classIndex = 0;  // Class: into NrbfGraph::classes
    std::uint32_t firstValue = 0;  // Class members, or array entries, in NrbfGraph::values
    std::uint32_t valueCount = 0;
    std::int64_t length = 0;         // Array: number of elements (null runs expanded)
    std::int32_t rank = 1;           // Array
    bool primitiveElements = false;  // Array: elements are raw primitives (not kept)
    std::string_view text;           // String
};

struct NrbfGraph {
    std::int32_t rootId = 0;
    std::vector<NrbfClass> classes;
    std::vector<NrbfObject> objects;
    std::vector<NrbfValue> values;

    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

    // Ids below denseLimit are looked up in a table (writers number their objects from 1 up);
    // the rest, which a hostile file can pick freely, in a map.
    void SetDenseLimit(std::size_t limit) {
        denseLimit = limit;
        dense.reserve(std::min<std::size_t>(limit, 1024));
    }
    bool Insert(std::int32_t id, std::uint32_t position) {
        if (id > 0 && static_cast<std::size_t>(id) < denseLimit) {
            const auto i = static_cast<std::size_t>(id);
            if (i >= dense.size()) dense.resize(std::max(i + 1, dense.size() * 2), NONE);
            if (dense[i] != NONE) return false;
            dense[i] = position;
            return true;
        }
        return sparse.emplace(id, position).second;
    }
    std::uint32_t IndexOf(std::int32_t id) const {
        if (id > 0 && static_cast<std::size_t>(id) < denseLimit)
            return static_cast<std::size_t>(id) < dense.size() ? dense[static_cast<std::size_t>(id)] : NONE;
        auto it = sparse.find(id);
        return it == sparse.end() ? NONE : it->second;
    }
    const NrbfObject* Find(std::int32_t id) const {
        const std::uint32_t i = IndexOf(id);
        return i == NONE ? nullptr : &objects[i];
    }
    const NrbfValue& Value(const NrbfObject& object, std::uint32_t i) const { return values[object.firstValue + i]; }

private:
    std::size_t denseLimit = 0;
    std::vector<std::uint32_t> dense;
    std::unordered_map<std::int32_t, std::uint32_t> sparse;
};

}  // namespace curbside
