/*
 * Wires the game into an engine world: what its scenes hold, how level names become node trees,
 * and how a run is started. StartGame makes the world, calls RegisterGame, installs the ads if
 * asked, sets the language and then loads the start scene if one is given. Both boot scenes make
 * the lasting game manager and lead on to the game scene, which BuildGameScene fills with board,
 * HUD and popups. A level loaded by name comes from a given record, the generator or a file, in
 * that order. The closing functions read results back out of a running world.
 */
#include "game/GameSetup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/component/GameColorConfig.h"
#include "game/component/level/LevelFile.h"
#include "game/config/LayerMaskManager.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/GameManager.h"
#include "game/controller/HoleSlotParent.h"
#include "game/controller/LevelManager.h"
#include "game/controller/LiveController.h"
#include "game/controller/PersistentData.h"
#include "game/controller/PlayerSettings.h"
#include "game/controller/ShutterWatch.h"
#include "game/loading/LoadUiAsync.h"
#include "game/loading/TextLoading.h"
#include "game/templates/BoosterTemplates.h"
#include "game/templates/GameplayTemplates.h"
#include "game/templates/LevelTemplate.h"
#include "game/ui/BackKey.h"
#include "game/ui/BoardFraming.h"
#include "game/ui/CoinController.h"
#include "game/ui/HintHand.h"
#include "game/ui/PopupBack.h"
#include "game/ui/PopupBuyBooster.h"
#include "game/ui/PopupCheat.h"
#include "game/ui/PopupLose.h"
#include "game/ui/PopupNewFeature.h"
#include "game/ui/PopupOutLive.h"
#include "game/ui/PopupPauseMenu.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/PopupStartLevel.h"
#include "game/ui/PopupUnlockBooster.h"
#include "game/ui/PopupWin.h"
#include "game/ui/RoundFeedback.h"
#include "game/ui/ToastBackdrop.h"
#include "game/ui/UIButtonBooster.h"
#include "game/ui/UIIngame.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/ui/PopupUI.h"

