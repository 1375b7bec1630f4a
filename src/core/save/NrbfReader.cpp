/*
 * Turns a byte buffer holding an NRBF stream into the flat arrays of an NrbfGraph. Read empties
 * the graph, sizes it from the input length and runs a Parser, which walks the bytes once with a
 * forward cursor: header, object records up to the end marker, then a pass that resolves
 * references. The record readers recurse for objects written in place and share the cursor, the
 * graph and a stack of array entries. Failure travels up as false, with the reason in the error
 * string. An object enters the graph before its members or entries are read; references to
 * in-place objects rely on that order.
 */
#include "core/save/NrbfReader.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cstring>
#include <unordered_set>
#include <utility>

namespace curbside {

namespace {

using Kind = NrbfValue::Kind;
// Upper bound on the product of an array's dimensions, the largest positive 32-bit integer, so a
// null run checked against an array's length also fits the 32-bit count of its entry.
constexpr std::int64_t MAX_ELEMENTS = 0x7FFFFFFF;

// Accepts the type bytes that NrbfPrimitive names; 4 is a gap in that enum. The upper bound also
// keeps a checked type within FIXED_SIZE, which has 17 entries.
bool IsPrimitive(std::uint8_t v) {
    return v >= 1 && v <= 16 && v != 4;
}

// Bytes each primitive takes; 0 for Char (1-4 bytes of UTF-8) and Decimal (a length-prefixed
// text), which are read one by one.
constexpr std::array<std::uint8_t, 17> FIXED_SIZE = {0, 1, 1, 0, 0, 0, 8, 2, 4, 8, 1, 4, 8, 8, 2, 4, 8};

// A result of 0 means the size must be found by reading the value, not that the value is empty.
std::size_t FixedSize(NrbfPrimitive p) {
    return FIXED_SIZE[static_cast<std::uint8_t>(p)];
}

// The least a primitive can take, for checking a declared count against the bytes left.
std::size_t MinimumSize(NrbfPrimitive p) {
    // Raising 0 to 1 matters: a Char or a Decimal takes at least one byte, and a factor of 0 would
    // let a declared count of them pass whatever its size.
    return std::max<std::size_t>(FixedSize(p), 1);
}

// One-shot recursive descent over the bytes. Each reader starts with the cursor just past what its
// caller consumed and returns false as soon as something does not fit; callers must then stop,
// since the cursor may stand in the middle of a record.
class Parser {
public:
    Parser(std::string_view bytes, NrbfGraph& graph, std::string& error)
        : begin(bytes.data()), p(bytes.data()), end(bytes.data() + bytes.size()), graph(graph), error(error) {
        // Library ids up to the input's byte count go to the dense table, which starts at no more
        // than 8 slots and grows when a higher id arrives.
        libraries.Reset(bytes.size() + 1, 8);
    }

