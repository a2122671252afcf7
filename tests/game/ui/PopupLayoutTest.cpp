// Every popup over the board, at the narrowest and widest phone shapes we support (9:20 to 3:4) and at
// small and large sizes: every line of every label stays inside its box, and each title stays on its
// ribbon, measured with the game's own font.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UISystem.h"
#include "game/tools/PopupPreview.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MeasuringDevice.h"

namespace pinfall::test {
namespace {

struct Screen {
    int w, h;
};

// The board with one popup open (or the card after the last level), drawn once its show has ended.
std::vector<DrawnText> DrawPopup(const std::string& popup, Screen s, MeasuringDevice& device,
                                 int playingLevel = 0) {
    HarnessOptions o;
    o.screenWidth = s.w;
    o.screenHeight = s.h;
    o.level = playingLevel + 1;
    o.developer = true;
    o.bootFrames = 5;
    GameHarness g(o);
    if (!popup.empty()) {
        EXPECT_TRUE(nGame::nTools::PopupPreview::Open(g.World(), popup)) << popup;
    }
    g.Step(40);
    g.World().GetUI().Draw(g.World(), device);
    return device.texts;
}

}  // namespace

TEST(PopupLayout, EveryLabelFitsItsBoxAndEveryTitleItsRibbonFromNineByTwentyToThreeByFour) {
    const Screen screens[] = {{1080, 2400}, {1080, 1920}, {1440, 1920}, {540, 1200}, {720, 960}};
    // Titles are single lines that must stay on their ribbons; the rest may wrap inside their boxes.
    const std::vector<std::string> titles = {
        "LEVEL COMPLETE", "OUT OF SPACE", "BOMB EXPLODED", "SHUTTER CLOSED", "OUT OF LIVES", "NEW SCREW",
        "SETTINGS",       "DEVELOPER",    "WELL DONE!",    "HARD LEVEL",     "LANGUAGE"};
    struct Case {
        std::string popup;
        int playingLevel;
    };
    std::vector<Case> cases;
    for (const auto& name : nGame::nTools::PopupPreview::Names()) cases.push_back({name, 0});
    cases.push_back({"win", 20});          // with the meter and the video button
    cases.push_back({"new-feature", 55});  // the longest feature title
    cases.push_back({"", 99999});          // the card after the last level
    for (const Screen& s : screens) {
        for (const Case& c : cases) {
            MeasuringDevice device(s.w, s.h);
            int seenTitles = 0;
            for (const DrawnText& t : DrawPopup(c.popup, s, device, c.playingLevel)) {
                const std::string where =
                    c.popup + " at " + std::to_string(s.w) + "x" + std::to_string(s.h) + ": '" + t.text + "'";
                EXPECT_LE(device.WidestLine(t), t.box.x + 1) << where;
                if (std::find(titles.begin(), titles.end(), t.text) == titles.end()) continue;
                ++seenTitles;
                EXPECT_LE(device.MeasureText(t.text, t.style, 0).y, t.box.y * 1.2f) << where;
            }
            EXPECT_GE(seenTitles, 1) << c.popup << " at " << s.w << "x" << s.h;
        }
    }
}

}  // namespace pinfall::test
