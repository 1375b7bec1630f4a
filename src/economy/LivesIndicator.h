#pragma once
// The heart with the lives count, the time to the next life (or "FULL!"), the infinity mark
// during infinite lives and an add button that opens the add-lives panel while lives are short.
// It registers with LivesManager whenever it is active.

#include "core/ui/UiLayoutCheck.h"
#include "economy/ILivesIndicator.h"
#include "economy/LivesData.h"
#include "engine/Behaviour.h"
#include "engine/Weak.h"

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace curbside {

class AddLivesPanel;

class LivesIndicator final : public engine::Behaviour, public ILivesIndicator {
public:
    static constexpr const char* LAYOUT = "lives_indicator.json";
    static constexpr UiLayoutCheck::MainButton MAIN_BUTTONS[] = {{"AddButton"}};
    // Horizontal insets of the duration text inside its parent: without the add button, and
    // with room left for it. The left one clears the heart (its right edge is 112 in from the
    // left), so that the timer never runs over the count or the infinity mark.
    static constexpr float FULL_LEFT = 120, FULL_RIGHT = 20;
    static constexpr float SHORT_LEFT = 120, SHORT_RIGHT = 100;

    // Authored.
    engine::ui::Text* livesCountText = nullptr;
    engine::ui::Image* infinityImage = nullptr;
    engine::ui::Text* durationText = nullptr;
    engine::ui::Button* addButton = nullptr;
    engine::Weak<AddLivesPanel> addLivesPanel;  // optional

    // Builds the layout under parent; null (logged) on failure.
    static LivesIndicator* Build(engine::Transform* parent, AddLivesPanel* panel = nullptr,
                                 std::string_view layout = LAYOUT);
    // Finds "Heart/Count", "Heart/Infinity", "Duration" and "AddButton" below root.
    void BindLayout(engine::GameObject* root);

    void Init(const LivesData& data) override;
    void SetLivesCount(int count) override;
    void SetInfinite(bool isInfinite) override;
    void SetDuration(double seconds) override;
    void FullText() override;
    void SetTextSize(bool fullPanel);

    bool IsInitialised() const { return initialised; }
    const LivesData& Data() const { return data; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool AddButtonHidden() const;
    // The authored size, or a smaller one where the text would not fit its width.
    void FitText(float width);

    LivesData data;
    bool initialised = false;
    bool registered = false;
    int authoredFontSize = 0;
    int addListenerId = 0;
};

}  // namespace curbside