    // The short-circuit order is required: Link can only resolve forward references once the body
    // has been read to its end.
    bool Run() { return ReadHeader() && ReadBody() && Link(); }

private:
    // Out of line, so that the reading paths carry no formatting and no temporaries.
    [[gnu::cold, gnu::noinline]] bool Fail(std::string_view what) {
        // The first reason is kept, so a later call cannot replace it. The offset is that of the
        // cursor, which usually stands just after the bytes that were refused.
        if (error.empty()) error = fmt::format("{} (at byte {})", what, p - begin);
        return false;
    }
    template <typename... Args>
    [[gnu::cold, gnu::noinline]] bool Fail(fmt::format_string<Args...> format, Args&&... args) {
        // Formats and then calls the overload above. A plain literal without arguments goes
        // straight to that overload, because a non-template is preferred when the conversions rank
        // equally.
        return Fail(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    [[gnu::cold, gnu::noinline]] bool Ends() { return Fail("the file ends early"); }
    std::size_t Left() const { return static_cast<std::size_t>(end - p); }

    bool U8(std::uint8_t& v) {
        if (p == end) [[unlikely]]
            return Ends();
        v = static_cast<std::uint8_t>(*p++);
        return true;
    }
    // Reads N little-endian bytes into the low end of v. The copy works at unaligned positions,
    // and clearing v first leaves the upper bits zero: an Int16 of -1 gives 0xFFFF, not a
    // sign-extended value.
    template <std::size_t N>
    bool Fixed(std::uint64_t& v) {
        static_assert(std::endian::native == std::endian::little, "the stream is little-endian");
        if (Left() < N) [[unlikely]]
            return Ends();
        v = 0;
        std::memcpy(&v, p, N);
        p += N;
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint64_t raw;
        if (!Fixed<4>(raw)) return false;
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
        return true;
    }
    // Reads a count and refuses it unless that many items of at least bytesEach bytes could still
    // follow. This comes before memory is sized by the count. The product is taken in 64 bits: a
    // rank of 3 at 4 bytes each needs 12 bytes left.
    bool Count(std::int32_t& v, std::size_t bytesEach, const char* what) {
        if (!I32(v)) return false;
        if (v < 0 || static_cast<std::uint64_t>(v) * bytesEach > Left()) [[unlikely]]
            return Fail("{} {} does not fit in the file", what, v);
        return true;
    }
    // Zero is refused where an id is declared or referred to, so an object or library cannot be
    // stored under it.
    bool Id(std::int32_t& v) {
        if (!I32(v)) return false;
        return v != 0 || Fail("object id 0");
    }
    // The view points into the input and copies nothing. Length adds bits with OR, so the variable
    // must start at 0.
    bool Text(std::string_view& s) {
        std::uint32_t length = 0;
        if (!Length(length)) return false;
        if (length > Left()) [[unlikely]]
            return Fail("a string of {} bytes does not fit in the file", length);
        s = std::string_view(p, length);
        p += length;
        return true;
    }
    // 7 bits a byte, low bits first, at most five bytes.
    bool Length(std::uint32_t& length) {
        // Bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300. The fifth byte, at shift 28, may hold
        // at most 7: that keeps the result within 31 bits and also rules out a continuation bit,
        // so the loop ends there at the latest.
        for (int shift = 0;; shift += 7) {
            std::uint8_t b = 0;
            if (!U8(b)) return false;
            if (shift == 28 && b > 0x07) [[unlikely]]
                return Fail("a string length prefix is malformed");
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
    }

    bool ReadHeader() {
        std::uint8_t type = 0;
        std::int32_t headerId, major, minor;
        if (!U8(type)) return false;
        if (type != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader))
            return Fail("no serialization header");
        // The root id is only noted here, as its object comes later in the stream; Link looks it
        // up. The header id is read to move the cursor and is otherwise unused.
        if (!I32(graph.rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) return Fail("format version {}.{} is not 1.0", major, minor);
        return true;
    }

    // Top-level records start at depth 0. The end marker must be the last byte of the input, so a
    // stream with something appended is refused rather than read in part.
    bool ReadBody() {
        for (;;) {
            std::uint8_t type = 0;
            if (!U8(type)) return false;
            if (type == static_cast<std::uint8_t>(NrbfRecordType::MessageEnd)) break;
            if (!ReadObjectRecord(type, 0)) return false;
        }
        return Left() == 0 || Fail("bytes after the end of the message");
    }

    // A record that defines an object (or a library, which then precedes one).
    bool ReadObjectRecord(std::uint8_t type, int depth) {
        // Records written inside others recurse through ReadInline, which adds one to the depth.
        // This limit bounds the call stack, whatever nesting the input holds.
        if (depth > NrbfReader::MAX_DEPTH) [[unlikely]]
            return Fail("records nest too deep");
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
            // Nulls, references and boxed primitives define no object and are valid only as
            // values, so they are refused here, as are type bytes outside the enum.
            default:
                return Fail("record type {} is not allowed here", type);
        }
    }

    bool ReadLibrary() {
        std::int32_t id;
        std::string_view name;
        if (!Id(id) || !Text(name)) return false;
        // Only the presence of the id is ever asked for, so the stored position is a dummy 0 and
        // the name is dropped once it has been read past.
        return libraries.Insert(id, 0) || Fail("library id {} is declared twice", id);
    }

    // Appends an object of that id; null (and the reason in error) when the id is taken. The
    // pointer is good until the next object is added.
    NrbfObject* AddObject(std::int32_t id, NrbfObject::Kind kind) {
        // Taken before the append, so it equals the index of the new object. The id is claimed
        // first: on a duplicate, the object array stays as it was.
        const auto position = static_cast<std::uint32_t>(graph.objects.size());
        if (!graph.ids.Insert(id, position)) [[unlikely]] {
            Fail("object id {} is used twice", id);
            return nullptr;
        }
        NrbfObject& o = graph.objects.emplace_back();
        o.kind = kind;
        o.id = id;
        return &o;
    }
    // Adds an object whose fields were gathered in a local. The copy replaces the whole entry, id
    // and kind included, so both must be set beforehand.
    bool Register(const NrbfObject& object) {
        NrbfObject* o = AddObject(object.id, object.kind);
        if (o) *o = object;
        return o != nullptr;
    }

    bool ReadClassInfo(NrbfClass& c, std::int32_t& id) {
        std::int32_t count;
        // Each member name takes at least its one-byte length prefix, hence one byte per member
        // when checking the count.
        if (!Id(id) || !Text(c.name) || !Count(count, 1, "a member count")) return false;
        if (count > NrbfReader::MAX_MEMBERS) return Fail("a class of {} members", count);
        // The members of one class lie side by side in the shared array. Nothing else is appended
        // between the resize and the last name, so the span being walked stays valid.
        c.firstMember = static_cast<std::uint32_t>(graph.members.size());
        c.memberCount = static_cast<std::uint32_t>(count);
        graph.members.resize(graph.members.size() + c.memberCount);
        for (NrbfMember& m : MembersOf(c))
            if (!Text(m.name)) return false;
        return UniqueNames(MembersOf(c)) || Fail("a member is declared twice");
    }

    std::span<NrbfMember> MembersOf(const NrbfClass& c) {
        return {graph.members.data() + c.firstMember, c.memberCount};
    }

    // Lookup by name returns the first match, so a repeated name would hide the later member. Up
    // to 16 names are compared pairwise, at most 120 comparisons and no allocation; larger classes
    // use a hash set.
    static bool UniqueNames(std::span<const NrbfMember> members) {
        constexpr std::size_t SMALL = 16;
        if (members.size() <= SMALL) {
            for (std::size_t i = 0; i < members.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    if (members[i].name == members[j].name) return false;
            return true;
        }
        std::unordered_set<std::string_view> names;
        for (const auto& m : members)
            if (!names.insert(m.name).second) return false;
        return true;
    }

    // The stream lists the type bytes of all members first and the extra details after them, so
    // two passes are needed. For the bytes 0, 1, 0, 8, 11 the first pass gives Primitive, String,
    // Primitive; the second skips the String and makes the others Int32 and Single.
    bool ReadMemberTypes(const NrbfClass& c) {
        for (NrbfMember& m : MembersOf(c)) {
            std::uint8_t t = 0;
            if (!U8(t)) return false;
            if (t > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) return Fail("unknown member type");
            m.type = static_cast<NrbfBinaryType>(t);
        }
        for (NrbfMember& m : MembersOf(c))
            if (!ReadAdditionalInfo(m.type, m.primitive)) return false;
        return true;
    }

    // Details depend on the type: a primitive code, a class name, or a class name with a library
    // id. Names and library ids are read only to keep the cursor in step; String, Object and the
    // arrays of those have no details.
    bool ReadAdditionalInfo(NrbfBinaryType type, NrbfPrimitive& primitive) {
        std::string_view name;
        std::int32_t library;
        std::uint8_t t = 0;
        switch (type) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                if (!U8(t)) return false;
                if (!IsPrimitive(t)) return Fail("unknown primitive type {}", t);
                primitive = static_cast<NrbfPrimitive>(t);
                return true;
            case NrbfBinaryType::SystemClass:
                return Text(name);
            case NrbfBinaryType::Class:
                return Text(name) && I32(library);
            default:
                return true;
        }
    }

    // The parts must be read in stream order: names, types if the record has them, then the
    // library id for non-system classes. A library has to be declared before the class that names
    // it. The class is stored before its first instance is read, since the instance refers to it
    // by index.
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
            if (libraries.Find(c.libraryId) == NRBF_NONE) return Fail("library {} is not declared", c.libraryId);
        }
        graph.classes.push_back(c);
        return ReadInstance(id, static_cast<std::uint32_t>(graph.classes.size() - 1), depth);
    }

