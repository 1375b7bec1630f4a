#include "core/save/NrbfReader.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <unordered_set>

namespace curbside {

namespace {

using Kind = NrbfValue::Kind;
constexpr std::int64_t MAX_ELEMENTS = 0x7FFFFFFF;

bool IsPrimitive(std::uint8_t v) {
    return v >= 1 && v <= 16 && v != 4;
}

// Bytes a primitive takes at least (Char is 1-4 bytes of UTF-8, Decimal a length-prefixed text).
std::size_t MinimumSize(NrbfPrimitive p) {
    switch (p) {
        case NrbfPrimitive::Int16:
        case NrbfPrimitive::UInt16:
            return 2;
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::UInt32:
        case NrbfPrimitive::Single:
            return 4;
        case NrbfPrimitive::Double:
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::UInt64:
        case NrbfPrimitive::TimeSpan:
        case NrbfPrimitive::DateTime:
            return 8;
        default:
            return 1;
    }
}

class Parser {
public:
    Parser(std::string_view bytes, NrbfGraph& graph, std::string& error) : bytes(bytes), graph(graph), error(error) {}

    bool Run() { return ReadHeader() && ReadBody() && CheckReferences(); }

private:
    bool Fail(std::string_view what) {
        if (error.empty()) error = fmt::format("{} (at byte {})", what, pos);
        return false;
    }
    std::size_t Left() const { return bytes.size() - pos; }

    bool U8(std::uint8_t& v) {
        if (Left() < 1) return Fail("the file ends early");
        v = static_cast<std::uint8_t>(bytes[pos++]);
        return true;
    }
    bool Fixed(std::size_t n, std::uint64_t& v) {
        static_assert(std::endian::native == std::endian::little, "the stream is little-endian");
        if (Left() < n) return Fail("the file ends early");
        v = 0;
        std::memcpy(&v, bytes.data() + pos, n);
        pos += n;
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint64_t raw;
        if (!Fixed(4, raw)) return false;
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
        return true;
    }
    bool Count(std::int32_t& v, std::size_t bytesEach, const char* what) {
        if (!I32(v)) return false;
        if (v < 0 || static_cast<std::uint64_t>(v) * bytesEach > Left())
            return Fail(fmt::format("{} {} does not fit in the file", what, v));
        return true;
    }
    bool Id(std::int32_t& v) {
        if (!I32(v)) return false;
        return v != 0 || Fail("object id 0");
    }
    bool Text(std::string_view& s) {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t b;
            if (!U8(b)) return false;
            if (shift == 28 && b > 0x07) return Fail("a string length prefix is malformed");
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > Left()) return Fail(fmt::format("a string of {} bytes does not fit in the file", length));
        s = bytes.substr(pos, length);
        pos += length;
        return true;
    }

    bool ReadHeader() {
        std::uint8_t type;
        std::int32_t headerId, major, minor;
        if (!U8(type)) return false;
        if (type != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader))
            return Fail("no serialization header");
        if (!I32(graph.rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) return Fail(fmt::format("format version {}.{} is not 1.0", major, minor));
        return true;
    }

    bool ReadBody() {
        for (;;) {
            std::uint8_t type;
            if (!U8(type)) return false;
            if (type == static_cast<std::uint8_t>(NrbfRecordType::MessageEnd)) break;
            if (!ReadObjectRecord(type, 0)) return false;
        }
        return Left() == 0 || Fail("bytes after the end of the message");
    }

    // A record that defines an object (or a library, which then precedes one).
    bool ReadObjectRecord(std::uint8_t type, int depth) {
        if (depth > NrbfReader::MAX_DEPTH) return Fail("records nest too deep");
        switch (static_cast<NrbfRecordType>(type)) {
            case NrbfRecordType::BinaryLibrary:
                return ReadLibrary();
            case NrbfRecordType::ClassWithId:
                return ReadClassWithId(depth);
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
                return ReadClass(static_cast<NrbfRecordType>(type), depth);
            case NrbfRecordType::BinaryObjectString:
                return ReadString();
            case NrbfRecordType::BinaryArray:
                return ReadBinaryArray(depth);
            case NrbfRecordType::ArraySinglePrimitive:
                return ReadArraySinglePrimitive();
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                return ReadArraySingle(depth);
            default:
                return Fail(fmt::format("record type {} is not allowed here", type));
        }
    }

    bool ReadLibrary() {
        std::int32_t id;
        std::string_view name;
        if (!Id(id) || !Text(name)) return false;
        return libraries.insert(id).second || Fail(fmt::format("library id {} is declared twice", id));
    }

