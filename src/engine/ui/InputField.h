#pragma once
// A one-line text field. A click on it starts editing; while editing, the text typed on the
// keyboard (engine::Input::inputString) is added, the backspace key takes the last character
// off, and the return key ends the editing and submits the text to the listeners. A press
// anywhere else ends the editing without submitting. The field shows its text (with a caret
// while editing) in textComponent, and placeholder while it is empty and not being edited.

#include "engine/ui/Selectable.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class Text;

class InputField final : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber };  // IntegerNumber: digits only
    using Listener = std::function<void(const std::string&)>;
    static constexpr char CARET = '|';

    Text* textComponent = nullptr;
    Text* placeholder = nullptr;  // optional
    ContentType contentType = ContentType::Standard;
    std::size_t characterLimit = 0;  // characters; 0: no limit

    const std::string& text() const { return value; }
    // Keeps what the content type and the limit allow.
    void SetText(std::string_view text);
    bool IsFocused() const { return focused; }
    void ActivateInputField();    // starts editing (nothing when not interactable)
    void DeactivateInputField();  // ends editing without submitting
    // What the return key does: ends the editing and tells the listeners the text.
    void Submit();
    int AddSubmitListener(Listener listener);
    void RemoveSubmitListener(int id);

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool Allows(std::string_view character) const;
    void Append(std::string_view typed);
    void Refresh();

    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners;
    int nextId = 1;
    std::string value;
    bool focused = false;
    std::uint64_t pressedFrame = 0;  // frame number + 1 of the last press on this field
};

}  // namespace engine::ui