    // Another instance of a class seen earlier: the metadata id is the id of an object, and that
    // object's class index is reused. The object may be one still being read, because ReadInstance
    // sets its class index before it reads the members.
    bool ReadClassWithId(int depth) {
        std::int32_t id, metadataId;
        if (!Id(id) || !I32(metadataId)) return false;
        const NrbfObject* metadata = graph.Find(metadataId);
        if (!metadata || metadata->kind != NrbfObject::Kind::Class) [[unlikely]]
            return Fail("class metadata {} is not declared before its use", metadataId);
        return ReadInstance(id, metadata->classIndex, depth);
    }

    bool ReadInstance(std::int32_t id, std::uint32_t classIndex, int depth) {
        // Copied: inline records among the members may add classes and members.
        const NrbfClass c = graph.classes[classIndex];
        // A member takes at least one byte, even a null, so 100 members with 5 bytes left cannot
        // be complete. Checking here also stops short records that reuse a large class from
        // growing the value array beyond what the input could fill.
        if (c.memberCount > Left()) [[unlikely]]
            return Fail("the members do not fit in the file");
        const auto first = static_cast<std::uint32_t>(graph.values.size());
        NrbfObject* o = AddObject(id, NrbfObject::Kind::Class);
        if (!o) return false;
        // The pointer is used only up to here; reading the members may add objects and move the
        // array.
        o->classIndex = classIndex;
        o->firstValue = first;
        o->valueCount = c.memberCount;
        // Slots first: inline records met among the members append values of their own.
        graph.values.resize(first + c.memberCount);
        for (std::uint32_t i = 0; i < c.memberCount; ++i) {
            // Looked up again on each turn, since a record read for the previous member may have
            // grown the member array. Only a typed Primitive member is stored as raw bytes; in an
            // untyped class even a primitive arrives as a boxed record.
            const NrbfMember& m = graph.members[c.firstMember + i];
            const bool ok = c.typed && m.type == NrbfBinaryType::Primitive
                                ? ReadPrimitive(m.primitive, graph.values[first + i])
                                : ReadMemberValue(first + i, depth);
            if (!ok) return false;
        }
        return true;
    }