    bool Register(NrbfObject object, std::uint32_t& index) {
        index = static_cast<std::uint32_t>(graph.objects.size());
        if (!graph.Insert(object.id, index)) return Fail(fmt::format("object id {} is used twice", object.id));
        graph.objects.push_back(object);
        return true;
    }

    bool ReadClassInfo(NrbfClass& c, std::int32_t& id) {
        std::int32_t count;
        if (!Id(id) || !Text(c.name) || !Count(count, 1, "a member count")) return false;
        if (count > NrbfReader::MAX_MEMBERS) return Fail(fmt::format("a class of {} members", count));
        c.members.resize(static_cast<std::size_t>(count));
        for (auto& m : c.members)
            if (!Text(m.name)) return false;
        return UniqueNames(c) || Fail("a member is declared twice");
    }

    static bool UniqueNames(const NrbfClass& c) {
        constexpr std::size_t SMALL = 16;
        if (c.members.size() <= SMALL) {
            for (std::size_t i = 0; i < c.members.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    if (c.members[i].name == c.members[j].name) return false;
            return true;
        }
        std::unordered_set<std::string_view> names;
        for (const auto& m : c.members)
            if (!names.insert(m.name).second) return false;
        return true;
    }

    bool ReadMemberTypes(NrbfClass& c) {
        for (auto& m : c.members) {
            std::uint8_t t;
            if (!U8(t)) return false;
            if (t > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) return Fail("unknown member type");
            m.type = static_cast<NrbfBinaryType>(t);
        }
        for (auto& m : c.members)
            if (!ReadAdditionalInfo(m.type, m.primitive)) return false;
        return true;
    }

    bool ReadAdditionalInfo(NrbfBinaryType type, NrbfPrimitive& primitive) {
        std::string_view name;
        std::int32_t library;
        std::uint8_t p;
        switch (type) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                if (!U8(p)) return false;
                if (!IsPrimitive(p)) return Fail(fmt::format("unknown primitive type {}", p));
                primitive = static_cast<NrbfPrimitive>(p);
                return true;
            case NrbfBinaryType::SystemClass:
                return Text(name);
            case NrbfBinaryType::Class:
                return Text(name) && I32(library);
            default:
                return true;
        }
    }

    bool ReadClass(NrbfRecordType type, int depth) {
        NrbfClass c;
        std::int32_t id;
        if (!ReadClassInfo(c, id)) return false;
        const bool system =
            type == NrbfRecordType::SystemClassWithMembers || type == NrbfRecordType::SystemClassWithMembersAndTypes;
        c.typed =
            type == NrbfRecordType::SystemClassWithMembersAndTypes || type == NrbfRecordType::ClassWithMembersAndTypes;
        if (c.typed && !ReadMemberTypes(c)) return false;
        if (!system) {
            if (!I32(c.libraryId)) return false;
            if (!libraries.count(c.libraryId)) return Fail(fmt::format("library {} is not declared", c.libraryId));
        }
        graph.classes.push_back(std::move(c));
        return ReadInstance(id, static_cast<std::uint32_t>(graph.classes.size() - 1), depth);
    }

    bool ReadClassWithId(int depth) {
        std::int32_t id, metadataId;
        if (!Id(id) || !I32(metadataId)) return false;
        const NrbfObject* metadata = graph.Find(metadataId);
        if (!metadata || metadata->kind != NrbfObject::Kind::Class)
            return Fail(fmt::format("class metadata {} is not declared before its use", metadataId));
        return ReadInstance(id, metadata->classIndex, depth);
    }

    bool ReadInstance(std::int32_t id, std::uint32_t classIndex, int depth) {
        const std::size_t count = graph.classes[classIndex].members.size();
        NrbfObject object;
        object.kind = NrbfObject::Kind::Class;
        object.id = id;
        object.classIndex = classIndex;
        object.firstValue = static_cast<std::uint32_t>(graph.values.size());
        object.valueCount = static_cast<std::uint32_t>(count);
        if (count > Left()) return Fail("the members do not fit in the file");
        std::uint32_t index;
        if (!Register(object, index)) return false;
        // Slots first: inline records met among the members append values of their own.
        graph.values.resize(graph.values.size() + count);
        for (std::size_t i = 0; i < count; ++i) {
            NrbfValue v;
            if (!ReadMember(classIndex, i, v, depth)) return false;
            graph.values[object.firstValue + i] = v;
        }
        return true;
    }

