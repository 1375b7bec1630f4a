#include "engine/ui/InputField.h"

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::ui {

namespace {
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
std::size_t CountCharacters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}
}  // namespace

bool InputField::Allows(std::string_view character) const {
    const auto lead = static_cast<unsigned char>(character.front());
    if (contentType == ContentType::IntegerNumber) return lead >= '0' && lead <= '9';
    // Control characters (a tab, a stray escape) have no place on one line.
    return lead >= 0x20 && lead != 0x7f;
}

void InputField::SetText(std::string_view text) {
    value.clear();
    Append(text);
    Refresh();
}

// Whole characters only: a UTF-8 sequence is taken with all its bytes or not at all.
void InputField::Append(std::string_view typed) {
    std::size_t count = CountCharacters(value);
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t end = i + 1;
        while (end < typed.size() && IsContinuation(typed[end])) ++end;
        const std::string_view character = typed.substr(i, end - i);
        i = end;
        if (IsContinuation(character.front())) continue;  // a stray continuation byte
        if (characterLimit > 0 && count >= characterLimit) break;
        if (!Allows(character)) continue;
        value.append(character);
        ++count;
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    focused = true;
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    focused = false;
    Refresh();
}

void InputField::Submit() {
    DeactivateInputField();
    const std::string submitted = value;
    const int last = nextId;
    int done = 0;
    for (;;) {  // as Button::Click: listeners may remove themselves or destroy the field
        auto it = std::find_if(listeners.begin(), listeners.end(), [&](const Entry& e) { return e.id > done; });
        if (it == listeners.end() || it->id >= last) return;
        done = it->id;
        Listener call = it->listener;
        call(submitted);
    }
}

int InputField::AddSubmitListener(Listener listener) {
    if (!listener) return 0;
    const int id = nextId++;
    listeners.push_back({id, std::move(listener)});
    return id;
}

void InputField::RemoveSubmitListener(int id) {
    std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
}

void InputField::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    pressedFrame = Time::frameCount() + 1;
}

void InputField::OnPointerClick(const PointerEventData& /*data*/) {
    ActivateInputField();
}

void InputField::Start() {
    Refresh();
}

// The event system has handed this frame's press out before any Update: a press that went down
// this frame and not on this field was made somewhere else.
void InputField::Update() {
    if (!focused) return;
    glm::vec2 pointer;
    if (Input::GetPrimaryPointerDown(pointer) && pressedFrame != Time::frameCount() + 1) {
        DeactivateInputField();
        return;
    }
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const std::string_view typed = Input::inputString();
    if (typed.empty()) return;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= typed.size(); ++i) {
        if (i < typed.size() && typed[i] != Input::BACKSPACE && typed[i] != Input::RETURN) continue;
        Append(typed.substr(start, i - start));
        start = i + 1;
        if (i == typed.size()) break;
        if (typed[i] == Input::RETURN) return Submit();
        // One character, not one byte: the continuation bytes of a UTF-8 sequence go with it.
        while (!value.empty() && IsContinuation(value.back())) value.pop_back();
        if (!value.empty()) value.pop_back();
    }
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Refresh() {
    if (textComponent) textComponent->SetText(focused ? value + CARET : value);
    if (placeholder) placeholder->SetEnabled(value.empty() && !focused);
}

}  // namespace engine::ui