namespace nGame {

namespace fs = std::filesystem;
using engine::Node;

namespace {

// Board layout in world units: the camera shows at least 16 units across and 28.4 up.
constexpr float kCameraHalfHeight = 14.22f;
constexpr float kBoxRowY = 9.35f;
constexpr float kBoxRowX = 1.75f;
constexpr float kHoldingRowY = 6.75f;

// Loads the game scene on its first frame, after the boot scene's components have started.
class SceneLoader : public engine::Component {
public:
    void Start() override { GetWorld().GetScenes().LoadScene(kGameScene); }
};

// The game manager with its toast on a canvas that survives loads; a later boot finds the first manager
// registered and builds nothing more.
void BuildGameManager(engine::World& w, int runLevel) {
    Node* gm = w.CreateNode("GameManager");
    auto* manager = gm->AddComponent<nController::GameManager>();
    // The component just added is compared with the registered manager; when another one holds the
    // place, the toast and its canvas are left unbuilt and that manager's runLevel is kept.
    if (nController::GameManager::Instance(w) != manager) return;
    manager->runLevel = runLevel;
    engine::UIBuilder ui(w);
    // Canvases draw by this order: HUD 10, popups 100, confetti 120, coins 150, toast 800, loading
    // screen 900. A new canvas has to take its place among these.
    engine::Canvas* canvas = ui.CreateCanvas("SystemCanvas", 800);
    w.DontDestroyOnLoad(canvas->GetNode());
    const engine::UIRect toastRect = engine::UIRect::Anchored({0.5f, 0}, {0, 430}, {940, 130});
    // Pill and label share one rect and both start at alpha 0, so the toast is unseen until
    // something raises it.
    engine::Image* pill =
        ui.CreateImage(canvas->GetNode(), "ToastBackdrop", "ui/toast", toastRect, engine::Color(1, 1, 1, 0));
    pill->type = engine::Image::Type::Sliced;
    pill->raycastTarget = false;
    engine::Text* toast = nUI::UiKit::MakeCaption(w, canvas->GetNode(), "Toast", "", 60, toastRect);
    toast->color = engine::Color(1, 1, 1, 0);
    toast->outlineColor = engine::Color::Black();
    toast->bestFit = true;
    toast->bestFitMinSize = nUI::UiKit::kMinFontSize;
    auto* backdrop = pill->GetNode()->AddComponent<nUI::ToastBackdrop>();
    backdrop->label = toast;
    backdrop->image = pill;
    manager->tempText = toast->GetNode();
}

// Headless runs and screenshots: straight into the game scene.
void BuildDirectBootScene(engine::World& w, int runLevel) {
    BuildGameManager(w, runLevel);
    w.CreateNode("Loader")->AddComponent<SceneLoader>();
}

// The app's first scene: the loading screen over a plain background, on top of everything, until the
// game scene has loaded and the bar is full.
void BuildBootScene(engine::World& w, int runLevel) {
    BuildGameManager(w, runLevel);
    using engine::UIRect;
    engine::UIBuilder ui(w);
    engine::Canvas* canvas = ui.CreateCanvas("LoadingScreen", 900);
    Node* root = canvas->GetNode();
    // A group on the canvas node multiplies into the alpha of everything under it, so the loader
    // can fade the whole screen through this one value.
    auto* group = root->AddComponent<engine::CanvasGroup>();
    ui.CreateImage(root, "Backdrop", "", UIRect::Stretch(), engine::Color(0.12f, 0.24f, 0.29f, 1));
    engine::Image* bg =
        ui.CreateImage(root, "Background", "ui/bg_board", UIRect::Stretch(), engine::Color(1, 1, 1, 0.55f));
    bg->raycastTarget = false;
    engine::Image* logo =
        ui.CreateImage(root, "Logo", "ui/logo_emblem", UIRect::Centered({0, 330}, {520, 520}));
    logo->raycastTarget = false;
    logo->preserveAspect = true;
    nUI::UiKit::MakeCaption(w, root, "Title", "PINFALL", 150, UIRect::Centered({0, -20}, {1000, 180}),
                            nUI::Palette::gold);
    engine::Image* barBg = ui.CreateImage(root, "BarBackground", "ui/loading_bar_bg",
                                          UIRect::Anchored({0.5f, 0}, {0, 420}, {720, 72}));
    barBg->type = engine::Image::Type::Sliced;
    // The inset of 8 on each side makes the fill 704 x 56 inside the 720 x 72 bar.
    engine::Image* fill =
        ui.CreateImage(barBg->GetNode(), "Fill", "ui/loading_bar_fill", UIRect::Stretch({8, 8}, {8, 8}));
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    // The dots grow to the right of a left-aligned label, so the word itself stays put.
    engine::Text* label = nUI::UiKit::MakeCaption(w, root, "TxtLoading", engine::Tr(w, "LOADING"), 58,
                                                  UIRect::Anchored({0.5f, 0}, {40, 520}, {360, 80}),
                                                  engine::Color::White(), engine::TextAlign::MiddleLeft);
    label->GetNode()->AddComponent<nLoading::TextLoading>();
    auto* loader = root->AddComponent<nLoading::LoadUiAsync>();
    loader->canvasGroup = group;
    loader->fill = fill;
}

// The back key closes a popup that has a close with it; the others wait for their choice.
template <class P>
void BackTo(P* popup, void (P::*close)()) {
    if (!popup) return;
    // The popup is held weakly, as the stored callback must not reach a popup that has been freed.
    engine::Weak<P> weak(popup);
    nUI::PopupBack::Add(popup->GetNode(), [weak, close] {
        if (P* p = weak.Get()) (p->*close)();
    });
}

// Joins the parts by pointers, callbacks or weak handles as they are made, so a part has to exist
// before the line that passes it on.
void BuildGameScene(engine::World& w, const GameOptions& options) {
    Node* camNode = w.CreateNode("Main Camera");
    auto* camera = camNode->AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraHalfHeight;
    camera->minVisibleWidth = 16;
    camera->backgroundColor = engine::Color(0.16f, 0.31f, 0.36f, 1);
    auto* framing = camNode->AddComponent<nUI::BoardFraming>();

    Node* bg = w.CreateNode("Background");
    auto* bgr = bg->AddComponent<engine::SpriteRenderer>();
    bgr->sprite = w.GetSprites().Get("ui/bg_board");
    bgr->sortingOrder = -1000;
    bg->SetLocalScale({0.0198f, 0.0198f, 1});
    framing->background = bg;

    // The tray is a node of its own with a sorting group one below the holes' group, so the whole
    // tray stays behind the whole row although both stand at the same place.
    Node* trayNode = w.CreateNode("HoldingTray");
    trayNode->AddComponent<engine::SortingGroup>()->sortingOrder = nTemplates::Sorting::kHoldingRow - 1;
    trayNode->SetLocalPosition({0, kHoldingRowY, 0});
    auto* tray = trayNode->AddComponent<engine::SpriteRenderer>();
    tray->sprite = w.GetSprites().Get("board/slot_tray");
    tray->drawMode = engine::SpriteDrawMode::Sliced;

    Node* row = w.CreateNode("HoleSlotParent");
    row->SetLocalPosition({0, kHoldingRowY, 0});
    row->AddComponent<engine::SortingGroup>()->sortingOrder = nTemplates::Sorting::kHoldingRow;
    row->AddComponent<nController::HoleSlotParent>()->tray = tray;

    Node* queue = w.CreateNode("BoxesParent");
    queue->SetLocalPosition({kBoxRowX, kBoxRowY, 0});
    queue->AddComponent<engine::SortingGroup>()->sortingOrder = nTemplates::Sorting::kBoxes;
    queue->AddComponent<nController::BoxesParent>();

    auto* logic = w.CreateNode("GameLogic")->AddComponent<nController::GameLogic>();
    nTemplates::AttachBoosterVisuals(w, *logic);
    logic->GetNode()->AddComponent<nController::ShutterWatch>()->canBreakABar = [&w] {
        return nUI::UIButtonBooster::CanGetHammer(w);
    };

    engine::UIBuilder ui(w);
    Node* hudCanvas = ui.CreateCanvas("HUD", 10)->GetNode();
    nUI::UIIngame* hud = nUI::UIIngame::Build(w, hudCanvas);
    // Later popups draw over earlier ones: the out-of-lives popup can open over the lose popup.
    Node* popups = ui.CreateCanvas("Popups", 100)->GetNode();
    // The HUD is handed the popup's first child, not the popup node itself, so Build has to leave
    // at least one child there.
    hud->popupStartLevel = nUI::PopupStartLevel::Build(w, popups)->GetNode()->GetChild(0);
    BackTo(nUI::PopupNewFeature::Build(w, popups), &nUI::PopupNewFeature::GetIt);
    nUI::PopupWin::Build(w, popups);
    nUI::PopupLose::Build(w, popups);
    nUI::PopupOutLive::Build(w, popups);
    nUI::PopupSetting* settings = nUI::PopupSetting::Build(w, popups);
    BackTo(nUI::PopupBuyBooster::Build(w, popups), &nUI::PopupBuyBooster::OnClickClose);
    BackTo(nUI::PopupUnlockBooster::Build(w, popups), &nUI::PopupUnlockBooster::OnClickGetIt);
    BackTo(settings, &nUI::PopupSetting::OnClickClose);
    if (options.developer)
        BackTo(nUI::PopupCheat::Build(w, popups, hudCanvas), &nUI::PopupCheat::OnClickClose);
    // The pause menu is made the first time the back key asks for it, on top of the other popups.
    auto* back = w.CreateNode("BackKey")->AddComponent<nUI::BackKey>();
    // The back key's callbacks may run long after this function, so canvas and settings are held
    // weakly and looked up at each call.
    engine::Weak<Node> popupCanvas(popups);
    engine::Weak<nUI::PopupSetting> weakSettings(settings);
    back->makeMenu = [&w, popupCanvas, weakSettings]() -> nUI::PopupPauseMenu* {
        Node* canvas = popupCanvas.Get();
        if (!canvas) return nullptr;
        nUI::PopupPauseMenu* menu = nUI::PopupPauseMenu::Build(w, canvas);
        menu->openSettings = [weakSettings] {
            if (auto* s = weakSettings.Get()) s->SShow();
        };
        return menu;
    };
    // The HUD may come without lives. The popup is looked up when the callback runs, not captured
    // here; with none in the world nothing opens.
    if (hud->lives)
        hud->lives->showOutOfLives = [&w] {
            if (auto* popup = nUI::PopupOutLive::gInstance(w)) popup->SShow();
        };
    // Over the popups: the won round's confetti; the sounds of a round's end.
    nUI::RoundFeedback::Build(w, ui.CreateCanvas("RoundFeedback", 120)->GetNode());
    // Above the popups: the win popup's reward flies into this counter.
    auto* coins = nUI::nButtonCoin::CoinController::Build(w, ui.CreateCanvas("Coins", 150)->GetNode());
    coins->showCoinPanels.emplace_back(hud);

    nUI::HintHand::Build(w, nTemplates::Sorting::kBoardFx + 10);
    w.CreateNode("LevelManager")->AddComponent<nController::LevelManager>();
}

// Both callbacks hold the world by reference, so a check may be used only while that world lives.
// An unknown sprite gives no bar size at all, not a size of zero.
nGameComponent::nLevel::LevelCheck SpriteCheck(engine::World& w) {
    nGameComponent::nLevel::LevelCheck check;
    check.isKnownSprite = [&w](const std::string& name) { return w.GetSprites().Get(name) != nullptr; };
    check.barSize = [&w](const std::string& name) -> std::optional<engine::Vec2> {
        const engine::Sprite* s = w.GetSprites().Get(name);
        if (!s) return std::nullopt;
        return s->Size();
    };
    return check;
}

// Turns "Levels/level 12" into 12 and gives -1 for other shapes such as "Levels/level 012" or
// "Levels/level 12b". The limit of 7 digits keeps the number within an int, so stoi cannot throw.
int LevelNumberOf(const std::string& name) {
    const std::string prefix = "Levels/level ";
    if (name.rfind(prefix, 0) != 0) return -1;
    const std::string digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 7 || digits.find_first_not_of("0123456789") != std::string::npos ||
        digits[0] == '0')
        return -1;
    return std::stoi(digits);
}

}  // namespace

