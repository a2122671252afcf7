#pragma once
// A one-line text entry. A click focuses it; while focused it takes the frame's typed text, Backspace
// (removes the last character) and Return (ends the edit). A press anywhere else also ends the edit.
// The value is filtered by contentType (IntegerNumber keeps digits and a leading minus) and cut at
// characterLimit characters (0: no limit). It shows the value in textComponent, shows placeholder only
// while the value is empty, and draws a blinking caret after the value while focused. As a graphic its
// rect is what the pointer hits; its colour tints the caret.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {

class Text;

class InputField : public Graphic, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    Weak<Text> textComponent;
    Weak<Text> placeholder;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    float caretWidth = 4;  // reference pixels
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    // Replaces the value (filtered and limited); onValueChanged runs when it changes.
    void SetText(const std::string& value);
    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    // Ends a running edit: unfocuses and raises onEndEdit with the value. Nothing when not focused.
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& eventData) override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void Draw(const UIDrawContext& context) override;

private:
    // `base` followed by the acceptable characters of `typed`, within the limit.
    std::string Append(const std::string& base, const std::string& typed) const;
    void Change(std::string value);
    void RefreshLabels();

    std::string _text;
    bool _focused = false;
};

}  // namespace engine
