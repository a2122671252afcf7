/*
 * Runs one coroutine per enabled period that rewrites the label found in Awake with a growing
 * slice of the text.
 */
#include "lib/zanth/ui/AnimateText.h"

#include "engine/ui/Text.h"

namespace lib::zanth::UI::Text {

void AnimateText::Awake() {
    _textLabel = GetComponent<engine::Text>();
}

void AnimateText::OnEnable() {
    // Stops an earlier run first, so two loops never write to the same label.
    if (_animateRoutine) StopCoroutine(_animateRoutine);
    _animateRoutine = StartCoroutine(Animate());
}

void AnimateText::OnDisable() {
    if (_animateRoutine) StopCoroutine(_animateRoutine);
    _animateRoutine = 0;
}

engine::Task AnimateText::Animate() {
    if (!_textLabel) co_return;
    _textLabel->text = prefix;
    size_t i = 0;
    while (true) {
        // Characters are bytes of the UTF-8 text; the authored texts are plain letters.
        _textLabel->text = prefix + textToAnimate.substr(0, i);
        co_await engine::WaitForSecondsRealtime{0.2};
        ++i;
        // For "abc", i runs 0, 1, 2 and wraps at 3, showing "", "a" and "ab".
        if (i >= textToAnimate.size()) i = 0;
    }
}

}  // namespace lib::zanth::UI::Text
