/*
 * Feeds pointer events, tab clicks and panel switches to the UI widgets and reads the result from
 * the scene: scale, colour, label text, active nodes and the input flag. Effects that take time
 * are checked after stepping frames, while tab and panel switches are checked straight after the
 * call. Several widgets are configured on an inactive node, or given a first frame before any
 * input, so that they start from finished settings. Most tests share a fixture that supplies a new
 * world and a default pointer event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "lib/zanth/ui/AnimateText.h"
#include "lib/zanth/ui/UIButtonClickSound.h"
#include "lib/zanth/ui/UIButtonColorTint.h"
#include "lib/zanth/ui/UIButtonScale.h"
#include "lib/zanth/ui/UIController.h"
#include "lib/zanth/ui/UITabManager.h"

using namespace lib::zanth::UI;

namespace {

class WidgetsTest : public ::testing::Test {
protected:
    WidgetsTest() : world(engine::WorldConfig{}) {}
    engine::World world;
    engine::PointerEventData event;
};

TEST(ClickSoundTest, AClickSoundButtonClicksThroughTheAudioAndAMutedOneDoesNot) {
    engine::WorldConfig cfg;
    // This test builds its own world because the fixture's default configuration does not set an
    // assets directory.
    cfg.assetsDir = PINFALL_ASSETS_DIR;
    engine::World world(std::move(cfg));
    auto* button = world.CreateNode("Btn")->AddComponent<Button::UIButtonClickSound>();
    std::vector<std::string> played;
    world.GetAudio().onEffectPlayed.Subscribe([&](const std::string& n) { played.push_back(n); });
    button->OnPointerClick(engine::PointerEventData{});
    EXPECT_EQ(played, std::vector<std::string>{"click"});
    world.StepFrames(1);
    world.GetAudio().SetMuted(engine::AudioGroup::Effects, true);
    button->OnPointerClick(engine::PointerEventData{});
    // The count stays at 1 because a muted effects group does not raise onEffectPlayed for the
    // second click.
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(WidgetsTest, ScalePressGoesToMinScaleWithZOneAndReleaseReturns) {
    engine::Node* node = world.CreateNode("Btn");
    node->SetLocalScale({2, 2, 2});
    auto* scale = node->AddComponent<Button::UIButtonScale>();
    world.StepFrames(1);
    scale->OnPointerUp(event);  // no press yet: nothing
    EXPECT_EQ(node->GetLocalScale(), engine::Vec3(2, 2, 2));
    scale->OnPointerDown(event);
    world.StepFrames(20);
    // The x scale ends 15 percent below its starting 2, while z goes to 1 whatever it was before.
    // The release has to bring both back to exactly 2.
    EXPECT_NEAR(node->GetLocalScale().x, 1.7f, 1e-4f);
    EXPECT_FLOAT_EQ(node->GetLocalScale().z, 1);
    scale->OnPointerUp(event);
    world.StepFrames(20);
    EXPECT_EQ(node->GetLocalScale(), engine::Vec3(2, 2, 2));
}

TEST_F(WidgetsTest, TintPressIsOpaqueAndReleaseRestoresAlpha) {
    engine::Node* node = world.CreateNode("Btn");
    auto* image = node->AddComponent<engine::Image>();
    image->color = engine::Color(1, 0.5f, 0.25f, 0.5f);
    auto* tint = node->AddComponent<Button::UIButtonColorTint>();
    world.StepFrames(1);
    tint->OnPointerDown(event);
    world.StepFrames(20);
    // Red goes from 1 to 0.8 and green from 0.5 to 0.4, so the press multiplies the image's own
    // colour by 0.8 instead of replacing it. Alpha is not scaled but set to 1.
    EXPECT_NEAR(image->color.r, 0.8f, 1e-4f);
    EXPECT_NEAR(image->color.g, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    tint->OnPointerUp(event);
    world.StepFrames(20);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
}

TEST_F(WidgetsTest, AnimateTextNeverShowsTheLastLetter) {
    engine::Node* node = world.CreateNode("Label");
    // The node stays inactive until prefix and text are set, since activating it is what puts the
    // prefix in the label.
    node->SetActive(false);
    auto* label = node->AddComponent<engine::Text>();
    auto* anim = node->AddComponent<Text::AnimateText>();
    anim->prefix = "Go";
    anim->textToAnimate = "abc";
    node->SetActive(true);
    std::vector<std::string> seen{label->text};
    for (int i = 0; i < 4; ++i) {
        // Each 12 frames, 0.2 s, move the text on one step. With three letters the cycle is none,
        // "a", "ab" and then none again, so "Goabc" is not reached.
        world.StepFrames(12);
        seen.push_back(label->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Go", "Goa", "Goab", "Go", "Goa"}));
}

TEST_F(WidgetsTest, TabManagerSelectsTheFirstTabAtStartAndSwitchesContents) {
    engine::Node* root = world.CreateNode("Tabs");
    // Keeps the manager from starting before its tabs are filled in; its first frame then selects
    // tab 0.
    root->SetActive(false);
    auto* manager = root->AddComponent<Tab::UITabManager>();
    int raised[3] = {};
    for (int i = 0; i < 3; ++i) {
        engine::Node* b = root->CreateChild("Tab" + std::to_string(i));
        auto* tab = b->AddComponent<Tab::UIButtonTab>();
        tab->activeButton = b->CreateChild("Marker");
        manager->tabs.emplace_back();
        manager->tabs.back().uiButton = tab;
        manager->tabs.back().tabContents = {root->CreateChild("Content" + std::to_string(i))};
        // The index is captured by value so that each handler counts for its own tab; by reference
        // they would share a loop variable that is gone by then.
        manager->tabs.back().onClick.Subscribe([&raised, i] { ++raised[i]; });
    }
    root->SetActive(true);
    world.StepFrames(1);
    // True only when both the content and the marker are active, so a false result means at least
    // one of them is off.
    auto state = [&](int i) {
        return manager->tabs[i].tabContents[0]->IsActiveSelf() &&
               manager->tabs[i].uiButton->activeButton->IsActiveSelf();
    };
    EXPECT_TRUE(state(0));
    EXPECT_FALSE(state(1) || state(2));
    // The selection made at start raises onClick just as a user's click does.
    EXPECT_EQ(raised[0], 1);
    manager->tabs[2].uiButton->OnPointerClick(event);
    EXPECT_TRUE(state(2));
    EXPECT_FALSE(state(0));
    EXPECT_EQ(raised[2], 1);
    manager->ClickTab(manager->tabs[2].uiButton);
    EXPECT_EQ(raised[2], 2) << "the selected tab raises again";
}

TEST_F(WidgetsTest, ControllerSwitchesAfterTheHideAndGoesBack) {
    auto makePanel = [&](const char* name) {
        engine::Node* n = world.CreateNode(name);
        // With no tweens under the content, these panels complete a show or hide inside the call,
        // so no frames are stepped in this test.
        n->CreateChild("Content")->SetActive(false);
        return n->AddComponent<BaseUI::PanelUI>();
    };
    BaseUI::PanelUI* a = makePanel("A");
    BaseUI::PanelUI* b = makePanel("B");
    auto* ui = world.CreateNode("UI")->AddComponent<BaseUI::Example::UIController>();
    ui->BackToLastState();  // empty stack: nothing
    ui->SwitchState(a);
    EXPECT_TRUE(a->IsShow());
    ui->SwitchState(a);  // already current
    // Switching to the current panel must not push it, or going back would lead to the same panel.
    EXPECT_TRUE(ui->saveLastStatesIns().empty());
    ui->SwitchState(b);
    EXPECT_FALSE(a->IsShow());
    EXPECT_FALSE(b->IsShow()) << "b waits for a's next completed hide";
    ui->BackToLastState();
    // The switch to b had saved a; going back makes it current again and takes it off the stack.
    EXPECT_EQ(ui->currentUI.Get(), a);
    EXPECT_TRUE(ui->saveLastStatesIns().empty());
    ui->DisableTouch();
    EXPECT_FALSE(world.GetUI().IsInputEnabled());
    ui->EnableTouch();
    EXPECT_TRUE(world.GetUI().IsInputEnabled());
}

}  // namespace