fs::path LevelFilePath(const fs::path& assetsDir, int level) {
    return assetsDir / "levels" / ("level " + std::to_string(level) + ".json");
}

namespace {
// The number of a name written as LevelFilePath writes it ("level 12.json"); 0 for any other name.
int FileLevelNumber(std::string_view name) {
    constexpr std::string_view head = "level ", tail = ".json";
    if (!name.starts_with(head) || !name.ends_with(tail)) return 0;
    // For "level 12.json" this takes 13 - 6 - 5 = 2 characters from position 6. The subtraction
    // cannot go below zero: head and tail cannot overlap, so a name passing both tests has at
    // least 11 characters.
    const std::string_view digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    // Nine digits give at most 999999999, so the sum below stays within an int.
    if (digits.empty() || digits.size() > 9 || digits[0] == '0') return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}
}  // namespace

// Counts up from level 1 and stops at the first gap: with files 1, 2, 3 and 5 the answer is 3.
// Zero means the folder cannot be opened or has no level 1.
int LastShippedLevel(const fs::path& assetsDir) {
    // One listing of the folder rather than a look-up per level: every play's start asks this.
    const fs::path dir = assetsDir / "levels";
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return 0;
    std::vector<int> numbers;
    while (const dirent* e = ::readdir(listing)) {
        const int n = FileLevelNumber(e->d_name);
        if (n == 0) continue;
        // A link counts as its target does, as a look-up by name takes it.
        struct stat st {};
        // Where the listing already tells the kind, no further call is needed. With flag 0 fstatat
        // follows the link, and a link whose target is gone is left out.
        if ((e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) &&
            ::fstatat(::dirfd(listing), e->d_name, &st, 0) != 0)
            continue;
        numbers.push_back(n);
    }
    ::closedir(listing);
    // readdir promises no order, and the gap search needs the numbers ascending. No number comes
    // twice, as a leading zero is refused and names in one folder differ.
    std::sort(numbers.begin(), numbers.end());
    int last = 0;
    for (int n : numbers) {
        if (n != last + 1) break;
        last = n;
    }
    return last;
}

