#include <SDL.h>

#include "content/BallLook.hpp"
#include "content/BallRowLook.hpp"
#include "content/BallTemplates.hpp"
#include "content/ControlBindings.hpp"
#include "content/CreditsScreen.hpp"
#include "content/HudButtonFit.hpp"
#include "content/HudProgressLook.hpp"
#include "content/LevelHud.hpp"
#include "content/MenuLook.hpp"
#include "content/MenuStack.hpp"
#include "content/PopIn.hpp"
#include "content/levels/LevelMapFiles.hpp"
#include "game/menus/CrashMenuController.hpp"
#include "game/menus/CreditsMenuController.hpp"
#include "game/menus/HudController.hpp"
#include "game/menus/LevelCompleteCoinsMeta.hpp"
#include "game/menus/LevelCompleteMenu.hpp"
#include "game/menus/LevelFailMenuController.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/menus/NextLevelButtonMeta.hpp"
#include "game/menus/PasueMenuController.hpp"
#include "game/menus/PauseOnFocusLoss.hpp"
#include "game/menus/PopupMenuController.hpp"
#include "game/menus/TimeAttackResult.hpp"
#include "platform/input/Controls.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/FocusGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/RowLayout.hpp"

namespace kippo::content {
namespace {

using look::Icon;
using platform::Engine;
using platform::GameObject;
using platform::Shape;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr float kSteerDiameter = 170;
constexpr float kJumpDiameter = 190;
// On a desktop screen: still a seventh of the screen's height and more, a thumb's width.
constexpr float kDesktopSteerDiameter = 112;
constexpr float kDesktopJumpDiameter = 124;

// A menu's root: its own canvas and a focus group, so keys and the controller can work it.
GameObject& MenuScreen(Engine& engine, GameObject& parent, const std::string& name, int order) {
    GameObject& screen = look::Screen(engine, &parent, name, order);
    screen.AddComponent<platform::FocusGroup>();
    return screen;
}

// A group over the whole of its parent's rect (it has no rect of its own), shown and hidden as
// one: a panel of a menu.
GameObject& Group(Engine& engine, GameObject& parent, const std::string& name) {
    return engine.CreateObject(name, &parent);
}

// The HUD: steering on the left, jump (and the ball's power button) on the right, the hits left
// and the stars at the top left, the ball row along the top and pause at the top right, all
// within a thumb's reach of the screen's edges and out of the middle of the screen, where the
// camera keeps the ball.
game::HudController& BuildHud(Engine& engine, GameObject& root) {
    GameObject& screen = look::Screen(engine, &root, "Hud", kHudCanvasOrder);
    auto& hud = screen.AddComponent<game::HudController>();
    screen.AddComponent<game::PauseOnFocusLoss>().hud = &hud;

    // Each button's place played by thumbs, and smaller towards its corner on a desktop.
    auto& fit = screen.AddComponent<HudButtonFit>();
    auto fitted = [&fit](platform::Button& button, glm::vec2 thumbs, glm::vec2 desktop, float scale) {
        fit.Add(button.gameObject(), thumbs, desktop, scale);
    };
    auto steer = [&](const char* control, Icon icon, glm::vec2 offset, glm::vec2 desktop,
                     void (game::HudController::*press)(), void (game::HudController::*release)()) {
        platform::Button& button =
            look::IconButton(engine, screen, control, icon, look::kSky, {0, 0}, kSteerDiameter, offset, nullptr);
        button.onPress = [&hud, press] { (hud.*press)(); };
        if (release) button.onRelease = [&hud, release] { (hud.*release)(); };
        fitted(button, offset, desktop, kDesktopSteerDiameter / kSteerDiameter);
    };
    steer("Hud/Left", Icon::Left, {125, 125}, {86, 86}, &game::HudController::LeftPressed,
          &game::HudController::LeftReleased);
    steer("Hud/Right", Icon::Right, {330, 125}, {216, 86}, &game::HudController::RightPressed,
          &game::HudController::RightReleased);
    platform::Button& jump = look::IconButton(engine, screen, "Hud/Jump", Icon::Jump, look::kCoral, {1, 0},
                                              kJumpDiameter, {-135, 135}, nullptr);
    jump.onPress = [&hud] { hud.Jump(); };
    fitted(jump, {-135, 135}, {-94, 94}, kDesktopJumpDiameter / kJumpDiameter);
    platform::Button& pause =
        look::IconButton(engine, screen, "Hud/Pause", Icon::Pause, look::kGrape, {1, 1}, 100, {-80, -78}, nullptr);
    pause.onPress = [&hud] { hud.GamePause(); };
    fitted(pause, {-80, -78}, {-76, -74}, 1);

    // The hits the ball can still take: a heart with the number beside it.
    GameObject& lives =
        look::Picture(engine, screen, "Lives", Shape::Box(40), look::kInk, {0, 1}, {190, 84}, {120, -70}).gameObject();
    GameObject& heart = look::Widget(engine, lives, "Heart", {0, 0.5f}, {64, 64}, {48, 0});
    look::DrawIcon(engine, heart, Icon::Heart, 60, look::kCoral);
    hud.LifesLeft = &look::Text(engine, lives, "Count", "3", 50, look::kWhite, {1, 0.5f}, {100, 84}, {-62, 0});
    BuildHudProgress(engine, screen);
    BuildBallRow(engine, screen);
    return hud;
}

// The three result stars over their empty slots; the slots show with the holder, the stars one by one.
void BuildResultStars(Engine& engine, GameObject& card, game::LevelCompleteMenu& menu) {
    // Below the ribbon with room to spare: the middle star's tip must not reach between the banners
    // when the rate prompt's card stands over this one.
    GameObject& holder = look::Widget(engine, card, "Stars", kCentre, {600, 200}, {0, 70});
    struct Slot {
        glm::vec2 at;
        float size;
        float tilt;
    };
    const Slot slots[] = {{{-170, -26}, 116, 14}, {{0, 4}, 150, 0}, {{170, -26}, 116, -14}};
    int index = 0;
    for (const Slot& slot : slots) {
        std::string number = std::to_string(++index);
        GameObject& empty = look::StarBadge(engine, holder, "Slot" + number, look::OnCard(look::kInk, 0.16f), kCentre,
                                            slot.size, slot.at);
        empty.transform().SetLocalEulerAngles({0, 0, slot.tilt});
        GameObject& star = look::StarBadge(engine, holder, "Star" + number, look::kSun, kCentre, slot.size, slot.at);
        star.transform().SetLocalEulerAngles({0, 0, slot.tilt});
        star.AddComponent<PopIn>();
        star.SetActive(false);
        menu.stars.emplace_back(&star);
    }
    holder.SetActive(false);
    menu.StarsParent = &holder;
}

// In a time-attack level's result, in the coins' place: the run's time, and the level's best
// time or the gold "NEW BEST!" tag beside it.
void BuildTimeResult(Engine& engine, GameObject& card, GameObject& coins) {
    auto& result = card.AddComponent<game::TimeAttackResult>();
    GameObject& plate = look::Picture(engine, card, "Time", Shape::Box(38), look::OnCard(look::kInk, 0.08f), kCentre,
                                      {540, 80}, {0, -62})
                            .gameObject();
    GameObject& watch = look::Widget(engine, plate, "Stopwatch", {0, 0.5f}, {60, 60}, {44, 0});
    look::DrawIcon(engine, watch, Icon::Stopwatch, 56, look::kInk);
    result.RunTime = &look::Text(engine, plate, "Run", "0:00.00", 44, look::kInk, {0, 0.5f}, {180, 80}, {170, 0});
    result.BestTime =
        &look::Text(engine, plate, "Best", "BEST -:--.--", 30, look::kSlate, {1, 0.5f}, {250, 80}, {-138, 0});
    GameObject& tag =
        look::Picture(engine, plate, "NewBest", Shape::Box(24), look::kSun, {1, 0.5f}, {230, 56}, {-134, 0})
            .gameObject();
    look::Text(engine, tag, "Text", "NEW BEST!", 30, look::kInk, kCentre, {220, 56});
    tag.SetActive(false);
    plate.SetActive(false);
    result.CoinsPanel = &coins;
    result.TimePanel = &plate;
    result.NewBestTag = &tag;
}

// The rate prompt, over the level-complete card and the blur that dims it.
GameObject& BuildRatePrompt(Engine& engine, const MenuStackRoot& stack) {
    GameObject& popup = PopupScreen(engine, stack, "RatePopup");
    GameObject& card = look::Card(engine, popup, "Card", {640, 400}, "RATE US", look::kGrape, {0, -50});
    auto& message = look::Text(engine, card, "Message", "Having fun with Kippo?\nGive us five stars!", 36, look::kInk,
                               kCentre, {560, 120}, {0, 60});
    message.wrap = true;
    for (int i = 0; i < 5; ++i) {
        look::StarBadge(engine, card, "Star" + std::to_string(i + 1), look::kSun, kCentre, 54,
                        {-120.0f + 60.0f * static_cast<float>(i), -30});
    }
    game::PopupMenuController* popups = stack.popups;
    GameObject* shown = &popup;  // lives with the menu stack, for the whole run
    auto close = [popups, shown] {
        popups->DisablePopup(shown);
        popups->Unlock();
    };
    look::CaptionButton(engine, card, "RatePopup/Later", "LATER", look::kSlate, kCentre, {220, 100}, {-130, -130},
                        [popups, close] {
                            popups->CancelRate();
                            close();
                        });
    look::CaptionButton(engine, card, "RatePopup/Rate", "RATE", look::kMint, kCentre, {220, 100}, {130, -130},
                        [popups, close] {
                            popups->RateGame();
                            close();
                        });
    return popup;
}

game::LevelCompleteMenu& BuildLevelComplete(Engine& engine, const MenuStackRoot& stack) {
    GameObject& screen = MenuScreen(engine, *stack.root, "LevelComplete", kLevelMenuCanvasOrder);
    auto& menu = screen.AddComponent<game::LevelCompleteMenu>();
    look::Veil(engine, screen);
    GameObject& card = look::Card(engine, screen, "Card", {720, 520}, "LEVEL COMPLETE!", look::kCoral, {0, 30});
    BuildResultStars(engine, card, menu);

    GameObject& coins = look::Picture(engine, card, "Coins", Shape::Box(38), look::OnCard(look::kInk, 0.08f), kCentre,
                                      {300, 80}, {0, -62})
                            .gameObject();
    look::Picture(engine, coins, "CoinRim", Shape::Circle(), look::kOrange, {0, 0.5f}, {58, 58}, {46, 0});
    look::Picture(engine, coins, "Coin", Shape::Circle(), look::kSun, {0, 0.5f}, {44, 44}, {46, 0});
    look::Text(engine, coins, "Total", "0", 48, look::kInk, {1, 0.5f}, {200, 80}, {-120, 0})
        .gameObject()
        .AddComponent<game::LevelCompleteCoinsMeta>();
    BuildTimeResult(engine, card, coins);

    // Home, replay and next in one row across the card's middle, closed up round it when there
    // is no next level to offer.
    GameObject& row = Group(engine, card, "Buttons");
    row.AddComponent<platform::RowLayout>().gap = 32;
    look::IconButton(engine, row, "LevelComplete/Home", Icon::Home, look::kSky, kCentre, 120, {0, -170},
                     [&menu] { menu.ReturnHome(); });
    look::IconButton(engine, row, "LevelComplete/Replay", Icon::Replay, look::kOrange, kCentre, 120, {0, -170},
                     [&menu] { menu.ReplayLevel(); });
    platform::Button& next = look::CaptionButton(engine, row, "LevelComplete/Next", "NEXT", look::kMint, kCentre,
                                                 {250, 120}, {0, -170}, [&menu] { menu.NextLevel(); });
    auto& nextShown = screen.AddComponent<game::NextLevelButtonMeta>();
    nextShown.NextButton = &next.gameObject();
    nextShown.isPlayable = [](int episode, int level) { return LevelMapFiles::Exists(episode, level); };
    platform::Button& reward = look::CaptionButton(engine, screen, "LevelComplete/Reward", "FREE GEMS", look::kGrape,
                                                   {0.5f, 0}, {320, 100}, {0, 64}, [&menu] { menu.GetFreeGems(); });
    reward.gameObject().SetActive(false);
    menu.rewardButton = &reward.gameObject();
    menu.RateOBJ = &BuildRatePrompt(engine, stack);
    return menu;
}

game::LevelFailMenuController& BuildLevelFail(Engine& engine, GameObject& root) {
    GameObject& screen = MenuScreen(engine, root, "LevelFail", kLevelMenuCanvasOrder);
    auto& menu = screen.AddComponent<game::LevelFailMenuController>();
    look::Veil(engine, screen);
    GameObject& card = look::Card(engine, screen, "Card", {700, 600}, "OH NO!", look::kGrape, {0, -10});

    // The offer: the ring fills up as the five seconds run out.
    GameObject& revive = Group(engine, card, "RevivePanel");
    look::Text(engine, revive, "Ask", "Keep rolling?", 40, look::kInk, kCentre, {600, 60}, {0, 212});
    look::Picture(engine, revive, "RingTrack", Shape::Ring(22), look::OnCard(look::kInk, 0.12f), kCentre, {180, 180},
                  {0, 78});
    auto& ring =
        look::Picture(engine, revive, "Countdown", Shape::Ring(22), look::kOrange, kCentre, {180, 180}, {0, 78});
    ring.fillMethod = platform::ShapeFill::Method::Radial;
    ring.SetFillAmount(0);
    GameObject& heart = look::Widget(engine, revive, "Heart", kCentre, {100, 100}, {0, 78});
    look::DrawIcon(engine, heart, Icon::Heart, 86, look::kCoral);
    look::CaptionButton(engine, revive, "LevelFail/Revive", "REVIVE", look::kMint, kCentre, {320, 116}, {0, -82},
                        [&menu] { menu.Revive(); });
    GameObject& charm =
        look::Picture(engine, revive, "LuckyCharm", Shape::Box(24), look::kSun, kCentre, {130, 52}, {165, -32})
            .gameObject();
    charm.transform().SetLocalEulerAngles({0, 0, -12});
    look::Text(engine, charm, "Free", "FREE!", 30, look::kInk, kCentre, {130, 52});
    look::CaptionButton(engine, revive, "LevelFail/NoThanks", "NO THANKS", look::kSlate, kCentre, {310, 100}, {0, -220},
                        [&menu] { menu.ShowRestartPanel(); });
    revive.SetActive(false);

    // The restart panel: a sad ball, replay or home.
    GameObject& restart = Group(engine, card, "FailPanel");
    look::Text(engine, restart, "Try", "Try again!", 44, look::kInk, kCentre, {600, 60}, {0, 205});
    BallPicture(engine, restart, "SadBall", 0, look::Centred({0, 50}, {170, 170}), BallFace::Sad);
    look::IconButton(engine, restart, "LevelFail/Home", Icon::Home, look::kSky, kCentre, 130, {-150, -180},
                     [&menu] { menu.GoHome(); });
    look::CaptionButton(engine, restart, "LevelFail/Replay", "RETRY", look::kOrange, kCentre, {270, 120}, {70, -180},
                        [&menu] { menu.RestartLevel(); });
    restart.SetActive(false);

    menu.revivePanel = &revive;
    menu.failPanel = &restart;
    menu.fillTimer = &ring;
    menu.LuckyCharmImage = &charm;
    return menu;
}

game::PasueMenuController& BuildPause(Engine& engine, GameObject& root) {
    GameObject& screen = MenuScreen(engine, root, "Pause", kLevelMenuCanvasOrder);
    auto& menu = screen.AddComponent<game::PasueMenuController>();
    look::Veil(engine, screen);
    GameObject& card = look::Card(engine, screen, "Card", {600, 470}, "PAUSED", look::kSky, {0, 0});
    look::CaptionButton(engine, card, "Pause/Resume", "RESUME", look::kMint, kCentre, {340, 124}, {0, 50}, [&menu] {
        menu.GameResume();
        menu.SwitchPreviousMenu();
    });
    look::IconButton(engine, card, "Pause/Replay", Icon::Replay, look::kOrange, kCentre, 124, {-95, -125},
                     [&menu] { menu.ReplayLevel(); });
    look::IconButton(engine, card, "Pause/Home", Icon::Home, look::kGrape, kCentre, 124, {95, -125},
                     [&menu] { menu.ReturnHome(); });
    return menu;
}

game::CrashMenuController& BuildCrash(Engine& engine, GameObject& root) {
    GameObject& screen = MenuScreen(engine, root, "Crash", kLevelMenuCanvasOrder + 1);
    auto& menu = screen.AddComponent<game::CrashMenuController>();
    look::Veil(engine, screen);
    GameObject& card = look::Card(engine, screen, "Card", {620, 380}, "OOPS!", look::kSlate, {0, 0});
    look::Text(engine, card, "Message", "Something went wrong.", 38, look::kInk, kCentre, {560, 80}, {0, 40});
    look::CaptionButton(engine, card, "Crash/Back", "BACK", look::kSky, kCentre, {260, 110}, {0, -100},
                        [&menu] { menu.SwitchPreviousMenu(); });
    return menu;
}

}  // namespace

void BindHudKeys(Engine& engine) {
    ControlBindings::Apply(engine);
    // The power button comes with a ball that has a power, its key and pad button before it.
    engine.Service<platform::Controls>().Declare(kPowerUpControl);
    BindBallRowKeys(engine);
}

void ShowHudForLevel(Engine&) {
    game::MenuManager* menus = game::MenuManager::Instance();
    if (!menus) return;
    for (const auto& menu : menus->MenuControllers) {
        auto* hud = dynamic_cast<game::HudController*>(menu.Get());
        if (hud && !hud->gameObject().activeSelf()) hud->Activate();
    }
}

LevelMenus BuildLevelMenus(Engine& engine, const MenuStackRoot& stack) {
    BindHudKeys(engine);
    LevelMenus menus;
    game::HudController& hud = BuildHud(engine, *stack.root);
    game::LevelCompleteMenu& complete = BuildLevelComplete(engine, stack);
    game::LevelFailMenuController& fail = BuildLevelFail(engine, *stack.root);
    game::PasueMenuController& pause = BuildPause(engine, *stack.root);
    game::CrashMenuController& crash = BuildCrash(engine, *stack.root);
    game::CreditsMenuController& credits = BuildCredits(engine, *stack.root);

    hud.levelComplete = &complete;
    hud.levelFailed = &fail;
    hud.PauseMenu = &pause;
    hud.gameComplete = &credits;
    hud.LegalMenus = {&complete, &fail, &pause, &credits};
    credits.levelComplete = &complete;
    credits.LegalMenus = {&complete};
    complete.hud = &hud;
    complete.LegalMenus = {&hud};
    fail.hud = &hud;
    fail.LegalMenus = {&hud};
    pause.hud = &hud;
    pause.LegalMenus = {&hud};

    menus.hud = &hud;
    menus.levelComplete = &complete;
    menus.levelFail = &fail;
    menus.pause = &pause;
    menus.crash = &crash;
    menus.credits = &credits;
    // Hidden until the level selection switches to the HUD.
    for (game::IMenuController* menu :
         {menus.hud, menus.levelComplete, menus.levelFail, menus.pause, menus.crash, menus.credits})
        menu->gameObject().SetActive(false);
    return menus;
}

// The ways home: without a main menu (none is built yet) the home buttons load the menu scene
// and stay on the level-end menu, as a refused switch does.
void LinkLevelMenus(const LevelMenus& level, const WorldMapMenus& worldMap, const MenuStackRoot&) {
    game::IMenuController* home = worldMap.mainMenu;
    if (!home) return;
    if (auto* complete = dynamic_cast<game::LevelCompleteMenu*>(level.levelComplete)) {
        complete->home = home;
        complete->LegalMenus.emplace_back(home);
    }
    if (auto* fail = dynamic_cast<game::LevelFailMenuController*>(level.levelFail)) {
        fail->mainMenu = home;
        fail->LegalMenus.emplace_back(home);
    }
    if (auto* pause = dynamic_cast<game::PasueMenuController*>(level.pause)) {
        pause->mainMenu = home;
        pause->LegalMenus.emplace_back(home);
    }
}

}  // namespace kippo::content
