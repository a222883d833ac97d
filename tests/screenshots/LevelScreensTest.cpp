#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "GameSession.hpp"
#include "content/ads/AdSettings.hpp"
#include "game/menus/HudController.hpp"
#include "game/menus/LevelCompleteMenu.hpp"
#include "game/menus/LevelFailMenuController.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/menus/PasueMenuController.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiLayout.hpp"
#include "support/Photograph.hpp"
#include "support/SaveSandbox.hpp"
#include "support/ShippedLevels.hpp"

namespace kippo::content {
namespace {

// Level 1-1 as a player meets it, the tutorial already behind them: the whole game from its
// first scene, the level reached as `--level 1-1` reaches it, played through the HUD's
// buttons. At each screen worth seeing it checks what is up and photographs it into the build
// folder's "screenshots" (tests/screenshots/take.sh runs just this).
class LevelScreens : public ::testing::Test {
protected:
    LevelScreens() {
        session.StartGame(app::GameSession::Level{1, 1});
    }

    template <class Menu>
    Menu* Find() {
        return engine.FindObjectOfType<Menu>(true);
    }
    bool Shown(const game::IMenuController* menu) const { return menu && menu->gameObject().activeInHierarchy(); }
    bool Active(const platform::Handle<platform::GameObject>& object) const {
        return object && object->activeInHierarchy();
    }

    // Until the HUD is up in the level; from then on the tutorial counts as done unless the
    // level is played through it.
    void EnterLevel(bool throughTheTutorial = false) {
        ASSERT_TRUE(session.RunUntil([&] { return Shown(Find<game::HudController>()); }, 15));
        if (!throughTheTutorial) game::DataCentre::IntroTutorial = false;
    }
    // Plays 1-1's solution from the start of the run, as in a `--level 1-1` run.
    void PlaySolution() {
        session.Play(testing::SolutionInput(std::string(KIPPO_ASSETS_DIR) + "/levels/e1/l01.solution"));
    }
    void Photograph(const std::string& name) { testing::Photograph(session, name); }
    // The house interstitial comes up over the level-complete card 0.35 s after it opens; once
    // it may be closed (two seconds on), the player closes it. Photographed when `name` is given.
    void CloseTheHouseAd(const std::string& name = {}) {
        if (!AdSettings::kHouseNetwork) return;
        ASSERT_TRUE(Active(engine.Find("Ad/Close"))) << "no house interstitial to close";
        if (!name.empty()) Photograph(name);
        ASSERT_TRUE(session.TapWhenShown("Ad/Close"));
        EXPECT_EQ(engine.Find("HouseInterstitial"), nullptr);
    }

    testing::SaveSandbox save;  // a new player
    app::GameSession session;
    platform::Engine& engine = session.engine();
};

TEST_F(LevelScreens, PlayedToTheGoalTheLevelCompleteMenuShowsThreeStars) {
    EnterLevel(true);
    PlaySolution();
    session.Step(9.2 - session.Now());
    EXPECT_TRUE(Shown(Find<game::HudController>()));
    // The ball has rolled a good way; its face stays upright all the same.
    platform::GameObject* ball = engine.FindWithTag("Kippo");
    ASSERT_NE(ball, nullptr);
    EXPECT_GT(std::abs(ball->transform().eulerAngles().z), 1.0f);
    platform::GameObject* face = engine.Find("smile");
    ASSERT_NE(face, nullptr);
    EXPECT_NEAR(face->transform().eulerAngles().z, 0, 1e-3);
    Photograph("play.png");

    auto* complete = Find<game::LevelCompleteMenu>();
    ASSERT_TRUE(session.RunUntil([&] { return Shown(complete); }, 40)) << "the goal was not reached";
    session.Step(2.5);
    CloseTheHouseAd("interstitial.png");
    for (const auto& star : complete->stars) EXPECT_TRUE(Active(star));
    Photograph("level-complete.png");
}

// The third goal in a row brings the rate prompt: over the level-complete card and the blur that
// dims it, its buttons the ones a finger reaches. On a desktop window and on a wide phone.
class RatePrompt : public LevelScreens, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(RatePrompt, TheThirdGoalInARowAsksForARatingOverTheDimmedCard) {
    engine.Service<platform::Screen>().SetSize(GetParam());
    EnterLevel(true);
    game::DataCentre::ConsecutiveCompleteCount = 2;
    PlaySolution();
    auto* complete = Find<game::LevelCompleteMenu>();
    ASSERT_TRUE(session.RunUntil([&] { return Shown(complete); }, 40)) << "the goal was not reached";
    session.Step(3);
    CloseTheHouseAd();
    ASSERT_TRUE(Active(complete->RateOBJ));
    platform::UiLayout layout = platform::UiLayout::Build(engine, glm::vec2(GetParam()));
    for (const char* control : {"RatePopup/Rate", "RatePopup/Later"}) {
        platform::GameObject* object = engine.Find(control);
        ASSERT_NE(object, nullptr) << control;
        const platform::UiNode* node = layout.Find(*object);
        ASSERT_NE(node, nullptr) << control;
        glm::vec2 centre(node->frame.toScreen * glm::vec3((node->frame.rectMin + node->frame.rectMax) * 0.5f, 1));
        EXPECT_EQ(layout.HitTest(centre).button, object->GetComponent<platform::Button>()) << control;
    }
    Photograph("rate-popup-" + std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Screens, RatePrompt, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2400, 1080)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_F(LevelScreens, PausedOnTheWayThenFailedTheReviveRingRunsDown) {
    EnterLevel();
    // Held from the moment the level takes it: the loading screen takes the presses before.
    ASSERT_TRUE(session.RunUntil([&] { return session.Press("Hud/Right"); }, 5));
    session.Step(2.5);
    ASSERT_TRUE(session.Tap("Hud/Pause"));
    auto* pause = Find<game::PasueMenuController>();
    ASSERT_TRUE(session.RunUntil([&] { return Shown(pause); }, 1));
    session.Step(0.3);
    Photograph("pause.png");

    session.target().SetBackKey(true);
    session.Frame();
    session.target().SetBackKey(false);
    auto* hud = Find<game::HudController>();
    ASSERT_TRUE(session.RunUntil([&] { return Shown(hud); }, 1));
    // The HUD let go of its buttons when the pause menu hid it: press right again.
    ASSERT_TRUE(session.Press("Hud/Right"));

    auto* fail = Find<game::LevelFailMenuController>();
    ASSERT_TRUE(session.RunUntil([&] { return Shown(fail); }, 20)) << "the ball rolled into no pit";
    session.Step(2);
    EXPECT_TRUE(Active(fail->revivePanel));
    EXPECT_NEAR(fail->fillTimer->fillAmount(), 0.4f, 0.02f);
    Photograph("level-failed.png");
}

}  // namespace
}  // namespace kippo::content
