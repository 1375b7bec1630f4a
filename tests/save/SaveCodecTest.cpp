/*
 * Checks that a GlobalSave comes back unchanged from SaveFileCodec, that files laid out by another
 * writer are understood, and that damaged files are refused with a reason. The first tests encode
 * a sample, decode it and compare, also checking that containers shared by the array and the list
 * are still shared. The others build the byte stream record by record with Stream, whose calls
 * must follow the order of the format: header, library, root, then the objects the root refers to.
 * WithTail supplies a sound beginning for most of the broken files, so that a case only has to
 * write the part that is wrong.
 */
#include "core/save/NrbfReader.h"
#include "core/save/NrbfWriter.h"
#include "core/save/SaveController.h"
#include "core/save/SaveFileCodec.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace curbside;
using Record = NrbfRecordType;

// An empty optional stands for a container without json, which is different from one whose json is
// an empty text.
std::shared_ptr<SavedDataContainer> Box(std::int32_t hash, std::optional<std::string> json, bool restored) {
    return std::make_shared<SavedDataContainer>(hash, std::move(json), restored);
}

// Mixes the cases by index: 0 gives hash -50 with json and restored, 1 gives 7869 without json and
// not restored, 2 gives 15788 with json and restored.
GlobalSave Sample(int count) {
    GlobalSave save;
    for (int i = 0; i < count; ++i)
        save.saveObjects.push_back(Box(
            i * 7919 - 50, i % 3 == 1 ? std::nullopt : std::optional<std::string>("{\"n\":" + std::to_string(i) + "}"),
            i % 2 == 0));
    // Copies the pointers, not the containers, so the array and the list share each object.
    save.saveObjectsList = save.saveObjects;
    save.gameTime = 1234.5f;
    save.lastFlushTime = -0.25f;
    save.SetTime(3.0e7f);
    // A local time with a fraction of a second, so that losing either the kind or the ticks shows
    // in ExpectSame.
    save.lastExitTime =
        engine::DateTime::FromCivil(2031, 7, 9, 23, 59, 58, engine::DateTimeKind::Local).AddSeconds(0.1234567);
    return save;
}

// Compares the numbers exactly, without a tolerance. Container contents are compared through the
// list; the array is compared by size alone, so a test that cares about its elements compares the
// pointers itself. A failed ASSERT leaves only this function, and the calling test goes on.
void ExpectSame(const GlobalSave& a, const GlobalSave& b) {
    EXPECT_EQ(a.gameTime, b.gameTime);
    EXPECT_EQ(a.lastFlushTime, b.lastFlushTime);
    EXPECT_EQ(a.Time(), b.Time());
    EXPECT_EQ(a.lastExitTime.ticks, b.lastExitTime.ticks);
    EXPECT_EQ(a.lastExitTime.kind, b.lastExitTime.kind);
    ASSERT_EQ(a.saveObjectsList.size(), b.saveObjectsList.size());
    ASSERT_EQ(a.saveObjects.size(), b.saveObjects.size());
    for (std::size_t i = 0; i < a.saveObjectsList.size(); ++i) {
        EXPECT_EQ(a.saveObjectsList[i]->hash, b.saveObjectsList[i]->hash);
        EXPECT_EQ(a.saveObjectsList[i]->json, b.saveObjectsList[i]->json);
        EXPECT_EQ(a.saveObjectsList[i]->Restored(), b.saveObjectsList[i]->Restored());
    }
}

class RoundTripTest : public ::testing::TestWithParam<int> {};

TEST_P(RoundTripTest, DecodesWhatItEncodesWithSharedContainers) {
    const GlobalSave save = Sample(GetParam());
    std::string error;
    auto back = SaveFileCodec::Decode(SaveFileCodec::Encode(save), error);
    ASSERT_TRUE(back) << error;
    ExpectSame(save, *back);
    // Compares addresses: two equal but separate containers would fail here, and a change made
    // through one collection would then be missed by the other.
    for (std::size_t i = 0; i < back->saveObjects.size(); ++i)
        EXPECT_EQ(back->saveObjects[i], back->saveObjectsList[i]);
}

// From an empty save up to 300 containers, more than a single byte can count; from 2 on there is
// one without json.
INSTANTIATE_TEST_SUITE_P(Sizes, RoundTripTest, ::testing::Values(0, 1, 2, 50, 300));

