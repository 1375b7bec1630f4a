#pragma once
// What LivesManager tells a lives indicator. An indicator registers with
// LivesManager::AddIndicator when it becomes active and unregisters when it becomes inactive
// (so before it is destroyed): the manager holds it only in between.

namespace curbside {

class LivesData;

class ILivesIndicator {
public:
    virtual ~ILivesIndicator() = default;
    virtual void Init(const LivesData& data) = 0;  // once, before the calls below
    virtual void SetLivesCount(int count) = 0;
    virtual void SetInfinite(bool isInfinite) = 0;
    // Seconds to the next life, or to the end of infinite lives (LivesData::FormatDuration).
    virtual void SetDuration(double seconds) = 0;
    virtual void FullText() = 0;  // lives are full: LivesData::fullText instead of a timer
};

}  // namespace curbside
