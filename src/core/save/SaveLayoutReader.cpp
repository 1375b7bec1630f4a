/*
 * Decodes a save laid out exactly as SaveFileCodec writes it, in one forward pass, and gives null
 * at the first difference so that the caller can turn to the general reader. Containers go into a
 * table whose texts still point into the input, while the two reference arrays are only checked
 * and their positions kept, since the first of them comes before the containers it names. Once the
 * whole file has matched, a second walk over both arrays builds the containers and shares those
 * named more than once.
 */
#include "core/save/SaveLayoutReader.h"

#include "core/save/NrbfGraph.h"
#include "core/save/SaveFileLayout.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>
#include "engine/MemoryResource.h"

namespace curbside {

namespace {

using Record = NrbfRecordType;
using Layout = SaveFileLayout;

// The least a container's record takes: record type, its id and its class's, the hash, a null
// text and the restored flag.
constexpr std::size_t MIN_CONTAINER_BYTES = 1 + 4 + 4 + 4 + 1 + 1;
// Has the IN_LIST bit set too, so a slot must be compared with this value before that bit is
// tested.
constexpr std::uint32_t NOT_BUILT = 0xFFFFFFFFu;
// Where a container already built went: its index in saveObjects, or in saveObjectsList with
// IN_LIST set.
constexpr std::uint32_t IN_LIST = 0x80000000u;

class Cursor {
public:
    Cursor(const char* p, const char* end) : p(p), end(end) {}

    std::size_t Left() const { return static_cast<std::size_t>(end - p); }
    bool AtEnd() const { return p == end; }
    const char* Position() const { return p; }

    bool Skip(const std::string& run) {
        if (Left() < run.size() || std::memcmp(p, run.data(), run.size()) != 0) return false;
        p += run.size();
        return true;
    }
    // Moves on only when the type matches, so a caller can test for another type at the same
    // place.
    bool Is(Record type) {
        if (p == end || *p != static_cast<char>(type)) return false;
        ++p;
        return true;
    }
    template <typename T>
    bool Fixed(T& v) {
        if (Left() < sizeof v) return false;
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        return true;
    }
    bool IdIs(std::int64_t expected) {
        std::int32_t id;
        return Fixed(id) && id == expected;
    }
    // A length-prefixed string, its length 7 bits a byte, at most five bytes.
    bool Text(std::string_view& s) {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t b;
            // The fifth byte may add only three bits, which caps the length at 2^31 - 1; a
            // continuation bit there is above 0x07 as well, so the loop ends. Bytes AC 02 give 44
            // + (2 << 7) = 300.
            if (!Fixed(b) || (shift == 28 && b > 0x07)) return false;
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > Left()) return false;
        s = std::string_view(p, length);
        p += length;
        return true;
    }

private:
    const char* p;
    const char* end;
};

// The text is a view into the input, which must stay in place until Add has copied it.
struct Stored {
    std::int32_t hash = 0;
    bool restored = false;
    bool hasText = false;
    std::string_view text;
    std::uint32_t slot = NOT_BUILT;
};

// An array's elements, bound once the containers they name have been read.
struct Entries {
    const char* at = nullptr;
    std::int32_t count = 0;
};

class Reader {
public:
    Reader(std::string_view bytes, engine::pmr::memory_resource* memory)
        : bytes(bytes), c(bytes.data(), bytes.data() + bytes.size()), stored(memory) {}

    std::unique_ptr<GlobalSave> Run() {
        if (!ReadRecords()) return nullptr;
        auto result = std::make_unique<GlobalSave>();
        save = result.get();
        save->gameTime = gameTime;
        save->lastExitTime = lastExitTime;
        save->lastFlushTime = lastFlushTime;
        save->SetTime(time);
        // The array is taken whole, the list only up to its stored size: size 2 over four items
        // takes the first two.
        if (!Bind(array, -1, false) || !Bind(items, size, true)) return nullptr;
        return result;
    }

private:
    bool ReadRecords() {
        if (!c.Skip(Layout::Prefix()) || !ReadRoot() || !ReadArray(Layout::ARRAY_ID, array) || !ReadList())
            return false;
        for (std::size_t k = 0; k < stored.size(); ++k)
            if (!ReadContainer(k)) return false;
        // The items may outnumber the list's size but not fall short of it, and bytes after the
        // end record reject the file.
        return ReadArray(itemsId, items) && items.count >= size && c.Is(Record::MessageEnd) && c.AtEnd();
    }

    bool ReadRoot() {
        std::uint64_t exitTime = 0;
        if (!c.Is(Record::MemberReference) || !c.IdIs(Layout::ARRAY_ID) || !c.Is(Record::MemberReference) ||
            !c.IdIs(Layout::LIST_ID) || !c.Fixed(gameTime) || !c.Fixed(exitTime) || !c.Fixed(lastFlushTime) ||
            !c.Fixed(time))
            return false;
        lastExitTime = engine::DateTime::FromBinaryRaw(exitTime);
        return lastExitTime.ticks <= engine::DateTime::MAX_TICKS;
    }