// The list holds container 2, a new one and container 0, while container 1 is in the array alone.
// Neither collection may be rebuilt from the other, and the two common containers must still be
// the same objects.
TEST(SaveCodec, AListThatDiffersFromTheArrayKeepsBothAndSharesWhatTheyShare) {
    GlobalSave save = Sample(3);
    save.saveObjectsList = {save.saveObjects[2], Box(99, "{}", true), save.saveObjects[0]};
    std::string error;
    auto back = SaveFileCodec::Decode(SaveFileCodec::Encode(save), error);
    ASSERT_TRUE(back) << error;
    ExpectSame(save, *back);
    EXPECT_EQ(back->saveObjectsList[0], back->saveObjects[2]);
    EXPECT_EQ(back->saveObjectsList[2], back->saveObjects[0]);
}

TEST(SaveCodec, LongAndNonAsciiTextsKeepTheirBytes) {
    GlobalSave save;
    // The length prefix of a string holds 7 bits a byte, so 127 is the last length that fits one
    // byte and 16383 the last that fits two; the lengths lie on both sides of these steps.
    for (std::size_t length : {0u, 127u, 128u, 16383u, 16384u, 70000u})
        save.saveObjects.push_back(Box(static_cast<std::int32_t>(length), std::string(length, 'q'), true));
    // The accented letter takes two bytes and the emoji four, so a prefix that counted characters
    // would cut the text short.
    save.saveObjects.push_back(Box(1, std::string("{\"v\":\"caf\xc3\xa9 \xf0\x9f\x98\x80\"}"), false));
    save.saveObjectsList = save.saveObjects;
    std::string error;
    auto back = SaveFileCodec::Decode(SaveFileCodec::Encode(save), error);
    ASSERT_TRUE(back) << error;
    ExpectSame(save, *back);
}