    // Members are mostly references, nulls or strings written in place: those are read here
    // directly, anything else through the general path.
    bool ReadMemberValue(std::uint32_t slot, int depth) {
        if (ReadSimpleEntry(graph.values[slot])) return true;
        // The depth test mirrors the general path, which reads an in-place object at depth + 1. A
        // string at the limit therefore falls through and gets the same error there.
        if (Left() > 0 && *p == static_cast<char>(NrbfRecordType::BinaryObjectString) &&
            depth < NrbfReader::MAX_DEPTH) {
            ++p;
            // Adds no values: the slot stays where it is.
            return ReadString(&graph.values[slot]);
        }
        // Read into a local because an in-place object can grow the value array and move the slot;
        // the slot is found again by index afterwards. Passing 0 entries left makes a run of nulls
        // fail, as one member can hold only one value.
        NrbfValue v;
        std::uint32_t nulls = 0;
        if (!ReadValueRecord(v, depth, nulls, 0)) return false;
        graph.values[slot] = v;
        return true;
    }

    // A MemberReference or an ObjectNull, when the bytes are there; false (nothing read)
    // otherwise, for the general path to deal with.
    bool ReadSimpleEntry(NrbfValue& v) {
        if (Left() >= 5 && *p == static_cast<char>(NrbfRecordType::MemberReference)) {
            std::int32_t id;
            std::memcpy(&id, p + 1, sizeof id);
            // A zero id is left unread so that the general path meets it again and reports the
            // error.
            if (id == 0) return false;
            p += 5;
            v = NrbfValue::Reference(id);
            return true;
        }
        if (Left() >= 1 && *p == static_cast<char>(NrbfRecordType::ObjectNull)) {
            ++p;
            v = NrbfValue{};
            return true;
        }
        return false;
    }

