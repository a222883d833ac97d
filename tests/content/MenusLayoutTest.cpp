/*
 * Lays out the game's menus, popups and HUD at fixed screen sizes and checks that a player can see
 * and press what is on them. Each table entry drives a new stage into one state; a layout is then
 * built from the engine, and its nodes are turned into pixel boxes to be compared with the screen
 * edges, a thumb's size and each other. A button enters those comparisons only if a hit test at
 * its centre finds it. Two further tests cover the row of buttons on the level-complete card and
 * how the HUD's buttons change with window shape and touch. Stages are set to a size before
 * anything is shown, because the layout is measured against that same size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/BallLook.hpp"
#include "game/menus/BallMenuController.hpp"
#include "game/menus/CreditsMenuController.hpp"
#include "game/menus/EpisodeSelectionController.hpp"
#include "game/menus/GetGemController.hpp"
#include "game/menus/LevelSelectionMenuController.hpp"
#include "game/menus/MainMenuController.hpp"
#include "game/menus/NextLevelButtonMeta.hpp"
#include "game/menus/NoticePopup.hpp"
#include "game/menus/SettingsMenuController.hpp"
#include "game/menus/StoreMenuController.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiLayout.hpp"
#include "support/LevelMenuStage.hpp"

namespace kippo::content {
namespace {

using testing::LevelMenuStage;

template <class Menu>
Menu& Find(LevelMenuStage& s) {
    Menu* menu = s.game.engine.FindObjectOfType<Menu>(true);
    EXPECT_NE(menu, nullptr);
    return *menu;
}

// `menu` alone on top, as a switch leaves it, settled (the carousel grows its cards in).
void Show(LevelMenuStage& s, game::IMenuController* menu) {
    // Empty entries are skipped. The other menus are switched off first, so their buttons cannot
    // turn up in the layout or cover those of the menu under test.
    for (const auto& m : s.manager->MenuControllers)
        if (m && m.Get() != menu) m->gameObject().SetActive(false);
    s.manager->TopStack = menu;
    menu->Activate();
    menu->IsFocus(true);
    s.session().Frames(90);
}
template <class Menu>
void Show(LevelMenuStage& s) {
    Show(s, &Find<Menu>(s));
}
// A menu whose class other menus share, by its object's name.
void ShowNamed(LevelMenuStage& s, const std::string& name) {
    // The first menu with this name wins, and the return keeps the failure below for the case
    // where none matched.
    for (const auto& m : s.manager->MenuControllers) {
        if (m && m->gameObject().name() == name) return Show(s, m.Get());
    }
    // Not fatal: the calling test goes on and runs its checks on whatever the stage shows.
    ADD_FAILURE() << "no menu " << name;
}
// A popup opened by the presenter over what is shown, with the blur under it.
void Open(LevelMenuStage& s, platform::GameObject* popup) {
    // A failed ASSERT returns from this function only, so the case that called it still goes on to
    // its layout checks.
    ASSERT_NE(popup, nullptr);
    s.manager->PopupController->EnablePopup(popup);
    s.session().Frames(30);
}
// Presses a control by name, then waits as long as Show does, so that a page or card brought up by
// the press has stopped moving before it is measured.
void TapAndSettle(LevelMenuStage& s, const char* control) {
    s.Click(control);
    s.session().Frames(90);
}

// Every menu and popup of the game, as the player meets it, with the buttons that must be
// within reach on it.
struct Case {
    // Put in front of each failure message, as one test body runs through the whole table.
    const char* what;
    std::function<void(LevelMenuStage&)> show;
    // Control names, matched exactly. The list is a minimum: a reachable button missing from it
    // passes unnoticed here but still has its size, edges and spacing checked.
    std::vector<std::string> reachable;
};

// A new menu or popup needs only an entry here; each screen size then runs it.
const Case kCases[] = {
    {"the main menu",
     [](LevelMenuStage& s) { Show<game::MainMenuController>(s); },
     {"MainMenu/Play", "MainMenu/Balls", "MainMenu/Settings"}},
    {"the quit popup",
     [](LevelMenuStage& s) {
         Show<game::MainMenuController>(s);
         Open(s, Find<game::MainMenuController>(s).AskForQuit.Get());
     },
     {"Quit/Yes", "Quit/No"}},
    {"the daily gift",
     [](LevelMenuStage& s) {
         Show<game::MainMenuController>(s);
         Open(s, Find<game::MainMenuController>(s).claimRewardPopup.Get());
     },
     {"Gift/Claim"}},
    {"a notice over the main menu",
     [](LevelMenuStage& s) {
         Show<game::MainMenuController>(s);
         game::NoticePopup* notice = game::NoticePopup::Find(s.game.engine);
         ASSERT_NE(notice, nullptr);
         notice->Show("Level 1-4 is not ready yet. Try another one!");
         s.session().Frames(30);
     },
     {"Notice/Ok"}},
    {"the episodes",
     [](LevelMenuStage& s) { Show<game::EpisodeSelectionController>(s); },
     {"Episodes/DerezIdude", "Episodes/Previous", "Episodes/Next", "Episodes/Back", "Episodes/Settings"}},
    {"a level page",
     [](LevelMenuStage& s) {
         Show<game::EpisodeSelectionController>(s);
         TapAndSettle(s, "Episodes/DerezIdude");
     },
     {"Levels/Level1", "Levels/Level3", "Levels/Previous", "Levels/Next", "Levels/Back"}},
    {"the locked-level popup",
     [](LevelMenuStage& s) {
         Show<game::EpisodeSelectionController>(s);
         // The popup belongs to the level page, so that page is reached through its episode before
         // the popup is opened over it.
         TapAndSettle(s, "Episodes/DerezIdude");
         Open(s, Find<game::LevelSelectionMenuController>(s).LevelLocked.Get());
     },
     {"LevelLocked/Okay"}},
    {"the roster with a ball for sale",
     [](LevelMenuStage& s) {
         Show<game::BallMenuController>(s);
         // The card pressed decides which buttons are expected: Flash's brings the two ways to buy
         // it, while Kippo's, in the next case, brings UseKippo.
         TapAndSettle(s, "Balls/CardFlash");
     },
     {"Balls/BuyFlash", "Balls/BuyFlashGems", "Balls/CardKippo", "Balls/Store", "Balls/FreeGems", "Balls/Back"}},
    {"the roster with an owned ball",
     [](LevelMenuStage& s) {
         Show<game::BallMenuController>(s);
         TapAndSettle(s, "Balls/CardKippo");
     },
     {"Balls/UseKippo"}},
    {"the short-of-coins popup",
     [](LevelMenuStage& s) {
         Show<game::BallMenuController>(s);
         Open(s, Find<game::BallMenuController>(s).OutOfCoinsWithStore.Get());
     },
     {"OutOfCoins/Store", "OutOfCoins/Close"}},
    {"the ball shop",
     [](LevelMenuStage& s) {
         Show<game::StoreMenuController>(s);
         TapAndSettle(s, "Store/Balls");
     },
     {"Store/Balls", "Store/Coins", "Store/PreviousBall", "Store/NextBall", "Store/Back"}},
    {"the coin offers",
     [](LevelMenuStage& s) {
         Show<game::StoreMenuController>(s);
         TapAndSettle(s, "Store/Coins");
     },
     {"Store/Offer1", "Store/Offer2", "Store/Offer3", "Store/Offer4"}},
    {"the thank-you popup",
     [](LevelMenuStage& s) {
         Show<game::StoreMenuController>(s);
         Open(s, Find<game::StoreMenuController>(s).ThankYouPopup.Get());
     },
     {"Thanks/Okay"}},
    {"settings",
     [](LevelMenuStage& s) { Show<game::SettingsMenuController>(s); },
     {"Settings/Music", "Settings/Sound", "Settings/PersonalisedAds", "Settings/Privacy", "Settings/RateUs",
      "Settings/Help", "Settings/Back", "Settings/Options"}},
    {"the options",
     [](LevelMenuStage& s) { ShowNamed(s, "Options"); },
     {"Options/Back", "Options/Controls", "Options/MusicDown", "Options/MusicUp", "Options/SoundDown",
      "Options/SoundUp", "Options/Fullscreen", "Options/ReduceMotion", "Options/TouchControls"}},
    {"the controls",
     [](LevelMenuStage& s) { ShowNamed(s, "Controls"); },
     {"Controls/Back", "Controls/Reset", "Controls/LeftKeys", "Controls/LeftPad", "Controls/RightKeys",
      "Controls/RightPad", "Controls/JumpKeys", "Controls/JumpPad", "Controls/PowerKeys", "Controls/PowerPad",
      "Controls/PauseKeys", "Controls/PausePad"}},
    {"free gems", [](LevelMenuStage& s) { Show<game::GetGemController>(s); }, {"FreeGems/WatchVideo", "FreeGems/Back"}},
    {"the HUD with the power button",
     [](LevelMenuStage& s) {
         platform::Engine& engine = s.game.engine;
         // The power button is added for this case alone; the other HUD case does not expect it.
         // It is built in a batch before the HUD is shown, and its empty callback is enough
         // because only its place and size are measured.
         engine.BuildBatch([&] {
             DrawPowerUpMenu(
                 engine.CreateObject("PowerUpMenu"), [] {}, 1);
         });
         Show(s, s.hud);
     },
     {"Hud/Left", "Hud/Right", "Hud/Jump", "Hud/Pause", "PowerUpMenu/Power", "Hud/Ball0", "Hud/Ball1"}},
    {"the HUD of a time-attack level past ten minutes",
     [](LevelMenuStage& s) {
         game::DataCentre::LevelType = game::EnumUtil::TIME_ATTACK;
         // In seconds: 605.5 is 10 minutes 5.5 seconds, so the minutes need two digits and the
         // clock's text is longer than in a run under ten minutes.
         game::DataCentre::timeAttackTime = 605.5;
         Show(s, s.hud);
     },
     {"Hud/Left", "Hud/Right", "Hud/Jump", "Hud/Pause", "Hud/Ball0", "Hud/Ball1"}},
    {"level complete of a time-attack level, slower than the best",
     [](LevelMenuStage& s) {
         game::DataCentre::LevelType = game::EnumUtil::TIME_ATTACK;
         game::DataCentre::timeAttackTime = 605.5;
         // The best time is in milliseconds while the run is in seconds: 599990 is 599.99 s, which
         // makes the run of 605.5 s slower by 5.51 s.
         game::DataCentre::TimeAttackBest[0] = 599990;
         Show(s, s.complete);
     },
     {"LevelComplete/Home", "LevelComplete/Replay", "LevelComplete/Next"}},
    {"level complete of a time-attack level with a new best",
     [](LevelMenuStage& s) {
         game::DataCentre::LevelType = game::EnumUtil::TIME_ATTACK;
         game::DataCentre::timeAttackTime = 42.17;
         // Set by hand, as no level is played to its end here.
         game::DataCentre::timeAttackNewBest = true;
         Show(s, s.complete);
     },
     {"LevelComplete/Home", "LevelComplete/Replay", "LevelComplete/Next"}},
    {"level complete with the reward button",
     [](LevelMenuStage& s) {
         game::DataCentre::AcheivmentRewardReady = true;
         Show(s, s.complete);
     },
     {"LevelComplete/Home", "LevelComplete/Replay", "LevelComplete/Next", "LevelComplete/Reward"}},
    {"the rate prompt over level complete",
     [](LevelMenuStage& s) {
         Show(s, s.complete);
         Open(s, s.complete->RateOBJ.Get());
     },
     {"RatePopup/Later", "RatePopup/Rate"}},
    {"the revive offer", [](LevelMenuStage& s) { Show(s, s.fail); }, {"LevelFail/Revive", "LevelFail/NoThanks"}},
    {"the restart panel",
     [](LevelMenuStage& s) {
         Show(s, s.fail);
         // Showing the menu brings up the revive offer, as in the case above; this call moves on
         // to the panel, whose own two buttons are then expected.
         s.fail->ShowRestartPanel();
         s.session().Frames(30);
     },
     {"LevelFail/Home", "LevelFail/Replay"}},
    {"pause", [](LevelMenuStage& s) { Show(s, s.pause); }, {"Pause/Resume", "Pause/Replay", "Pause/Home"}},
    {"the crash notice", [](LevelMenuStage& s) { Show<game::CrashMenuController>(s); }, {"Crash/Back"}},
    {"the closing credits", [](LevelMenuStage& s) { Show<game::CreditsMenuController>(s); }, {"Credits/Skip"}},
};

struct Box {
    std::string name;
    glm::vec4 box;  // x0, y0, x1, y1 in pixels
};

// Carries two opposite corners of the node's own rectangle into pixels; the 1 as third component
// lets the transform's translation apply. Taking min and max puts the corners in order even if the
// transform flips an axis: y values of 700 and 600 become 600 to 700. Two corners describe the box
// exactly only while the node is not rotated.
Box ScreenBox(const platform::UiNode& node, std::string name) {
    glm::vec2 a(node.frame.toScreen * glm::vec3(node.frame.rectMin, 1));
    glm::vec2 b(node.frame.toScreen * glm::vec3(node.frame.rectMax, 1));
    return {std::move(name), {glm::min(a, b), glm::max(a, b)}};
}

// The plates the HUD reads out on, those shown: hits left, stars, the time-attack clock.
std::vector<Box> HudReadouts(const platform::UiLayout& layout) {
    std::vector<Box> plates;
    for (const platform::UiNode& node : layout.nodes()) {
        // A root object has no parent. The parent's name is compared as well, so a node called
        // "Stars" on some other menu is not taken for a HUD plate.
        const platform::GameObject* parent =
            node.object->transform().parent() ? &node.object->transform().parent()->gameObject() : nullptr;
        const std::string& name = node.object->name();
        if (parent && parent->name() == "Hud" && (name == "Lives" || name == "Stars" || name == "Timer"))
            plates.push_back(ScreenBox(node, "Hud " + name));
    }
    return plates;
}

// The buttons a finger can reach: those under a menu's veil or a popup's blur do not count.
std::vector<Box> ReachableButtons(const platform::UiLayout& layout) {
    std::vector<Box> boxes;
    for (const platform::UiNode& node : layout.nodes()) {
        auto* button = node.object->GetComponent<platform::Button>();
        if (!button || !button->isActiveAndEnabled()) continue;
        Box box = ScreenBox(node, button->controlName());
        // Probes the centre: a box from (100, 600) to (300, 700) is tested at (200, 650). A button
        // covered there is dropped, while one covered only along an edge stays in the list.
        if (layout.HitTest((glm::vec2(box.box.x, box.box.y) + glm::vec2(box.box.z, box.box.w)) * 0.5f).button != button)
            continue;
        boxes.push_back(std::move(box));
    }
    return boxes;
}

// Closer than `gap` counts as touching: two buttons must read as two.
bool Touch(glm::vec4 a, glm::vec4 b, float gap) {
    // Boxes touch only if they come within the gap on both axes; being apart on one is enough to
    // pass. With a gap of 7.2, a box ending at x = 300 touches one starting at 305 but not one
    // starting at 308. The comparisons are strict, so with a gap of 0 a shared edge does not
    // count.
    return a.x < b.z + gap && b.x < a.z + gap && a.y < b.w + gap && b.y < a.w + gap;
}

// The parameter is the screen's width and height in pixels.
class MenusLayout : public ::testing::TestWithParam<glm::ivec2> {};

// A thumb covers about a seventh of a phone held sideways; text under about a thirtieth of the
// screen's height is hard to read at arm's length.
TEST_P(MenusLayout, EveryButtonIsReachableOnScreenThumbSizedAndApartAndTextReadable) {
    const glm::vec2 screen(GetParam());
    // One hundredth of the height: 7.2 pixels at 720 and 10.8 at 1080.
    const float gap = screen.y / 100;
    for (const Case& c : kCases) {
        // A new stage for each case, so a popup or panel opened by one is not still on screen in
        // the next.
        LevelMenuStage s;
        platform::Engine& engine = s.game.engine;
        // Comes before the case is shown, so the menu opens at the size the layout is built for
        // below.
        engine.Service<platform::Screen>().SetSize(GetParam());
        c.show(s);
        platform::UiLayout layout = platform::UiLayout::Build(engine, screen);
        std::vector<Box> boxes = ReachableButtons(layout);
        for (const std::string& control : c.reachable) {
            // Fails if the control is absent, disabled or covered at its centre, since
            // ReachableButtons leaves it out in each of these cases.
            EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.name == control; }))
                << c.what << ": " << control << " is hidden or out of reach";
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            EXPECT_TRUE(b.box.x >= 0 && b.box.y >= 0 && b.box.z <= screen.x && b.box.w <= screen.y)
                << c.what << ": " << b.name << " leaves the screen";
            // The shorter side counts, so a long thin button fails. The limit is 96 pixels on a
            // screen 720 high and 144 on one 1080 high.
            EXPECT_GE(std::min(b.box.z - b.box.x, b.box.w - b.box.y), screen.y / 7.5f)
                << c.what << ": " << b.name << " is too small for a thumb";
            // Starting after i compares each pair once and no button with itself.
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(Touch(b.box, boxes[j].box, gap)) << c.what << ": " << b.name << " and " << boxes[j].name;
            }
        }
        // The camera keeps the ball about the middle of the screen's height: no button covers
        // the middle third, where the ball and what lies just ahead of it are.
        if (s.Shown(s.hud)) {
            for (const Box& b : boxes) {
                // At a height of 720 a button must end by y = 240 or start at y = 480 or beyond;
                // one that reaches even partly into the band between fails.
                EXPECT_TRUE(b.box.w <= screen.y / 3 || b.box.y >= screen.y * 2 / 3)
                    << c.what << ": " << b.name << " is in the ball's way";
            }
            // The HUD's readouts (hits, stars, the clock) stay clear of every button: a finger
            // on a button must not hide them, nor they the button.
            for (const Box& plate : HudReadouts(layout)) {
                EXPECT_TRUE(plate.box.x >= 0 && plate.box.y >= 0 && plate.box.z <= screen.x && plate.box.w <= screen.y)
                    << c.what << ": " << plate.name << " leaves the screen";
                // With a gap of 0 a plate may sit right against a button; only a real overlap
                // fails, unlike between two buttons.
                for (const Box& b : boxes)
                    EXPECT_FALSE(Touch(plate.box, b.box, 0)) << c.what << ": " << plate.name << " under " << b.name;
            }
        }
        // No hit test here, so labels beneath a popup's blur are held to the same size as those on
        // top.
        for (const platform::UiNode& node : layout.nodes()) {
            auto* label = node.object->GetComponent<platform::Label>();
            if (!label || label->text.empty()) continue;
            // Font size is in layout units, and unitPixels turns it into pixels: size 20 at 1.5
            // pixels a unit is 30, above the 24 needed at a height of 720 but below the 36 needed
            // at 1080.
            EXPECT_GE(label->fontSize * node.frame.unitPixels, screen.y / 30) << c.what << ": " << label->text;
        }
    }
}

// The level-complete card's buttons stand as one row across its middle, with or without the
// next level to offer: hiding Next must not leave home and replay off to one side.
TEST_P(MenusLayout, LevelCompleteButtonsStandAcrossTheCardsMiddle) {
    const glm::vec2 screen(GetParam());
    for (bool nextPlayable : {true, false}) {
        SCOPED_TRACE(nextPlayable ? "with a next level" : "after the episode's last level");
        LevelMenuStage s;
        s.game.engine.Service<platform::Screen>().SetSize(GetParam());
        auto* next = s.complete->gameObject().GetComponent<game::NextLevelButtonMeta>();
        ASSERT_NE(next, nullptr);
        // Replaced before the card is shown, with an answer that ignores both arguments, so the
        // result does not hang on which level the stage is at.
        next->isPlayable = [nextPlayable](int, int) { return nextPlayable; };
        Show(s, s.complete);
        platform::UiLayout layout = platform::UiLayout::Build(s.game.engine, screen);
        std::vector<std::string> row;
        // Holds the row's left edge in x and right edge in y. It starts inside out, so the first
        // button found sets both.
        glm::vec2 span{screen.x, 0};
        for (const Box& b : ReachableButtons(layout)) {
            // rfind with position 0 matches only at the start of the name. Reward is left out
            // because it is not part of the row being centred.
            if (b.name.rfind("LevelComplete/", 0) != 0 || b.name == "LevelComplete/Reward") continue;
            row.push_back(b.name);
            span = {std::min(span.x, b.box.x), std::max(span.y, b.box.z)};
        }
        std::vector<std::string> expected{"LevelComplete/Home", "LevelComplete/Replay"};
        if (nextPlayable) expected.emplace_back("LevelComplete/Next");
        // Both lists are sorted because the layout's node order does not matter here; comparing
        // them whole also catches a button too many, such as Next when no level follows.
        std::sort(row.begin(), row.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(row, expected);
        const platform::UiNode* card = nullptr;
        for (const platform::UiNode& node : layout.nodes()) {
            const platform::Transform* parent = node.object->transform().parent();
            // The parent is checked too, since "Card" alone could name a node of another menu.
            if (node.object->name() == "Card" && parent && parent->gameObject().name() == "LevelComplete") card = &node;
        }
        ASSERT_NE(card, nullptr);
        glm::vec4 cardBox = ScreenBox(*card, "Card").box;
        // Compares the two centres, within one pixel. A row from 400 to 880 has its centre at 640;
        // if its last button vanished and the rest stayed at 400 to 700, the centre would fall to
        // 550 and the check would fail.
        EXPECT_NEAR((span.x + span.y) / 2, (cardBox.x + cardBox.z) / 2, 1.0f);
    }
}

// On a desktop window the HUD's buttons shrink and turn see-through; on a phone-shaped screen,
// or once a finger has touched the screen, they are full-sized and opaque again.
TEST(HudButtonFitTest, SmallAndSeeThroughOnADesktopFullForThumbs) {
    testing::LevelMenuStage s;
    platform::Engine& engine = s.game.engine;
    s.StartPlaying();
    platform::Button* left = nullptr;
    for (auto* button : engine.FindObjectsOfType<platform::Button>())
        if (button->controlName() == "Hud/Left") left = button;
    ASSERT_NE(left, nullptr);
    // Read afresh after each step; the left button stands for the others.
    auto looks = [&] { return std::pair{left->gameObject().transform().localScale().x, left->defaultColor().a}; };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool full;
    };
    // The steps share one stage and their order matters. The touch comes last, as its effect
    // stays, and it follows the 16:10 window, which has just given small buttons: with the size
    // unchanged, only the touch can explain the change back to full.
    const Step steps[] = {
        {"a 1280x720 window", [&] { engine.Service<platform::Screen>().SetSize({1280, 720}); }, false},
        {"a phone held sideways", [&] { engine.Service<platform::Screen>().SetSize({2400, 1080}); }, true},
        {"a 16:10 window", [&] { engine.Service<platform::Screen>().SetSize({1920, 1200}); }, false},
        {"a finger on the screen",
         [&] {
             // Down and Up both come before the next frame, so the finger is already lifted when
             // the buttons are next looked at; a touch must count even after it has ended.
             engine.Service<platform::PointerInput>().Down(platform::Controls::Finger(0), {640, 300});
             engine.Service<platform::PointerInput>().Up(platform::Controls::Finger(0), {640, 300});
         },
         true},
    };
    for (const Step& step : steps) {
        step.act();
        s.session().Frames(1);
        auto [scale, alpha] = looks();
        // Exact comparison is meant: full is a scale and alpha of exactly 1, while for the small
        // state any other value passes.
        EXPECT_EQ(scale == 1.0f, step.full) << step.what;
        EXPECT_EQ(alpha == 1.0f, step.full) << step.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenusLayout, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2400, 1080)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             // Names each run after its size, such as 1280x720; GoogleTest accepts
                             // only letters, digits and underscores in these names.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace kippo::content
