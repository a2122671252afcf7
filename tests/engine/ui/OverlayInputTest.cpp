/*
 * Checks which presses reach code that polls the mouse button instead of taking UI events. Each
 * pass builds its own world with an image stretched over a canvas and a component that counts
 * presses, so the two settings of blocksGameInput share no state.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {
// Reads the raw pointer the way board code does.
struct RawReader : Component {
    int presses = 0;
    void Update() override {
        if (GetWorld().GetInput().GetMouseButtonDown(0)) ++presses;
    }
};
}  // namespace

TEST(OverlayInput, AnOverlayCanvasKeepsPressesFromRawInputOthersDoNot) {
    for (bool blocks : {false, true}) {
        World world{WorldConfig{}};
        UIBuilder ui(world);
        Canvas* canvas = ui.CreateCanvas("Overlay", 500);
        canvas->blocksGameInput = blocks;
        ui.CreateImage(canvas->GetNode(), "Backdrop", "", UIRect::Stretch(), Color(0, 0, 0, 0.5f));
        auto* reader = world.CreateNode("board")->AddComponent<RawReader>();
        world.StepFrames(1);
        world.GetUI().ForceLayout();
        world.GetInput().QueueTap({540, 960});
        world.StepFrames(2);
        EXPECT_EQ(reader->presses, blocks ? 0 : 1) << blocks;
        // A press that misses the overlay's graphics still reaches the board.
        canvas->GetNode()->GetChild(0)->SetActive(false);
        world.GetInput().QueueTap({540, 960});
        world.StepFrames(2);
        EXPECT_EQ(reader->presses, blocks ? 1 : 2) << blocks;
    }
}
