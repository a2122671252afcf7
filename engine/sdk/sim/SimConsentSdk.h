#pragma once
// The local consent stand-in. On the first start it shows a consent dialog and remembers the answer in
// consent.json of the data folder; later starts use the remembered answer. The --consent flag answers
// for the player (accept, deny) or makes the information update fail (error). Each settled answer is
// also recorded in analytics.jsonl. A headless dialog answers by itself after its configured time.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/sdk/DelayQueue.h"
#include "engine/sdk/IConsentSdk.h"
#include "engine/sdk/ITickable.h"
#include "engine/sdk/sim/JsonlRecorder.h"
#include "engine/sdk/sim/SimSettings.h"

namespace engine {
class World;
}

namespace engine::sdk {

class ConsentDialog;

class SimConsentSdk final : public IConsentSdk, public ITickable {
public:
    enum class Mode { Ask, Accept, Deny, Error };
    // An empty answer file: nothing is remembered between runs. recorder may be null.
    SimConsentSdk(World& world, const SimSettings& settings, Mode mode, std::filesystem::path answerFile,
                  std::shared_ptr<JsonlRecorder> recorder);

    // "" -> Ask, "accept", "deny", "error"; false for anything else.
    static bool ParseMode(const std::string& text, Mode& out);

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Callback onUpdated) override;
    void LoadAndShowConsentFormIfRequired(Callback onDismissed) override;
    bool CanRequestAds() const override { return _answer.value_or(false); }

    void Tick() override { _queue.Tick(); }
    bool IsDialogOpen() const;

private:
    std::optional<bool> ReadRemembered() const;
    void Settle(bool accepted, const char* source);

    World& _world;
    SimSettings _settings;
    Mode _mode;
    std::filesystem::path _answerFile;
    std::shared_ptr<JsonlRecorder> _recorder;
    DelayQueue _queue;
    std::optional<bool> _answer;
    Weak<ConsentDialog> _dialog;
};

}  // namespace engine::sdk
