/*
 * Settles the player's consent and reports it through queued callbacks that Tick drives, or from
 * the dialog. The form call looks for an answer in the mode first, then in the answer file, and
 * opens the dialog last. All three ways end in Settle, which sets the value CanRequestAds reads.
 * The information update leaves that value alone, so even a remembered yes counts only after the
 * form call has been settled.
 */
#include "engine/sdk/sim/SimConsentSdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/sdk/sim/ConsentAnswerFile.h"
#include "engine/sdk/sim/ui/ConsentDialog.h"

namespace engine::sdk {

// The settings are copied, but the world is held by reference and also read by the queue's clock,
// so it must outlive this object.
SimConsentSdk::SimConsentSdk(World& world, const SimSettings& settings, Mode mode,
                             std::filesystem::path answerFile, std::shared_ptr<JsonlRecorder> recorder)
    : _world(world),
      _settings(settings),
      _mode(mode),
      _answerFile(std::move(answerFile)),
      _recorder(std::move(recorder)),
      _queue([&world] { return world.GetTime().GetRealtimeSinceStartup(); }) {}

bool SimConsentSdk::ParseMode(const std::string& text, Mode& out) {
    // The comma expression stores the mode and then returns true. For unknown text no assignment
    // is reached and out keeps its old value.
    if (text.empty()) return out = Mode::Ask, true;
    if (text == "accept") return out = Mode::Accept, true;
    if (text == "deny") return out = Mode::Deny, true;
    if (text == "error") return out = Mode::Error, true;
    return false;
}

std::optional<bool> SimConsentSdk::ReadRemembered() const {
    if (_answerFile.empty()) return std::nullopt;
    return ConsentAnswerFile::Read(_answerFile);
}

void SimConsentSdk::Settle(bool accepted, const char* source) {
    _answer = accepted;
    // A remembered answer came from this file, so it is not written back. An answer forced by the
    // flag is written, so a later run in Ask mode finds it. The std::string makes this a
    // comparison of text, not of pointers.
    if (!_answerFile.empty() && std::string(source) != "remembered") {
        std::string error;
        if (!ConsentAnswerFile::Write(_answerFile, accepted, error))
            _world.GetLog().UserError("consent: cannot remember the answer in " + _answerFile.string() +
                                      " (" + error + ")");
    }
    if (_recorder)
        _recorder->Append(
            {{"kind", "consent"}, {"answer", accepted ? "accepted" : "denied"}, {"source", source}});
}

void SimConsentSdk::RequestConsentInfoUpdate(const ConsentRequestParameters&, Callback onUpdated) {
    _queue.Post(_settings.consentLatency, [this, onUpdated = std::move(onUpdated)] {
        // Error mode fails this update alone; the form call treats it like Ask and goes on to the
        // file or the dialog.
        if (_mode == Mode::Error) {
            if (onUpdated) onUpdated(ConsentError{-1, "simulated consent information failure"});
            return;
        }
        if (onUpdated) onUpdated(std::nullopt);
    });
}

void SimConsentSdk::LoadAndShowConsentFormIfRequired(Callback onDismissed) {
    // Settles before calling back, so the game can call CanRequestAds inside onDismissed and get
    // the new answer.
    auto finish = [this, onDismissed](bool accepted, const char* source) {
        Settle(accepted, source);
        if (onDismissed) onDismissed(std::nullopt);
    };
    if (_mode == Mode::Accept || _mode == Mode::Deny) {
        const bool accepted = _mode == Mode::Accept;
        _queue.Post(0, [finish, accepted] { finish(accepted, "flag"); });
        return;
    }
    if (auto remembered = ReadRemembered()) {
        const bool accepted = *remembered;
        _queue.Post(0, [finish, accepted] { finish(accepted, "remembered"); });
        return;
    }
    if (_dialog) return;  // already asking
    ConsentDialog::Options o;
    // Only an unattended run passes the configured time here; autoAccept then tells which answer
    // is given.
    o.autoAnswerAfter = _settings.unattended ? _settings.consentDialogSeconds : -1;
    o.autoAccept = _settings.consentHeadlessAccepts;
    _dialog = ConsentDialog::Open(_world, o, [finish](bool accepted) { finish(accepted, "dialog"); });
}

bool SimConsentSdk::IsDialogOpen() const {
    return static_cast<bool>(_dialog);
}

}  // namespace engine::sdk