    bool ReadArray(std::int64_t id, Entries& entries) {
        if (!c.Is(Record::BinaryArray) || !c.IdIs(id) || !c.Skip(Layout::ArrayShape()) || !c.Fixed(entries.count) ||
            entries.count < 0 || !c.Skip(Layout::ArrayElements()))
            return false;
        entries.at = c.Position();
        // Ids cannot be checked against the containers yet, because for the first array their
        // number is known only after ReadList. Each element takes at least a byte, so an oversized
        // count fails here, before Bind reserves room for it.
        for (std::int32_t i = 0; i < entries.count; ++i) {
            std::int32_t id = 0;
            if (c.Is(Record::ObjectNull)) continue;
            if (!c.Is(Record::MemberReference) || !c.Fixed(id) || id == 0) return false;
        }
        return true;
    }

    bool ReadList() {
        std::int32_t version = 0;
        if (!c.Skip(Layout::ListHead()) || !c.Fixed(itemsId) || !c.Fixed(size) || !c.Fixed(version) || size < 0 ||
            itemsId < Layout::FIRST_CONTAINER_ID)
            return false;
        // The containers are written between the list and its items, numbered up to the items.
        const auto count = static_cast<std::size_t>(itemsId - Layout::FIRST_CONTAINER_ID);
        // Keeps a large id from sizing the table beyond what the file could hold: with 150 bytes
        // left, at most 150 / 15 = 10 containers. An itemsId of 8 means three, with ids 5, 6 and
        // 7.
        if (count > c.Left() / MIN_CONTAINER_BYTES) return false;
        stored.resize(count);
        // Text ids continue after the items' id; 64 bits keep the step past the largest itemsId
        // from overflowing.
        nextStringId = static_cast<std::int64_t>(itemsId) + 1;
        return true;
    }

    bool ReadContainer(std::size_t k) {
        const bool head = k == 0 ? c.Skip(Layout::ContainerHead())
                                 : c.Is(Record::ClassWithId) &&
                                       c.IdIs(Layout::FIRST_CONTAINER_ID + static_cast<std::int64_t>(k)) &&
                                       c.IdIs(Layout::FIRST_CONTAINER_ID);
        Stored& s = stored[k];
        std::uint8_t restored = 0;
        if (!head || !c.Fixed(s.hash)) return false;
        if (c.Is(Record::BinaryObjectString)) {
            // The expected id advances only for a container that has a text, as in the writer; a
            // null text uses none up.
            if (!c.IdIs(nextStringId++) || !c.Text(s.text)) return false;
            s.hasText = true;
        } else if (!c.Is(Record::ObjectNull)) {
            return false;
        }
        if (!c.Fixed(restored)) return false;
        s.restored = restored != 0;
        return true;
    }

    // Every element must name a container, also those past the limit (the general reader
    // checks that they name an object); only the first limit are taken (below 0: all).
    bool Bind(const Entries& entries, std::int64_t limit, bool list) {
        GlobalSave::ContainerList& out = list ? save->saveObjectsList : save->saveObjects;
        out.reserve(static_cast<std::size_t>(limit < 0 ? entries.count : std::min<std::int64_t>(limit, entries.count)));
        Cursor e(entries.at, bytes.data() + bytes.size());
        for (std::int64_t i = 0; i < entries.count; ++i) {
            std::int32_t id = 0;
            // Null entries are dropped, so later containers move up in the result, though a null
            // still counts towards the limit.
            if (e.Is(Record::ObjectNull)) continue;
            e.Is(Record::MemberReference);
            e.Fixed(id);  // both checked by ReadArray
            if (id < Layout::FIRST_CONTAINER_ID || id >= itemsId) return false;
            if (limit < 0 || i < limit)
                Add(stored[static_cast<std::size_t>(id - Layout::FIRST_CONTAINER_ID)], out, list);
        }
        return true;
    }

    // Built the first time it is named; shared by every later entry that names it.
    void Add(Stored& s, GlobalSave::ContainerList& out, bool list) {
        // A container first built at index 2 of the array has slot 2, and the list then shares
        // saveObjects[2]. One that only the list names, first there, gets 0x80000000.
        if (s.slot != NOT_BUILT) {
            const auto& owner = s.slot & IN_LIST ? save->saveObjectsList : save->saveObjects;
            out.push_back(owner[s.slot & ~IN_LIST]);
            return;
        }
        auto container = std::make_shared<SavedDataContainer>(s.hash, std::nullopt, s.restored);
        // An empty text is stored as an empty string, while a null one leaves json unset.
        if (s.hasText) container->json.emplace(s.text);
        // Taken before the push, so it is the index the container is about to get, not its
        // position in the file's array.
        s.slot = static_cast<std::uint32_t>(out.size()) | (list ? IN_LIST : 0);
        out.push_back(std::move(container));
    }

    std::string_view bytes;
    Cursor c;
    engine::pmr::vector<Stored> stored;
    Entries array, items;
    std::int32_t itemsId = 0, size = 0;
    std::int64_t nextStringId = 0;
    float gameTime = 0, lastFlushTime = 0, time = 0;
    engine::DateTime lastExitTime{};
    GlobalSave* save = nullptr;
};

}  // namespace

std::unique_ptr<GlobalSave> SaveLayoutReader::Read(std::string_view bytes) {
    // The table of a save of a few hundred containers fits here; a larger one takes the heap.
    std::array<std::byte, 16 * 1024> buffer;
    // Serves only the table of stored containers; the returned save does not draw on it and
    // outlives the buffer.
    engine::pmr::monotonic_buffer_resource memory(buffer.data(), buffer.size());
    return Reader(bytes, &memory).Run();
}

}  // namespace curbside