    // The type must have passed IsPrimitive. For Char and Decimal the kind and type are set but
    // the bits are not filled in; the value is only read past.
    bool ReadPrimitive(NrbfPrimitive type, NrbfValue& v) {
        v.kind = Kind::Primitive;
        v.primitive = type;
        switch (FixedSize(type)) {
            case 1:
                return Fixed<1>(v.bits);
            case 2:
                return Fixed<2>(v.bits);
            case 4:
                return Fixed<4>(v.bits);
            case 8:
                return Fixed<8>(v.bits);
            default:
                return SkipVariable(type);
        }
    }

    bool SkipVariable(NrbfPrimitive type) {
        if (type == NrbfPrimitive::Decimal) {
            std::string_view text;
            return Text(text);
        }
        return SkipChar();
    }

    bool SkipChar() {
        std::uint8_t lead = 0;
        if (!U8(lead)) return false;
        // The lead byte tells how many bytes follow: 0xE2 matches the 0xE0 pattern and gives 2, a
        // character of three bytes. The value 4 marks a byte that cannot start a character, such
        // as 0x80.
        const std::size_t extra = lead < 0x80             ? 0
                                  : (lead & 0xE0) == 0xC0 ? 1
                                  : (lead & 0xF0) == 0xE0 ? 2
                                  : (lead & 0xF8) == 0xF0 ? 3
                                                          : 4;
        if (extra == 4 || extra > Left()) return Fail("a malformed character");
        p += extra;
        return true;
    }

    // A value held by a record: a reference, a null (or, in arrays, a run of nulls), a boxed
    // primitive, or an object written in place.
    bool ReadValueRecord(NrbfValue& v, int depth, std::uint32_t& nullRun, std::int64_t entriesLeft) {
        std::uint8_t type = 0;
        if (!U8(type)) return false;
        // Library declarations may stand before the value they belong to; they are consumed until
        // another record type turns up.
        while (type == static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary))
            if (!ReadLibrary() || !U8(type)) return false;
        switch (static_cast<NrbfRecordType>(type)) {
            case NrbfRecordType::ObjectNull:
                v = {};
                return true;
            case NrbfRecordType::ObjectNullMultiple256:
            case NrbfRecordType::ObjectNullMultiple:
                v = {};
                return ReadNullRun(type, entriesLeft, nullRun);
            case NrbfRecordType::MemberReference:
                return ReadReference(v);
            case NrbfRecordType::MemberPrimitiveTyped:
                return ReadBoxed(v);
            default:
                return ReadInline(type, v, depth);
        }
    }

    // The short form has a one-byte count, the other a 32-bit one. With 7 of 10 entries filled, a
    // run of 3 is accepted and a run of 4 refused. A run of 0 is refused as well, which leaves 0
    // free to mean "no run" to the caller.
    bool ReadNullRun(std::uint8_t type, std::int64_t entriesLeft, std::uint32_t& nullRun) {
        std::int32_t n = 0;
        if (type == static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple256)) {
            std::uint8_t b = 0;
            if (!U8(b)) return false;
            n = b;
        } else if (!I32(n)) {
            return false;
        }
        if (n <= 0 || n > entriesLeft) return Fail("a run of nulls does not fit its array");
        nullRun = static_cast<std::uint32_t>(n);
        return true;
    }

    // Resolved once the whole stream is read: the reference may point forward.
    bool ReadReference(NrbfValue& v) {
        std::int32_t id;
        if (!Id(id)) return false;
        v = NrbfValue::Reference(id);
        return true;
    }

    bool ReadBoxed(NrbfValue& v) {
        std::uint8_t t = 0;
        if (!U8(t)) return false;
        if (!IsPrimitive(t)) return Fail("unknown primitive type {}", t);
        return ReadPrimitive(static_cast<NrbfPrimitive>(t), v);
    }

