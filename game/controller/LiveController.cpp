#include "game/controller/LiveController.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/config/Constant.h"
#include "game/config/GameScenes.h"
#include "game/controller/GameManager.h"
#include "game/controller/PersistentData.h"
#include "game/utility/Utility.h"

namespace nGame::nController {

namespace {
std::string NowText(engine::World& w) {
    return nUtility::Utility::UtcText(w.GetClock().Now());
}

// Seconds left on the stored countdown now; a far-off stored time saturates instead of overflowing.
// A stored moment later than now (the device clock was set back, or the store edited) counts as no
// time gone by: the anchor moves to now with the countdown where it was, so turning the clock back
// and forth earns nothing.
int Remaining(engine::World& w) {
    const std::string stored = PersistentData::LastActiveTime(w).Value();
    int elapsed = nUtility::Utility::Offline(stored, w.GetClock().Now(), &w.GetLog());
    if (elapsed < 0) {
        w.GetLog().Warning("LastActiveTime '" + stored + "' is later than now (" + NowText(w) +
                           "); no time counted, the countdown goes on from now");
        PersistentData::LastActiveTime(w).Value(NowText(w));
        elapsed = 0;
    }
    const long long left = static_cast<long long>(PersistentData::LiveCounter(w).Value()) - elapsed;
    return static_cast<int>(std::clamp<long long>(left, -2147483647LL, 2147483647LL));
}

// The fraction dropped toward zero, saturating at the int range.
int Truncate(float v) {
    // 2147483520 is the largest float below 2^31; converting a larger one to int would be
    // undefined.
    if (v >= 2147483520.0f) return 2147483520;
    if (v <= -2147483520.0f) return -2147483520;
    return static_cast<int>(v);
}
}  // namespace

void LiveController::Start() {
    auto* gm = GameManager::Instance(GetWorld());
    if (gm && gm->isFirstLoad) CheckLive();
    LoadLive();
}

void LiveController::CheckLive() {
    auto& live = PersistentData::Live(GetWorld());
    if (live.Value() <= 0) ShowOutOfLives();
    // Only a countdown that ran out earns hearts: one for its end, which the frame step gives, and one
    // for each whole wait beyond it. Time still left on it (a heart spent a moment ago) earns none.
    const int time = Remaining(GetWorld());
    const int count =
        time < 0 ? static_cast<int>(-static_cast<long long>(time) / Constant::TIME_WAIT_PER_LIVE) : 0;
    if (count >= 1) {
        live.Value(static_cast<int>(
            std::min<long long>(static_cast<long long>(live.Value()) + count, Constant::LIVE_MAX)));
        LoadLive();
    }
    GetWorld().GetLog().Log("Check Live");
    if (auto* gm = GameManager::Instance(GetWorld())) gm->isFirstLoad = false;
}

void LiveController::LoadLive() {
    const int live = PersistentData::Live(GetWorld()).Value();
    if (txtLive) txtLive->text = std::to_string(live);
    if (live >= Constant::LIVE_MAX) {
        if (txtTime) txtTime->text = engine::Tr(GetWorld(), "FULL");
        waitTime = static_cast<float>(Constant::TIME_WAIT_PER_LIVE);
        PersistentData::LastActiveTime(GetWorld()).Value(NowText(GetWorld()));
        return;
    }
    waitTime = static_cast<float>(Remaining(GetWorld()));
    // The frame step writes the label from now on; until its first run it would still say FULL.
    if (txtTime) txtTime->text = nUtility::Utility::ConvertTime2(Truncate(waitTime));
}

std::string LiveController::CountdownText() const {
    return nUtility::Utility::ConvertTime2(Truncate(waitTime));
}

void LiveController::Update() {
    // The countdown runs only below the maximum; with full hearts waitTime stands still.
    if (PersistentData::Live(GetWorld()).Value() <= Constant::LIVE_MAX - 1) {
        waitTime -= GetWorld().GetTime().GetDeltaTime();
        if (txtTime) txtTime->text = CountdownText();
        if (waitTime <= 0) IncreaseLive(1);
    }
    if (GetWorld().GetInput().GetKeyDown(engine::KeyCode::H)) IncreaseLive(1);
}

void LiveController::IncreaseLive(int count) {
    auto& live = PersistentData::Live(GetWorld());
    // Added in long long so that a large count cannot overflow before the cap is applied.
    live.Value(static_cast<int>(
        std::min<long long>(static_cast<long long>(live.Value()) + count, Constant::LIVE_MAX)));
    LoadLive();
}

void LiveController::DecreaseLive() {
    auto& live = PersistentData::Live(GetWorld());
    if (live.Value() <= 0) {
        // Nothing to spend: going below zero would need more than one heart back before the next play.
        GetWorld().GetLog().Log("DecreaseLive refused: no heart left");
        ShowOutOfLives();
        return;
    }
    // Leaving the full state starts a fresh countdown. Below it one is already running, and
    // spending another heart must not restart it.
    if (live.Value() == Constant::LIVE_MAX) {
        waitTime = static_cast<float>(Constant::TIME_WAIT_PER_LIVE);
        PersistentData::LiveCounter(GetWorld()).Value(Constant::TIME_WAIT_PER_LIVE);
        PersistentData::LastActiveTime(GetWorld()).Value(NowText(GetWorld()));
    }
    live.Value(live.Value() - 1);
    if (live.Value() <= 0) {
        LoadLive();
        ShowOutOfLives();
        return;
    }
    GetWorld().GetScenes().LoadScene(nConfig::kGameScene);
}

void LiveController::OnApplicationPause(bool paused) {
    if (paused) SaveAnchor();
}

void LiveController::OnApplicationQuit() {
    SaveAnchor();
}

void LiveController::SaveAnchor() {
    // The two values belong together: the seconds left mean something only with the moment they
    // were saved. The fraction is dropped, so 90.7 is stored as 90.
    PersistentData::LiveCounter(GetWorld()).Value(Truncate(waitTime));
    PersistentData::LastActiveTime(GetWorld()).Value(NowText(GetWorld()));
}

void LiveController::ShowOutOfLives() {
    // The callback is optional; with none set, the call does nothing.
    if (showOutOfLives) showOutOfLives();
}

}  // namespace nGame::nController