bool ReadLevelFile(const fs::path& file, const fs::path& assetsDir,
                   nGameComponent::nLevel::LevelRecord& record, std::string& error) {
    // A world is made for this call just to have the sprite registry that SpriteCheck asks. It has
    // to live until the load is done, as the check refers to it.
    engine::WorldConfig cfg;
    cfg.assetsDir = assetsDir;
    engine::World probe(std::move(cfg));
    return nGameComponent::nLevel::LoadLevelFile(file, record, error, SpriteCheck(probe));
}

bool ValidateLevelFile(const fs::path& file, const fs::path& assetsDir, std::string& error) {
    nGameComponent::nLevel::LevelRecord record;
    return ReadLevelFile(file, assetsDir, record, error);
}

// Hooks the game up without loading a scene, so it has to run before the first LoadScene of a name
// registered here. The loader and scene lambdas run later, so they copy what they need from
// options.
void RegisterGame(engine::World& world, const GameOptions& options) {
    nGameComponent::GameColorConfig::Init(world);
    if (options.colourBlind) nController::PlayerSettings::ShowSymbolsThisRun(world);
    nController::PlayerSettings::SetLanguageSources(world, options.systemLanguage, options.language);
    lib::zanth::UI::BaseUI::PopupPause::Of(world) = [&world](bool paused) {
        if (auto* logic = nController::GameLogic::gInstance(world)) logic->Pause(paused);
    };
    nTemplates::RegisterGameplayTemplates(world);
    // Each drawing layer is its own plane: its bars collide with each other, never with other layers.
    using nConfig::LayerMaskManager;
    // The last argument says whether the pair is ignored: a layer with itself gives false and
    // collides, BAR0 with BAR1 gives true and they pass through each other.
    for (int a = LayerMaskManager::BAR0_LAYER; a <= LayerMaskManager::BAR9_LAYER; ++a)
        for (int b = LayerMaskManager::BAR0_LAYER; b <= LayerMaskManager::BAR9_LAYER; ++b)
            world.GetPhysics().IgnoreLayerCollision(a, b, a != b);
    // The screw layer is set to ignore all 32 layers, itself included.
    for (int l = 0; l < 32; ++l)
        world.GetPhysics().IgnoreLayerCollision(LayerMaskManager::SCREW_LAYER, l, true);

    const std::optional<fs::path> overrideFile = options.levelFile;
    const std::shared_ptr<const nGameComponent::nLevel::LevelRecord> overrideRecord = options.levelRecord;
    const fs::path levelsDir = world.GetAssetsDir() / "levels";
    // A fixed file or record leaves no generator, so each level asked for is that one and nothing
    // is made.
    const std::shared_ptr<LevelSource> generated =
        overrideFile || overrideRecord ? nullptr : options.levelSource;
    const bool makeAhead = options.makeAhead;
    auto fileFor = [overrideFile, levelsDir](int n) -> fs::path {
        return overrideFile ? *overrideFile : levelsDir / ("level " + std::to_string(n) + ".json");
    };
    // A level past the shipped files comes from the generator; in the window the one after it is asked
    // for ahead, so it is ready when the player gets there.
    auto fromGenerator = [generated](int n) { return generated && generated->Covers(n); };
    world.GetResources().RegisterLoader(
        "Levels/",
        [fileFor, overrideRecord, fromGenerator, generated, makeAhead](
            engine::World& w, const std::string& name, std::string& error) -> std::unique_ptr<Node> {
            // The order of the sources matters: the name is checked first, then a given record
            // answers for any level, then the generator for numbers it covers, then a file. The
            // existence test below goes through them in the same order, and both have to change
            // together.
            const int n = LevelNumberOf(name);
            if (n < 1) {
                error = "no level template is called '" + name + "'";
                return nullptr;
            }
            if (overrideRecord) return nTemplates::BuildLevelTemplate(w, *overrideRecord);
            // Asked before the source is chosen, so a shipped level asks ahead too: with 50 files,
            // loading level 50 already has level 51 prepared.
            if (generated && makeAhead) generated->Prepare(n + 1);
            if (fromGenerator(n)) {
                auto record = generated->Get(n, error);
                if (!record) return nullptr;
                w.GetLog().Log("Level " + std::to_string(n) + " made on the fly");
                return nTemplates::BuildLevelTemplate(w, *record);
            }
            nGameComponent::nLevel::LevelRecord record;
            if (!nGameComponent::nLevel::LoadLevelFile(fileFor(n), record, error, SpriteCheck(w)))
                return nullptr;
            return nTemplates::BuildLevelTemplate(w, record);
        },
        [fileFor, overrideRecord, fromGenerator, generated](const std::string& name) {
            const int n = LevelNumberOf(name);
            if (n < 1) return false;
            if (overrideRecord) return true;
            if (fromGenerator(n)) {
                // A level not asked for yet counts as there: counting the levels before a missing one
                // must not make every one of them (up to the last level made on the fly).
                if (!generated->IsReady(n)) return true;
                // A finished level is fetched, since making it may have failed; with no record it
                // counts as absent.
                std::string why;
                return generated->Get(n, why) != nullptr;
            }
            std::error_code ec;
            return fs::exists(fileFor(n), ec);
        });

    const int runLevel = options.level.value_or(0);
    world.GetScenes().Register(kLoadingScene, [runLevel](engine::World& w) { BuildBootScene(w, runLevel); });
    world.GetScenes().Register(kDirectBootScene,
                               [runLevel](engine::World& w) { BuildDirectBootScene(w, runLevel); });
    world.GetScenes().Register(kGameScene, [options](engine::World& w) { BuildGameScene(w, options); });
}

