/*
 * Edits one string and keeps its labels and focus in step with it. Typed and assigned text both
 * pass through Append, which filters and limits it, then through Change, which stores it, updates
 * the labels and raises the event. Focus is held twice, as a flag here and as the UI system's
 * focused field, so activating, ending and disabling each deal with both. Draw adds only the
 * caret; the value itself is shown by the text component.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Length in bytes of the UTF-8 sequence starting at s[i]; 0 when it is malformed.
size_t Utf8Length(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so 2 bytes; a lone continuation
    // byte gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

size_t CountCharacters(const std::string& s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++count) {
        const size_t n = Utf8Length(s, i);
        // A malformed byte counts as one character, which also keeps the loop moving.
        i += n ? n : 1;
    }
    return count;
}

// Removes the last character, whole even when it is several bytes long.
void PopCharacter(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

}  // namespace

std::string InputField::Append(const std::string& base, const std::string& typed) const {
    std::string out = base;
    size_t count = CountCharacters(out);
    for (size_t i = 0; i < typed.size();) {
        const size_t n = Utf8Length(typed, i);
        if (n == 0) {  // a stray byte is dropped, never stored
            ++i;
            continue;
        }
        const std::string ch = typed.substr(i, n);
        i += n;
        // Tested before the filter, so reading stops at the limit; a base already over it is
        // returned uncut.
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        const auto c = static_cast<unsigned char>(ch[0]);
        bool accept;
        // Minus is accepted only as the very first character: "-1-2" becomes "-12".
        if (contentType == ContentType::IntegerNumber)
            accept = (c >= '0' && c <= '9') || (c == '-' && out.empty());
        else
            accept = n > 1 || (c >= 0x20 && c != 0x7F);
        if (!accept) continue;
        out += ch;
        ++count;
    }
    return out;
}

void InputField::SetText(const std::string& value) {
    Change(Append("", value));
}

void InputField::Change(std::string value) {
    // Update calls this each focused frame; without this exit the event would run with nothing
    // changed.
    if (value == _text) return;
    _text = std::move(value);
    RefreshLabels();
    onValueChanged.Invoke(_text);
}

void InputField::RefreshLabels() {
    if (Text* t = textComponent.Get()) t->text = _text;
    if (Text* p = placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (_focused || !IsActiveAndEnabled()) return;
    _focused = true;
    GetWorld().GetUI().SetFocusedField(this);
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before any call out, so a nested call returns at once and onEndEdit runs once per
    // edit.
    _focused = false;
    // Leaves the focus alone if another field has taken it.
    if (HasWorld() && GetWorld().GetUI().GetFocusedField() == this)
        GetWorld().GetUI().SetFocusedField(nullptr);
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(const PointerEventData& /*eventData*/) {
    ActivateInputField();
}

void InputField::Update() {
    if (!_focused || !GetWorld().GetUI().IsInputEnabled()) return;
    const Input& input = GetWorld().GetInput();
    // Typing and then Backspace make one new value, so listeners hear at most one change from it,
    // and it is stored before Return ends the edit.
    std::string value = Append(_text, input.GetTextInput());
    if (input.GetKeyDown(KeyCode::Backspace)) PopCharacter(value);
    Change(std::move(value));
    if (input.GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::LateUpdate() {
    // Repeated here so that labels assigned or altered elsewhere are brought back to the value.
    RefreshLabels();
}

void InputField::OnDisable() {
    // Hidden with its popup: focus goes quietly, the value stays.
    if (!_focused) return;
    _focused = false;
    if (HasWorld() && GetWorld().GetUI().GetFocusedField() == this)
        GetWorld().GetUI().SetFocusedField(nullptr);
}

void InputField::Draw(const UIDrawContext& context) {
    Text* t = textComponent.Get();
    // The caret shows for the first half of each second.
    if (!_focused || !t || std::fmod(context.realTime, 1.0) >= 0.5) return;
    TextStyle style;
    Affine2 toScreen;
    Vec2 box;
    float ppu = 1;
    if (!t->ComputePlacement(context, style, toScreen, box, ppu)) return;
    Color c = t->color * color;
    c.a *= context.alpha;
    if (c.a <= 0) return;

    const std::string shown = Text::NormalizeLineBreaks(_text);
    const size_t lastBreak = shown.rfind('\n');
    const std::string lastLine = lastBreak == std::string::npos ? shown : shown.substr(lastBreak + 1);
    const float lines = 1.0f + static_cast<float>(std::count(shown.begin(), shown.end(), '\n'));
    const float width = lastLine.empty() ? 0.0f : context.device.MeasureText(lastLine, style, box.x).x;
    const float lineH = style.fontSize * style.lineSpacing;
    // Alignment 5 splits into row 1 and column 2: middle, right.
    const int align = static_cast<int>(style.align);
    const int col = align % 3, row = align / 3;
    const float gap = 2 * ppu;
    const float x = col == 0   ? -box.x * 0.5f + width + gap
                    : col == 1 ? width * 0.5f + gap
                               : box.x * 0.5f + gap;
    // y is the middle of the last line: in the middle row, 2 lines of height 20 give 20 - 30 =
    // -10.
    const float y = row == 0   ? box.y * 0.5f - (lines - 0.5f) * lineH
                    : row == 1 ? lines * lineH * 0.5f - (lines - 0.5f) * lineH
                               : -box.y * 0.5f + 0.5f * lineH;
    const float half = style.fontSize * 0.55f, w = caretWidth * ppu;
    const Vec2 corners[4] = {toScreen.Apply({x, y - half}), toScreen.Apply({x + w, y - half}),
                             toScreen.Apply({x + w, y + half}), toScreen.Apply({x, y + half})};
    context.device.FillQuad(corners, c);
}

}  // namespace engine
