// Any bytes as the preferences file: the reader keeps a flat object of numbers and texts, the
// text written from it reads back to the same values with nothing dropped, and the line that
// names what was dropped is one line.
#include "engine/PrefsReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::PrefsReader;
    PrefsReader::Result read = PrefsReader::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (PrefsReader::DescribeDropped(read).find('\n') != std::string::npos) std::abort();
    if (!read.valid) return 0;
    if (!read.values.is_object() || read.droppedNames.size() > read.droppedCount) std::abort();
    for (const auto& entry : read.values.items()) {
        if (!entry.value().is_number() && !entry.value().is_string()) std::abort();
    }
    std::string text = read.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    PrefsReader::Result again = PrefsReader::Read(text);
    if (!again.valid || again.droppedCount != 0 || again.values != read.values) std::abort();
    return 0;
}