    bool ReadInline(std::uint8_t type, NrbfValue& v, int depth) {
        // The record's own object lands at this index, because each reader adds its object before
        // anything nested in it. The reference thus gets its position at once and Link has nothing
        // to look up for it.
        const std::size_t before = graph.objects.size();
        if (!ReadObjectRecord(type, depth + 1)) return false;
        if (graph.objects.size() <= before) return Fail("a record without an object where a value belongs");
        v = NrbfValue::Reference(graph.objects[before].id, static_cast<std::uint32_t>(before));
        return true;
    }

    // The string object; with ref, also a reference to it.
    bool ReadString(NrbfValue* ref = nullptr) {
        std::int32_t id;
        std::string_view text;
        if (!Id(id) || !Text(text)) return false;
        const auto position = static_cast<std::uint32_t>(graph.objects.size());
        NrbfObject* o = AddObject(id, NrbfObject::Kind::String);
        if (!o) return false;
        o->text = text;
        if (ref) *ref = NrbfValue::Reference(id, position);
        return true;
    }

    bool ReadBinaryArray(int depth) {
        NrbfObject object;
        object.kind = NrbfObject::Kind::Array;
        std::uint8_t shape = 0, elementType = 0;
        if (!Id(object.id) || !U8(shape)) return false;
        if (shape > 5) return Fail("unknown array shape");
        // Each dimension has a four-byte length still to come, so the rank is checked against the
        // bytes left at 4 each.
        if (!Count(object.rank, 4, "an array rank")) return false;
        if (object.rank == 0) return Fail("an array of rank 0");
        // Shapes 3 to 5 also carry a lower bound for each dimension.
        if (!ReadLengths(object, shape >= 3)) return false;
        if (!U8(elementType)) return false;
        if (elementType > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray))
            return Fail("unknown array element type");
        NrbfPrimitive primitive = NrbfPrimitive::None;
        if (!ReadAdditionalInfo(static_cast<NrbfBinaryType>(elementType), primitive)) return false;
        // Only raw primitive elements are packed without record headers. Elements that are
        // themselves primitive arrays are objects, and so go through ReadEntries.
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
            // A 3 by 4 array gives 12. The check after each factor keeps both operands below 2^31,
            // so the next product fits in 64 bits. A dimension of 0 makes the total 0.
            object.length *= n;
            if (object.length > MAX_ELEMENTS) return Fail("an array too large");
        }
        std::int32_t bound;
        // Lower bounds are read past and not kept.
        for (std::int32_t i = 0; withLowerBounds && i < object.rank; ++i)
            if (!I32(bound)) return false;
        return true;
    }

    bool ReadArraySinglePrimitive() {
        NrbfObject object;
        object.kind = NrbfObject::Kind::Array;
        std::int32_t length;
        std::uint8_t t = 0;
        if (!Id(object.id) || !I32(length) || !U8(t)) return false;
        if (length < 0) return Fail("a negative array length");
        if (!IsPrimitive(t)) return Fail("unknown primitive type {}", t);
        object.length = length;
        return ReadPrimitiveElements(object, static_cast<NrbfPrimitive>(t));
    }

    bool ReadArraySingle(int depth) {
        NrbfObject object;
        object.kind = NrbfObject::Kind::Array;
        std::int32_t length;
        if (!Id(object.id) || !I32(length)) return false;
        if (length < 0) return Fail("a negative array length");
        // Not compared with the bytes left: a few bytes of null run can stand for a very long
        // array.
        object.length = length;
        return ReadEntries(object, depth);
    }

    // Primitive elements are checked and skipped: nothing of ours is stored in them.
    bool ReadPrimitiveElements(NrbfObject& object, NrbfPrimitive type) {
        // With the fixed size this is the exact need: 1000 Int32 elements take 4000 bytes, so the
        // cursor can then jump over them in one step. For Char and Decimal it is only a lower
        // bound, and each element checks its own bytes.
        if (static_cast<std::uint64_t>(object.length) * MinimumSize(type) > Left())
            return Fail("an array of {} elements does not fit in the file", object.length);
        object.primitiveElements = true;
        if (const std::size_t size = FixedSize(type)) {
            p += static_cast<std::size_t>(object.length) * size;
        } else {
            for (std::int64_t i = 0; i < object.length; ++i)
                if (!SkipVariable(type)) return false;
        }
        return Register(object);
    }

    // Entries are stored as they come, a run of nulls as one entry: a long array of nulls
    // costs nothing, whatever length it declares. They gather on a stack shared by nested
    // arrays (inline records append values of their own) and move to the graph at the end.
    bool ReadEntries(const NrbfObject& object, int depth) {
        // The index is kept instead of a pointer, since objects nested in the entries can move the
        // object array. The array is registered before its entries, as ReadInline expects.
        const auto index = static_cast<std::uint32_t>(graph.objects.size());
        if (!Register(object)) return false;
        const std::size_t base = pending.size();
        for (std::int64_t filled = 0; filled < object.length;) {
            NrbfValue v;
            if (!ReadSimpleEntry(v)) {
                std::uint32_t nulls = 0;
                if (!ReadValueRecord(v, depth, nulls, object.length - filled)) return false;
                // Only a run may set this field: in a reference it holds the target's position.
                // For length 5, a reference, a run of 3 and a string make three entries, with
                // filled going 1, 4, 5.
                if (nulls) v.extra = nulls;
            }
            filled += v.Count();
            pending.push_back(v);
        }
        NrbfObject& stored = graph.objects[index];
        // Taken after the loop, when nested records have finished adding their own values, so this
        // array's entries lie together in one block.
        stored.firstValue = static_cast<std::uint32_t>(graph.values.size());
        stored.valueCount = static_cast<std::uint32_t>(pending.size() - base);
        graph.values.insert(graph.values.end(), pending.begin() + static_cast<std::ptrdiff_t>(base), pending.end());
        // Drops only this array's entries; those of an enclosing array, still being read, lie
        // below base and stay.
        pending.resize(base);
        return true;
    }

    // Every reference must name an object of the stream; each gets that object's position.
    bool Link() {
        // The root may be a class instance, an array or a string; here it only has to exist.
        graph.root = graph.ids.Find(graph.rootId);
        if (graph.root == NRBF_NONE) return Fail("the root object {} is not in the file", graph.rootId);
        for (NrbfValue& v : graph.values) {
            // References to in-place objects already have their position and are skipped. The rest
            // hold NRBF_NONE until the lookup fills them in.
            if (v.kind != Kind::Reference || v.extra != NRBF_NONE) continue;
            v.extra = graph.ids.Find(v.Id());
            if (v.extra == NRBF_NONE) [[unlikely]]
                return Fail("a reference to object {}, which is not in the file", v.Id());
        }
        return true;
    }

    // The cursor p only moves forward between begin and end; begin is kept for the offsets in
    // error messages.
    const char* begin;
    const char* p;
    const char* end;
    NrbfGraph& graph;
    std::string& error;
    // This initialiser and the next read graph, so both members must stay declared after it.
    // Working memory comes from the same resource as the graph's arrays.
    NrbfIdTable libraries{graph.values.get_allocator().resource()};
    engine::pmr::vector<NrbfValue> pending{graph.values.get_allocator().resource()};
};

}  // namespace

// Returns true when the stream was read to its end and its references resolved. On false, error
// holds the reason and the graph may be partly filled, so it should not be used. Earlier contents
// are cleared, so one graph can serve several reads.
bool NrbfReader::Read(std::string_view bytes, NrbfGraph& graph, std::string& error) {
    error.clear();
    graph.rootId = 0;
    graph.root = NrbfGraph::NONE;
    graph.classes.clear();
    graph.members.clear();
    graph.objects.clear();
    graph.values.clear();
    // No stream holds more objects than bytes; ids beyond that go to the map.
    graph.ids.Reset(bytes.size() + 1, bytes.size() / 48 + 8);
    // Starting capacities only; the arrays grow if the guess is low. An input of 4800 bytes
    // reserves 79 objects and 208 values, which avoids repeated regrowth while parsing.
    graph.classes.reserve(4);
    graph.members.reserve(16);
    graph.objects.reserve(bytes.size() / 64 + 4);
    graph.values.reserve(bytes.size() / 24 + 8);
    Parser parser(bytes, graph, error);
    return parser.Run();
}

}  // namespace curbside