// The order counts: prefs have to be written before o.world is moved into the new world, and the
// game registered before a scene is loaded. With no scene given, progress and settings are set up
// here and loading one is left to the caller.
std::unique_ptr<engine::World> StartGame(StartOptions o) {
    // The stored value is one less than the level number, so level 12 is stored as 11, and the
    // Prepare call below adds the 1 back. Without prefs given, the start gets a memory store.
    if (o.level) {
        if (!o.world.prefs) o.world.prefs = engine::Prefs::InMemory();
        nController::PersistentData::StorePlayingLevel(*o.world.prefs, *o.level - 1);
    }
    // Either flag makes the game headless. Done here because o.world is moved away on the next
    // line.
    o.game.headless = o.game.headless || o.world.headless;
    auto world = std::make_unique<engine::World>(std::move(o.world));
    RegisterGame(*world, o.game);
    if (!o.scene) {
        nController::PersistentData::Init(*world);
        nController::PlayerSettings::Bind(*world);
    }
    // Sdks given by the caller win over withAds and are moved into the installer; with neither, no
    // ads are installed.
    if (o.sdks)
        nAds::InstallAds(*world, o.ads, std::move(*o.sdks));
    else if (o.withAds)
        nAds::InstallAds(*world, o.ads);
    // A player who comes back past the shipped levels finds the level being made behind the loading screen.
    if (o.game.levelSource && o.game.makeAhead && !o.game.levelFile && !o.game.levelRecord)
        o.game.levelSource->Prepare(nController::PersistentData::StoredPlayingLevel(world->GetPrefs()) + 1);
    // Before the first scene, so its texts are written in the player's language.
    nController::PlayerSettings::ApplyLanguage(*world);
    if (o.scene) world->GetScenes().LoadScene(o.scene);
    return world;
}

