#pragma once
// The local ad-mediation stand-in. Each format loads after its latency with the configured fill and
// failure rates (a load without network fails); a shown interstitial or rewarded video is a full-screen
// overlay with a countdown, and the rewarded one grants its reward only when watched to the end; the
// banner is a strip at the bottom of the screen that refreshes itself. Every impression pays the
// configured revenue. All notifications are delivered from Tick, never from inside the game's call.
#include <map>
#include <random>

#include "engine/core/Object.h"
#include "engine/sdk/DelayQueue.h"
#include "engine/sdk/IMediationSdk.h"
#include "engine/sdk/ITickable.h"
#include "engine/sdk/sim/SimSettings.h"

namespace engine {
class World;
}

namespace engine::sdk {

class FullScreenAdOverlay;
class BannerStrip;

class SimMediationSdk final : public IMediationSdk, public ITickable {
public:
    SimMediationSdk(World& world, const SimSettings& settings);

    void SetSdkKey(const std::string& key) override { _sdkKey = key; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }
    bool IsTablet() const override { return _settings.tablet; }

    void LoadInterstitial(const std::string& adUnitId) override { LoadFull(Format::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override { ShowFull(Format::Interstitial, adUnitId); }
    void SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                            const LocalExtraValue& value) override;

    void LoadRewardedAd(const std::string& adUnitId) override { LoadFull(Format::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override { ShowFull(Format::Rewarded, adUnitId); }
    void SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                          const LocalExtraValue& value) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void UpdateBannerPosition(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                      const LocalExtraValue& value) override;

    void Tick() override { _queue.Tick(); }

    bool IsFullScreenShowing() const { return _showing; }
    bool IsBannerOnScreen() const;
    FullScreenAdOverlay* GetOverlay() const;

private:
    enum class Format { Interstitial, Rewarded };
    struct Slot {
        bool loading = false;
        bool ready = false;
        AdInfo ad;
        std::map<std::string, LocalExtraValue> extras;
    };
    struct Banner {
        bool loaded = false;
        bool visible = false;
        int generation = 0;
        BannerPosition position = BannerPosition::BottomCenter;
        AdInfo ad;
        std::map<std::string, LocalExtraValue> extras;
    };

    std::map<std::string, Slot>& Slots(Format f) { return f == Format::Interstitial ? _inter : _reward; }
    const SimFormat& Settings(Format f) const {
        return f == Format::Interstitial ? _settings.interstitial : _settings.rewarded;
    }
    void LoadFull(Format f, const std::string& unit);
    void ShowFull(Format f, const std::string& unit);
    void LoadBannerAd(const std::string& unit, int generation);
    void UpdateStrip();
    // Rolls a load: an ad, or the error it fails with.
    bool RollLoad(const SimFormat& f, AdError& error);
    AdInfo Serve(const std::string& unit);
    double Roll() { return std::uniform_real_distribution<double>(0.0, 1.0)(_rng); }

    World& _world;
    SimSettings _settings;
    DelayQueue _queue;
    std::mt19937 _rng;
    std::string _sdkKey;
    bool _initializing = false;
    bool _initialized = false;
    bool _showing = false;
    std::map<std::string, Slot> _inter, _reward;
    std::map<std::string, Banner> _banners;
    Weak<FullScreenAdOverlay> _overlay;
    Weak<BannerStrip> _strip;
};

}  // namespace engine::sdk