// Tries each length from no bytes at all to the file without its last byte. Each must fail and
// also say why.
TEST(SaveCodec, EveryCutShortFileIsRejected) {
    const std::string bytes = SaveFileCodec::Encode(Sample(4));
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::string error;
        EXPECT_FALSE(SaveFileCodec::Decode(std::string_view(bytes).substr(0, n), error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

// Hand-made streams. Each starts with the header and a library and holds a GlobalSave-shaped
// root whose pieces a case can replace.
struct Stream {
    // Must stay declared before the writer, which is constructed on it and appends to it.
    std::string bytes;
    NrbfWriter w{bytes};

    Stream(std::int32_t root = 1) {
        w.Record(Record::SerializedStreamHeader);
        // The root object's id, the header id, then the format version as major 1 and minor 0.
        for (std::int32_t v : {root, -1, 1, 0}) w.Int32(v);
        w.Record(Record::BinaryLibrary);
        // Library 2 is the one that the root and the containers name after their member types.
        w.Int32(2);
        w.String("Other.Tool, Version=9.9.9.9");
    }
    // Writes only what the class records have in common. The caller adds what the record type
    // still needs, such as member types and the library id, and then the values in the order of
    // the names.
    void ClassHeader(Record type, std::int32_t id, const char* name, std::vector<const char*> members) {
        w.Record(type);
        w.Int32(id);
        w.String(name);
        w.Int32(static_cast<std::int32_t>(members.size()));
        for (const char* m : members) w.String(m);
    }
    // The root with its members typed; saveObjects and saveObjectsList given as raw value bytes.
    void Root(const std::function<void()>& arrayValue, const std::function<void()>& listValue,
              NrbfPrimitive gameTimeType = NrbfPrimitive::Single) {
        ClassHeader(
            Record::ClassWithMembersAndTypes, 1, "Any.Name.Root",
            {"saveObjects", "saveObjectsList", "gameTime", "lastExitTime", "lastFlushTime", "<Time>k__BackingField"});
        // One type code per member: 2 for an object, 0 for a primitive. Only the primitives have
        // an entry in the next row, which is why it has four values and not six.
        for (int t : {2, 2, 0, 0, 0, 0}) w.Byte(static_cast<std::uint8_t>(t));
        for (NrbfPrimitive p : {gameTimeType, NrbfPrimitive::DateTime, NrbfPrimitive::Single, NrbfPrimitive::Single})
            w.Byte(static_cast<std::uint8_t>(p));
        w.Int32(2);
        arrayValue();
        listValue();
        // The value must be as wide as the declared type, 8 bytes for Int64 against 4 for Single.
        // Otherwise the members after it would be read from the wrong place and a case would fail
        // for another reason.
        if (gameTimeType == NrbfPrimitive::Int64)
            w.UInt64(5);
        else
            w.Single(1.0f);
        w.UInt64(0);
        w.Single(2.0f);
        w.Single(3.0f);
    }
    // The id may belong to an object that comes later in the stream: the root refers to 10 and 11
    // before they are written.
    void Ref(std::int32_t id) {
        w.Record(Record::MemberReference);
        w.Int32(id);
    }
    void Null() { w.Record(Record::ObjectNull); }
    // The records that follow must fill exactly this many slots; a run of nulls fills several at
    // once.
    void ArrayHeader(std::int32_t id, std::int32_t length) {
        w.Record(Record::ArraySingleObject);
        w.Int32(id);
        w.Int32(length);
    }
    // The json gets an id of its own, so another container can refer to the same string. With a
    // null json the jsonId is not used.
    void Container(std::int32_t id, std::int32_t hash, std::int32_t jsonId, const char* json) {
        ClassHeader(Record::ClassWithMembersAndTypes, id, "Elsewhere.Container",
                    {"json", "<Restored>k__BackingField", "hash"});
        for (int t : {1, 0, 0}) w.Byte(static_cast<std::uint8_t>(t));
        w.Byte(static_cast<std::uint8_t>(NrbfPrimitive::Boolean));
        w.Byte(static_cast<std::uint8_t>(NrbfPrimitive::Int32));
        w.Int32(2);
        if (json) {
            w.Record(Record::BinaryObjectString);
            w.Int32(jsonId);
            w.String(json);
        } else {
            Null();
        }
        w.Byte(1);
        w.Int32(hash);
    }
    // This class record carries no member types, so each number is preceded by its own type. The
    // size is given apart from the items so that a case can make the two disagree.
    void List(std::int32_t id, const std::function<void()>& items, std::int32_t size) {
        ClassHeader(Record::SystemClassWithMembers, id, "Some.List", {"_size", "_items", "_version"});
        w.Record(Record::MemberPrimitiveTyped);
        w.Byte(static_cast<std::uint8_t>(NrbfPrimitive::Int32));
        w.Int32(size);
        items();
        w.Record(Record::MemberPrimitiveTyped);
        w.Byte(static_cast<std::uint8_t>(NrbfPrimitive::Int32));
        w.Int32(0);
    }
    std::string End() {
        w.Record(Record::MessageEnd);
        return bytes;
    }
};

// A valid file in another writer's style: untyped list, members in another order, inline
// array, ArraySingleObject, nulls in runs, the same string referenced twice.
std::string ForeignFile() {
    // The array refers to containers 20 and 21, the list to 21 and 20. The list's items array has
    // 300 slots, but its size of 2 says that only the first two count.
    Stream s;
    s.Root([&] { s.Ref(10); }, [&] { s.Ref(11); });
    s.ArrayHeader(10, 2);
    s.Ref(20);
    s.Ref(21);
    s.List(
        11,
        [&] {
            s.ArrayHeader(12, 300);
            s.Ref(21);
            s.Ref(20);
            // The two references and the runs of 296 and 2 nulls add up to the 300 slots
            // announced.
            s.w.Record(Record::ObjectNullMultiple);
            s.w.Int32(296);
            s.w.Record(Record::ObjectNullMultiple256);
            s.w.Byte(2);
        },
        2);
    s.Container(20, 111, 30, "{\"value\":1}");
    // Container 21 takes its class layout from container 20, so only the values follow: string 30
    // again, not restored, hash 222.
    s.w.Record(Record::ClassWithId);
    s.w.Int32(21);
    s.w.Int32(20);
    s.Ref(30);
    s.w.Byte(0);
    s.w.Int32(222);
    return s.End();
}

// The class names in this file are made up, so the members alone can identify the classes. The
// list begins with the array's second container, which shows that each collection keeps its own
// order.
TEST(SaveCodec, BindsClassesByTheirMembersWhateverTheirNames) {
    std::string error;
    auto save = SaveFileCodec::Decode(ForeignFile(), error);
    ASSERT_TRUE(save) << error;
    ASSERT_EQ(save->saveObjects.size(), 2u);
    ASSERT_EQ(save->saveObjectsList.size(), 2u);
    EXPECT_EQ(save->saveObjects[0]->hash, 111);
    EXPECT_EQ(save->saveObjects[1]->hash, 222);
    EXPECT_EQ(save->saveObjects[1]->json, save->saveObjects[0]->json);
    EXPECT_FALSE(save->saveObjects[1]->Restored());
    EXPECT_EQ(save->saveObjectsList[0], save->saveObjects[1]);
    EXPECT_EQ(save->gameTime, 1.0f);
    EXPECT_EQ(save->Time(), 3.0f);
}

struct HostileCase {
    const char* label;
    std::function<std::string()> make;
    const char* reason;  // part of the error
};

class HostileFileTest : public ::testing::TestWithParam<HostileCase> {};

// The reason is checked as well as the refusal; without it, a case could pass because its stream
// is broken in some other place.
TEST_P(HostileFileTest, IsRejectedWithAReason) {
    std::string error;
    EXPECT_FALSE(SaveFileCodec::Decode(GetParam().make(), error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The root refers to array 10, so the tail has to write object 10 unless its absence is the point.
// The root argument changes only the id in the header; the object itself keeps id 1.
std::string WithTail(const std::function<void(Stream&)>& tail, std::int32_t root = 1) {
    Stream s(root);
    s.Root([&] { s.Ref(10); }, [&] { s.Null(); });
    tail(s);
    return s.End();
}

const HostileCase HOSTILE[] = {
    {"empty", [] { return std::string(); }, "ends early"},
    {"no header", [] { return std::string("\x05\x01\x00\x00\x00", 5); }, "no serialization header"},
    {"other version",
     [] {
         std::string b;
         NrbfWriter w(b);
         w.Byte(0);
         // The third number is the major version, 2 here instead of 1.
         for (int v : {1, -1, 2, 0}) w.Int32(v);
         return b;
     },
     "version"},
    {"a string longer than the file",
     [] {
         return WithTail([](Stream& s) {
             s.w.Record(Record::BinaryObjectString);
             s.w.Int32(10);
             // A well-formed prefix: four groups of seven set bits and then 7 make 0x7fffffff, far
             // more than the bytes left.
             s.w.Raw("\xff\xff\xff\xff\x07");
         });
     },
     "does not fit"},
    {"a malformed length prefix",
     [] {
         return WithTail([](Stream& s) {
             s.w.Record(Record::BinaryObjectString);
             s.w.Int32(10);
             // Here the fifth byte carries seven bits where a non-negative 32-bit length has room
             // for three, so the prefix itself is wrong.
             s.w.Raw("\xff\xff\xff\xff\x7f");
         });
     },
     "malformed"},
    {"a huge member count",
     [] {
         return WithTail([](Stream& s) {
             s.w.Record(Record::ClassWithMembers);
             s.w.Int32(10);
             s.w.String("X");
             // Each name takes at least its length byte, so the count can be refused from the
             // bytes left, before room is made for the names.
             s.w.Int32(0x7fffffff);
         });
     },
     "does not fit"},
    {"a huge primitive array",
     [] {
         return WithTail([](Stream& s) {
             s.w.Record(Record::ArraySinglePrimitive);
             s.w.Int32(10);
             // At 8 bytes a value this would need about 17 GB of file.
             s.w.Int32(0x7fffffff);
             s.w.Byte(static_cast<std::uint8_t>(NrbfPrimitive::Int64));
         });
     },
     "does not fit"},
    {"an array whose lengths overflow",
     [] {
         return WithTail([](Stream& s) {
             s.w.Record(Record::BinaryArray);
             s.w.Int32(10);
             s.w.Byte(2);
             s.w.Int32(3);
             // Three dimensions of nearly 2^31 multiply to about 2^93, which overflows even 64
             // bits.
             for (int i = 0; i < 3; ++i) s.w.Int32(0x7fffffff);
             s.w.Byte(2);
         });
     },
     "too large"},
    {"a run of nulls past the array's end",
     [] {
         return WithTail([](Stream& s) {
             s.ArrayHeader(10, 3);
             s.w.Record(Record::ObjectNullMultiple);
             s.w.Int32(4);
         });
     },
     "does not fit its array"},
    {"records nested too deep",
     [] {
         return WithTail([](Stream& s) {
             s.ArrayHeader(10, 1);
             // Each array's only slot holds the next array, which makes 41 levels with array 10;
             // the null fills the innermost.
             for (int i = 0; i < 40; ++i) s.ArrayHeader(11 + i, 1);
             s.Null();
         });
     },
     "too deep"},
    {"a reference to nothing",
     [] {
         return WithTail([](Stream& s) {
             s.ArrayHeader(10, 1);
             s.Ref(77);
         });
     },
     "not in the file"},
    {"a root that is not in the file", [] { return WithTail([](Stream& s) { s.ArrayHeader(10, 0); }, 5); },
     "root object 5"},
    {"an id used twice",
     [] {
         return WithTail([](Stream& s) {
             s.ArrayHeader(10, 0);
             s.ArrayHeader(10, 0);
         });
     },
     "used twice"},
    {"a container that is really a string",
     [] {
         return WithTail([](Stream& s) {
             s.ArrayHeader(10, 1);
             s.w.Record(Record::BinaryObjectString);
             s.w.Int32(11);
             s.w.String("x");
         });
     },
     "not a save container"},
    {"the save holding itself as a container",
     [] {
         return WithTail([](Stream& s) {
             s.ArrayHeader(10, 1);
             // Object 1 is the root, so the reference resolves but leads back to the save itself.
             s.Ref(1);
         });
     },
     "not a save container"},
    {"saveObjects that is a string",
     [] {
         Stream s;
         s.Root([&] { s.Ref(10); }, [&] { s.Null(); });
         s.w.Record(Record::BinaryObjectString);
         s.w.Int32(10);
         s.w.String("x");
         return s.End();
     },
     "not an array"},
    {"a list longer than its items",
     [] {
         Stream s;
         s.Root([&] { s.Null(); }, [&] { s.Ref(11); });
         s.List(
             11,
             [&] {
                 s.ArrayHeader(12, 1);
                 s.Null();
             },
             2);
         return s.End();
     },
     "more containers than its items"},
    {"a list of negative size",
     [] {
         Stream s;
         s.Root([&] { s.Null(); }, [&] { s.Ref(11); });
         s.List(
             11,
             [&] {
                 s.ArrayHeader(12, 1);
                 s.Null();
             },
             -1);
         return s.End();
     },
     "negative"},
    {"a time of the wrong type",
     [] {
         Stream s;
         // The Int64 value is written at its full width, so the stream stays readable and only the
         // member's type is wrong.
         s.Root([&] { s.Null(); }, [&] { s.Null(); }, NrbfPrimitive::Int64);
         return s.End();
     },
     "gameTime"},
    {"metadata used before it is declared",
     [] {
         return WithTail([](Stream& s) {
             s.ArrayHeader(10, 1);
             s.w.Record(Record::ClassWithId);
             s.w.Int32(11);
             s.w.Int32(12);
         });
     },
     "not declared"},
    {"a class of an undeclared library",
     [] {
         return WithTail([](Stream& s) {
             s.ArrayHeader(10, 1);
             s.w.Record(Record::ClassWithMembers);
             s.w.Int32(11);
             s.w.String("X");
             s.w.Int32(0);
             s.w.Int32(9);
         });
     },
     "library 9"},
    {"a member declared twice",
     [] {
         return WithTail([](Stream& s) {
             s.ArrayHeader(10, 1);
             // No values follow the names, so the repeated name has to be noticed while the header
             // is read.
             s.ClassHeader(Record::SystemClassWithMembers, 11, "X", {"a", "a"});
         });
     },
     "declared twice"},
    {"an unknown record", [] { return WithTail([](Stream& s) { s.w.Byte(21); }); }, "record type 21"},
    {"bytes after the end", [] { return WithTail([](Stream& s) { s.ArrayHeader(10, 0); }) + "x"; }, "after the end"},
    {"a date past the year 9999",
     [] {
         // Written out by hand because Root puts 0 in the date.
         Stream s;
         s.ClassHeader(
             Record::ClassWithMembersAndTypes, 1, "R",
             {"saveObjects", "saveObjectsList", "gameTime", "lastExitTime", "lastFlushTime", "<Time>k__BackingField"});
         for (int t : {2, 2, 0, 0, 0, 0}) s.w.Byte(static_cast<std::uint8_t>(t));
         for (auto p : {NrbfPrimitive::Single, NrbfPrimitive::DateTime, NrbfPrimitive::Single, NrbfPrimitive::Single})
             s.w.Byte(static_cast<std::uint8_t>(p));
         s.w.Int32(2);
         s.Null();
         s.Null();
         s.w.Single(0);
         // All 62 tick bits are set, with the two kind bits above them at zero; that is more ticks
         // than the last date of year 9999 has.
         s.w.UInt64(0x3FFFFFFFFFFFFFFFull);
         s.w.Single(0);
         s.w.Single(0);
         return s.End();
     },
     "out of range"},
};

INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest, ::testing::ValuesIn(HOSTILE), [](const auto& info) {
    std::string name;
    for (char ch : std::string(info.param.label)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// A single record of a few bytes covers all 2147483647 slots, so the length is legal, unlike that
// of the huge primitive array, whose values would have to be in the file. Nulls do not become
// containers, so the result is empty; a reader that made room for the announced length would need
// gigabytes.
TEST(SaveCodec, AHugeArrayOfNullsCostsNothingAndReads) {
    Stream s;
    s.Root([&] { s.Ref(10); }, [&] { s.Null(); });
    s.ArrayHeader(10, 0x7fffffff);
    s.w.Record(Record::ObjectNullMultiple);
    s.w.Int32(0x7fffffff);
    std::string error;
    auto save = SaveFileCodec::Decode(s.End(), error);
    ASSERT_TRUE(save) << error;
    EXPECT_TRUE(save->saveObjects.empty());
}

}  // namespace
