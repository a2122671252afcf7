#pragma once
// The data the ad SDKs hand to the game with their notifications, and what the game hands back
// (a bid answer passed on to the mediation as a local extra parameter).
#include <string>
#include <variant>

namespace engine::sdk {

// One served ad, as the mediation reports it with load, display, click and revenue notifications.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string placement;
    double revenue = 0;  // US dollars; meaningful with the revenue notification
};

// Why a load or a display failed.
struct AdError {
    int code = 0;
    std::string message;
    std::string mediatedNetworkErrorMessage;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// A header-bidding answer for one slot.
struct BidResponse {
    std::string slotId;
    double price = 0;
};

struct BidError {
    int code = 0;
    std::string message;
};

// What the game attaches to the next load of a format: the bid, or the reason there is none.
using LocalExtraValue = std::variant<BidResponse, BidError>;

enum class BannerPosition { BottomCenter, TopCenter };

}  // namespace engine::sdk
