/*
 * Cycles the dots with a coroutine that lives from OnEnable to OnDisable. The label itself holds
 * the current count, so a re-enabled label carries on from the dots it shows.
 */
#include "game/loading/TextLoading.h"

#include "engine/ui/Text.h"

namespace nGame::nLoading {

void TextLoading::Awake() {
    textLoading = GetComponent<engine::Text>();
    if (textLoading) strLoading = textLoading->text;
}

void TextLoading::OnEnable() {
    if (_cycle) StopCoroutine(_cycle);
    _cycle = StartCoroutine(Dots());
}

void TextLoading::OnDisable() {
    if (_cycle) StopCoroutine(_cycle);
    _cycle = 0;
}

engine::Task TextLoading::Dots() {
    if (!textLoading) co_return;
    while (true) {
        co_await engine::WaitForSeconds{kStepSeconds};
        // A label shorter than the base text (changed from outside) starts the dots over.
        const long extra = static_cast<long>(textLoading->text.size()) - static_cast<long>(strLoading.size());
        // With a 7-letter base, a label of 10 has 3 dots, and (3 + 1) % 4 gives 0. Adding 4 keeps
        // a negative remainder from becoming a huge size_t.
        const long n = ((extra + 1) % 4 + 4) % 4;
        textLoading->text = strLoading + std::string(static_cast<size_t>(n), '.');
    }
}

}  // namespace nGame::nLoading
