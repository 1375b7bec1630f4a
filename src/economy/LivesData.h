#pragma once
// The authored tuning of lives, read from content/lives.json. A missing or bad file or field is
// logged (file and field) and keeps the defaults below.

#include <filesystem>
#include <string>

namespace curbside {

class LivesData {
public:
    static constexpr const char* FILE_NAME = "lives.json";
    static constexpr int MAX_LIVES_LIMIT = 99;
    static constexpr int MAX_RESTORATION_SECONDS = 7 * 24 * 3600;

    int maxLivesCount = 5;
    int oneLifeRestorationDuration = 1200;  // seconds for one life to come back
    std::string fullText = "FULL!";
    std::string timespanFormat = "{0:mm\\:ss}";
    std::string longTimespanFormat = "{0:hh\\:mm\\:ss}";  // for an hour or more

    // The remaining time as the timers show it: timespanFormat; FormatDuration also switches to
    // longTimespanFormat from one hour on.
    std::string FormatTimespan(double seconds) const;
    std::string FormatDuration(double seconds) const;

    static LivesData Load();  // from the content folder
    static LivesData Load(const std::filesystem::path& path);
    static LivesData Parse(const std::string& text, const std::string& fileName);
};

}  // namespace curbside
