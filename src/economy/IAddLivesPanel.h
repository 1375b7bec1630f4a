#pragma once
// What LivesManager tells an add-lives panel. A panel registers with LivesManager::AddPanel
// when it becomes active and unregisters when it becomes inactive (so before it is destroyed).

#include <string>

namespace curbside {

class IAddLivesPanel {
public:
    virtual ~IAddLivesPanel() = default;
    virtual void SetLivesCount(int count) = 0;
    // The time to the next life, already formatted, or LivesData::fullText.
    virtual void SetTime(const std::string& text) = 0;
};

}  // namespace curbside