    bool ReadMember(std::uint32_t classIndex, std::size_t i, NrbfValue& v, int depth) {
        const NrbfClass& c = graph.classes[classIndex];
        if (c.typed && c.members[i].type == NrbfBinaryType::Primitive) return ReadPrimitive(c.members[i].primitive, v);
        std::uint32_t nulls = 0;
        return ReadValueRecord(v, depth, nulls, 0);
    }

    bool ReadPrimitive(NrbfPrimitive p, NrbfValue& v) {
        v.kind = Kind::Primitive;
        v.primitive = p;
        if (p == NrbfPrimitive::Decimal) {
            std::string_view text;
            return Text(text);
        }
        if (p == NrbfPrimitive::Char) return SkipChar();
        return Fixed(MinimumSize(p), v.bits);
    }

    bool SkipChar() {
        std::uint8_t lead;
        if (!U8(lead)) return false;
        const std::size_t extra = lead < 0x80             ? 0
                                  : (lead & 0xE0) == 0xC0 ? 1
                                  : (lead & 0xF0) == 0xE0 ? 2
                                  : (lead & 0xF8) == 0xF0 ? 3
                                                          : 4;
        if (extra == 4 || extra > Left()) return Fail("a malformed character");
        pos += extra;
        return true;
    }

    // A value held by a record: a reference, a null (or, in arrays, a run of nulls), a boxed
    // primitive, or an object written in place.
    bool ReadValueRecord(NrbfValue& v, int depth, std::uint32_t& nullRun, std::int64_t entriesLeft) {
        std::uint8_t type;
        if (!U8(type)) return false;
        while (type == static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary))
            if (!ReadLibrary() || !U8(type)) return false;
        switch (static_cast<NrbfRecordType>(type)) {
            case NrbfRecordType::ObjectNull:
                v = {};
                return true;
            case NrbfRecordType::ObjectNullMultiple256:
            case NrbfRecordType::ObjectNullMultiple:
                return ReadNullRun(type, entriesLeft, nullRun);
            case NrbfRecordType::MemberReference:
                return ReadReference(v);
            case NrbfRecordType::MemberPrimitiveTyped:
                return ReadBoxed(v);
            default:
                return ReadInline(type, v, depth);
        }
    }

