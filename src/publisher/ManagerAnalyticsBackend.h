#pragma once
// Where analytics events go. The shipped back-end appends one JSON line per event, {"time":
// <seconds since 1970, UTC>, "event": <name>}, to analytics.jsonl in the data folder; a file that
// would pass MAX_FILE_BYTES is first moved to analytics.1.jsonl (replacing the older one), so the
// two never hold more than twice that. A folder or file that cannot be written is logged once and
// the events are dropped: play goes on.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace curbside {

class ManagerAnalyticsBackend {
public:
    virtual ~ManagerAnalyticsBackend() = default;
    virtual void LogEvent(std::string_view name, std::int64_t unixSeconds) = 0;
};

class ManagerAnalyticsJsonLines final : public ManagerAnalyticsBackend {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* ROTATED_FILE_NAME = "analytics.1.jsonl";
    static constexpr std::size_t MAX_FILE_BYTES = 1u << 20;
    static constexpr std::size_t MAX_EVENT_NAME = 64;

    explicit ManagerAnalyticsJsonLines(std::filesystem::path folder) : folder(std::move(folder)) {}
    void LogEvent(std::string_view name, std::int64_t unixSeconds) override;
    std::filesystem::path FilePath() const { return folder / FILE_NAME; }

private:
    void Fail(const std::string& why);

    std::filesystem::path folder;
    bool failureLogged = false;
};

}  // namespace curbside
