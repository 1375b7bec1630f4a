/*
 * Reads the lives tuning from JSON over built-in defaults, and turns seconds into the text of the
 * timers. Load and Parse differ in where the text comes from; both hand the root to FromRoot, or
 * return a default LivesData when no root could be read. The reader is given the file name along
 * with the tag, so its messages can tell which file is at fault.
 */
#include "economy/LivesData.h"

#include "economy/EconomyRecordReader.h"
#include "economy/TimespanFormat.h"
#include "engine/Files.h"

#include <nlohmann/json.hpp>

namespace curbside {

namespace {
constexpr const char* TAG = "[Lives Manager]";

// Works on a copy, so that out keeps its default unless the text was both read and accepted as a
// format.
void ReadFormat(const nlohmann::json& root, const char* key, EconomyRecordReader& reader, std::string& out) {
    std::string text = out;
    if (!reader.String(root, key, "", text)) return;
    if (!TimespanFormat::IsValid(text)) {
        reader.Error(key, "not a duration format such as {0:mm\\:ss}");
        return;
    }
    out = text;
}

LivesData FromRoot(const nlohmann::json& root, EconomyRecordReader& reader) {
    LivesData data;
    reader.WarnUnknownFields(
        root, "", {"maxLivesCount", "oneLifeRestorationDuration", "fullText", "timespanFormat", "longTimespanFormat"});
    reader.Int(root, "maxLivesCount", "", data.maxLivesCount, 1, LivesData::MAX_LIVES_LIMIT);
    // The lower bound of 1 also protects LivesManager, which divides the elapsed time by this
    // duration.
    reader.Int(root, "oneLifeRestorationDuration", "", data.oneLifeRestorationDuration, 1,
               LivesData::MAX_RESTORATION_SECONDS);
    reader.String(root, "fullText", "", data.fullText);
    ReadFormat(root, "timespanFormat", reader, data.timespanFormat);
    ReadFormat(root, "longTimespanFormat", reader, data.longTimespanFormat);
    return data;
}
}  // namespace

std::string LivesData::FormatTimespan(double seconds) const {
    return TimespanFormat::Format(timespanFormat, seconds).value_or("");
}

std::string LivesData::FormatDuration(double seconds) const {
    // 3599 seconds still take the short format and 3600 the long one, whose default adds the
    // hours.
    if (seconds < 3600) return FormatTimespan(seconds);
    return TimespanFormat::Format(longTimespanFormat, seconds).value_or("");
}

LivesData LivesData::Load() {
    return Load(engine::ContentFolder::Path() / FILE_NAME);
}

LivesData LivesData::Load(const std::filesystem::path& path) {
    EconomyRecordReader reader(TAG, path.string());
    nlohmann::json root;
    if (!reader.ReadRoot(path, root)) return LivesData();
    return FromRoot(root, reader);
}

LivesData LivesData::Parse(const std::string& text, const std::string& fileName) {
    EconomyRecordReader reader(TAG, fileName);
    nlohmann::json root;
    if (!reader.ParseRoot(text, root)) return LivesData();
    return FromRoot(root, reader);
}

}  // namespace curbside
