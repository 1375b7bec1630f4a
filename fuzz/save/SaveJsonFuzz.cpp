// Any bytes as the stored text of a save record: reading gives the stored values or a fresh
// record, and the text of the result reads back to the same text.
#include "core/save/SaveFields.h"
#include "core/save/SaveRecordType.h"
#include "engine/Log.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Inner {
    std::vector<std::string> names;
    std::map<std::string, double> weights;
    CURBSIDE_SAVE_FIELDS(Inner, names, weights)
};

struct FuzzRecord : curbside::ISaveObject {
    int level = -1;
    std::int64_t ticks = 0;
    float volume = 1.0f;
    bool on = true;
    std::string text = "x";
    std::vector<int> counts{1, 2};
    Inner inner;
    void Flush() override {}
    CURBSIDE_SAVE_FIELDS(FuzzRecord, level, ticks, volume, on, text, counts, inner)
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int quiet = engine::Log::AddSink([](const engine::LogEntry&) {});
    (void)quiet;
    const auto& type = curbside::SaveRecordType::Of<FuzzRecord>();
    auto record = type.fromJson(std::string(reinterpret_cast<const char*>(data), size), 1);
    std::string text, again;
    type.toJson(*record, text);
    type.toJson(*type.fromJson(text, 1), again);
    if (text != again) std::abort();
    return 0;
}