    bool ReadNullRun(std::uint8_t type, std::int64_t entriesLeft, std::uint32_t& nullRun) {
        std::int32_t n = 0;
        if (type == static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple256)) {
            std::uint8_t b;
            if (!U8(b)) return false;
            n = b;
        } else if (!I32(n)) {
            return false;
        }
        if (n <= 0 || n > entriesLeft) return Fail("a run of nulls does not fit its array");
        nullRun = static_cast<std::uint32_t>(n);
        return true;
    }

    bool ReadReference(NrbfValue& v) {
        std::int32_t id;
        if (!Id(id)) return false;
        v = {};
        v.kind = Kind::Reference;
        v.bits = static_cast<std::uint32_t>(id);
        return true;
    }

    bool ReadBoxed(NrbfValue& v) {
        std::uint8_t p;
        if (!U8(p)) return false;
        if (!IsPrimitive(p)) return Fail(fmt::format("unknown primitive type {}", p));
        return ReadPrimitive(static_cast<NrbfPrimitive>(p), v);
    }

    bool ReadInline(std::uint8_t type, NrbfValue& v, int depth) {
        const std::size_t before = graph.objects.size();
        if (type == static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary))
            return Fail("a library where a value belongs");
        if (!ReadObjectRecord(type, depth + 1)) return false;
        if (graph.objects.size() <= before) return Fail("a record without an object where a value belongs");
        v = {};
        v.kind = Kind::Reference;
        v.bits = static_cast<std::uint32_t>(graph.objects[before].id);
        return true;
    }

    bool ReadString() {
        NrbfObject object;
        object.kind = NrbfObject::Kind::String;
        if (!Id(object.id) || !Text(object.text)) return false;
        std::uint32_t index;
        return Register(object, index);
    }

    bool ReadBinaryArray(int depth) {
        NrbfObject object;
        object.kind = NrbfObject::Kind::Array;
        std::uint8_t shape = 0, elementType = 0;
        if (!Id(object.id) || !U8(shape)) return false;
        if (shape > 5) return Fail("unknown array shape");
        if (!Count(object.rank, 4, "an array rank")) return false;
        if (object.rank == 0) return Fail("an array of rank 0");
        if (!ReadLengths(object, shape >= 3)) return false;
        if (!U8(elementType)) return false;
        if (elementType > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray))
            return Fail("unknown array element type");
        NrbfPrimitive primitive = NrbfPrimitive::None;
        if (!ReadAdditionalInfo(static_cast<NrbfBinaryType>(elementType), primitive)) return false;
        if (elementType == static_cast<std::uint8_t>(NrbfBinaryType::Primitive))
            return ReadPrimitiveElements(object, primitive);
        return ReadEntries(object, depth);
    }

    bool ReadLengths(NrbfObject& object, bool withLowerBounds) {
        object.length = 1;
        for (std::int32_t i = 0; i < object.rank; ++i) {
            std::int32_t n;
            if (!I32(n)) return false;
            if (n < 0) return Fail("a negative array length");
            object.length *= n;
            if (object.length > MAX_ELEMENTS) return Fail("an array too large");
        }
        std::int32_t bound;
        for (std::int32_t i = 0; withLowerBounds && i < object.rank; ++i)
            if (!I32(bound)) return false;
        return true;
    }

    bool ReadArraySinglePrimitive() {
        NrbfObject object;
        object.kind = NrbfObject::Kind::Array;
        std::int32_t length;
        std::uint8_t p;
        if (!Id(object.id) || !I32(length) || !U8(p)) return false;
        if (length < 0) return Fail("a negative array length");
        if (!IsPrimitive(p)) return Fail(fmt::format("unknown primitive type {}", p));
        object.length = length;
        return ReadPrimitiveElements(object, static_cast<NrbfPrimitive>(p));
    }

    bool ReadArraySingle(int depth) {
        NrbfObject object;
        object.kind = NrbfObject::Kind::Array;
        std::int32_t length;
        if (!Id(object.id) || !I32(length)) return false;
        if (length < 0) return Fail("a negative array length");
        object.length = length;
        return ReadEntries(object, depth);
    }

    // Primitive elements are checked and skipped: nothing of ours is stored in them.
    bool ReadPrimitiveElements(NrbfObject& object, NrbfPrimitive p) {
        if (static_cast<std::uint64_t>(object.length) * MinimumSize(p) > Left())
            return Fail(fmt::format("an array of {} elements does not fit in the file", object.length));
        object.primitiveElements = true;
        NrbfValue ignored;
        for (std::int64_t i = 0; i < object.length; ++i)
            if (!ReadPrimitive(p, ignored)) return false;
        std::uint32_t index;
        return Register(object, index);
    }

    // Entries are stored as they come, a run of nulls as one entry: a long array of nulls
    // costs nothing, whatever length it declares.
    bool ReadEntries(NrbfObject& object, int depth) {
        std::uint32_t index;
        if (!Register(object, index)) return false;
        std::vector<NrbfValue> entries;
        entries.reserve(
            static_cast<std::size_t>(std::min<std::int64_t>(object.length, static_cast<std::int64_t>(Left() / 5))));
        for (std::int64_t filled = 0; filled < object.length;) {
            NrbfValue v;
            std::uint32_t nulls = 0;
            if (!ReadValueRecord(v, depth, nulls, object.length - filled)) return false;
            if (nulls) v.count = nulls;
            filled += v.count;
            entries.push_back(v);
        }
        NrbfObject& stored = graph.objects[index];
        stored.firstValue = static_cast<std::uint32_t>(graph.values.size());
        stored.valueCount = static_cast<std::uint32_t>(entries.size());
        graph.values.insert(graph.values.end(), entries.begin(), entries.end());
        return true;
    }

    bool CheckReferences() {
        if (!graph.Find(graph.rootId)) return Fail(fmt::format("the root object {} is not in the file", graph.rootId));
        for (const auto& v : graph.values)
            if (v.kind == Kind::Reference && !graph.Find(v.ReferenceId()))
                return Fail(fmt::format("a reference to object {}, which is not in the file", v.ReferenceId()));
        return true;
    }

    std::string_view bytes;
    std::size_t pos = 0;
    NrbfGraph& graph;
    std::string& error;
    std::unordered_set<std::int32_t> libraries;
};

}  // namespace

bool NrbfReader::Read(std::string_view bytes, NrbfGraph& graph, std::string& error) {
    graph = NrbfGraph{};
    error.clear();
    // No stream holds more objects than bytes; ids beyond that go to the map.
    graph.SetDenseLimit(bytes.size() + 1);
    graph.objects.reserve(bytes.size() / 64 + 4);
    graph.values.reserve(bytes.size() / 16 + 8);
    Parser parser(bytes, graph, error);
    return parser.Run();
}

}  // namespace curbside
