/*
 * Adds fields one after another to the end of the caller's string. Fixed-width numbers are split
 * by shifts, so the bytes come out the same whatever the byte order of the machine.
 */
#pragma once
// Appends MS-NRBF fields to a byte string: little-endian integers, IEEE singles and
// length-prefixed UTF-8 strings with a 7-bit variable-length prefix.

#include "core/save/NrbfGraph.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace curbside {

class NrbfWriter {
public:
    explicit NrbfWriter(std::string& out) : out(out) {}

    void Byte(std::uint8_t b) { out.push_back(static_cast<char>(b)); }
    void Record(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Int32(std::int32_t v) { UInt(static_cast<std::uint32_t>(v), 4); }
    void UInt64(std::uint64_t v) { UInt(v, 8); }
    void Single(float f) {
        std::uint32_t raw;
        std::memcpy(&raw, &f, sizeof raw);
        UInt(raw, 4);
    }
    // A set top bit says that more of the length follows: 300 becomes 0xAC 0x02. An empty string
    // is a single zero byte.
    void String(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            Byte(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        Byte(static_cast<std::uint8_t>(n));
        out.append(s);
    }
    void Raw(std::string_view bytes) { out.append(bytes); }

private:
    void UInt(std::uint64_t v, int bytes) {
        char buf[8];
        for (int i = 0; i < bytes; ++i) buf[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        out.append(buf, static_cast<std::size_t>(bytes));
    }

    // Held by reference, so the string must outlive the writer.
    std::string& out;
};

}  // namespace curbside
