// A page of 60 elements (20 rows of a panel, a label and a button with its icon) in a masked,
// laid-out list on a 1080 x 1920 screen: per frame the UI is refreshed, a point is hit-tested
// and the draw list is built, as the game's frame does. Reported in microseconds per frame.

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::ui;

constexpr int ROWS = 20;

struct Page {
    GameObject* list = nullptr;
    std::vector<Text*> labels;
    std::vector<LayoutElement*> rows;
};

RectTransform* Child(GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* object = GameObject::Create(name, parent->transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

Page BuildPage() {
    Screen::SetSize(1080, 1920);
    Page page;
    auto* root = GameObject::Create("UI");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    auto* viewport = Child(root, "Viewport", {0.5f, 0.5f}, {0, 0}, {900, 1500})->gameObject();
    viewport->AddComponent<RectMask2D>();
    page.list = GameObject::Create("List", viewport->transform());
    page.list->AddComponent<RectTransform>()->Stretch();
    auto* group = page.list->AddComponent<VerticalLayoutGroup>();
    group->spacing = 12;
    group->padding = {20, 20, 20, 20};
    for (int i = 0; i < ROWS; ++i) {
        auto* row = Child(page.list, "Row", {0, 1}, {0, 0}, {100, 100})->gameObject();
        auto* panel = row->AddComponent<Image>();
        panel->SetSprite("Panel");
        panel->type = Image::Type::Sliced;
        panel->SetColor({0.17f, 0.18f, 0.26f, 1});
        auto* element = row->AddComponent<LayoutElement>();
        element->SetPreferredHeight(130);
        page.rows.push_back(element);
        auto* label = Child(row, "Label", {0, 0.5f}, {260, 0}, {480, 90})->gameObject()->AddComponent<Text>();
        label->SetText("Level " + std::to_string(i + 1) + " - three stars");
        label->SetFontSize(44);
        label->SetAlignment(TextAnchor::MiddleLeft);
        page.labels.push_back(label);
        auto* buttonObject = Child(row, "Play", {1, 0.5f}, {-110, 0}, {180, 100})->gameObject();
        auto* pill = buttonObject->AddComponent<Image>();
        pill->SetSprite("Pill");
        pill->type = Image::Type::Sliced;
        buttonObject->AddComponent<Button>()->AddListener([] {});
    }
    return page;
}

void RunFrames(benchmark::State& state, const std::function<void(Page&, int)>& change) {
    Runtime runtime;
    Page page = BuildPage();
    runtime.Step(1.0 / 60);
    UiDrawList list;
    UiSystem::Refresh();
    UiSystem::BuildDrawList(list);
    int frame = 0;
    for (auto _ : state) {
        change(page, frame++);
        UiSystem::Refresh();
        benchmark::DoNotOptimize(EventSystem::RaycastTop({800, 1200}));
        UiSystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["draw_calls"] = static_cast<double>(list.Commands().size());
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
    state.SetLabel("per frame");
}

// Nothing changes: the steady frame of a page on screen.
void BM_UiPage_Steady(benchmark::State& state) {
    RunFrames(state, [](Page&, int) {});
}
BENCHMARK(BM_UiPage_Steady)->Unit(benchmark::kMicrosecond);

// One label's text changes every frame (a counting timer): its glyphs are placed again.
void BM_UiPage_OneLabelChanges(benchmark::State& state) {
    RunFrames(state, [](Page& page, int frame) { page.labels[3]->SetText(std::to_string(frame % 1000) + " s"); });
}
BENCHMARK(BM_UiPage_OneLabelChanges)->Unit(benchmark::kMicrosecond);

// A row's height changes every frame: the whole list is laid out again.
void BM_UiPage_Relayout(benchmark::State& state) {
    RunFrames(state,
              [](Page& page, int frame) { page.rows[5]->SetPreferredHeight(130.0f + static_cast<float>(frame % 2)); });
}
BENCHMARK(BM_UiPage_Relayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