// Keeps the run apart from stored progress: prefs are in memory and the ads are told to write no
// files. The 1080 x 1920 screen is the UI's reference size, so a viewport covering it gives a
// scale factor of 1.
StartOptions HeadlessStartOptions(const fs::path& assetsDir, uint64_t seed, engine::Logger* log,
                                  std::optional<int> level) {
    StartOptions start;
    start.world.assetsDir = assetsDir;
    start.world.seed = seed;
    start.world.log = log;
    start.world.headless = true;
    start.world.screenWidth = 1080;
    start.world.screenHeight = 1920;
    start.world.prefs = engine::Prefs::InMemory();
    start.level = level;
    start.game.headless = true;
    start.withAds = true;
    start.ads.writeFiles = false;
    start.ads.headless = true;
    start.scene = kDirectBootScene;
    return start;
}

PlayResult GetPlayResult(engine::World& world) {
    const auto* logic = nController::GameLogic::gInstance(world);
    // With no game logic in the world the round counts as still playing, which gives None.
    switch (logic ? logic->GetRoundState() : nController::RoundState::Playing) {
        case nController::RoundState::Won:
            return PlayResult::Win;
        case nController::RoundState::Lost:
            return PlayResult::Lose;
        case nController::RoundState::Playing:
            break;
    }
    return PlayResult::None;
}

Progress GetProgress(engine::World& world) {
    using nController::PersistentData;
    // Asked before the values, so a world whose progress was not set up gives a default Progress.
    if (!PersistentData::IsInitialized(world)) return {};
    return {PersistentData::PlayingLevel(world).Value(), PersistentData::Coin(world).Value(),
            PersistentData::Live(world).Value()};
}

// Gives 0 when there is no level manager, as before the game scene is built.
int GetShownLevel(engine::World& world) {
    auto* manager = nController::LevelManager::Instance(world);
    return manager ? manager->shownLevel : 0;
}

}  // namespace nGame
