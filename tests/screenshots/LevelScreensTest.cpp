#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/GameContent.hpp"
#include "game/levels/LevelShortcut.hpp"
#include "game/menus/HudController.hpp"
#include "game/menus/LevelCompleteMenu.hpp"
#include "game/menus/LevelFailMenuController.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/menus/PasueMenuController.hpp"
#include "platform/input/Controls.hpp"
#include "platform/input/Script.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/scene/Stepper.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::content {
namespace {

namespace fs = std::filesystem;

// A play script's control presses, and nothing else.
struct PressesOnly : platform::ScriptTarget {
    explicit PressesOnly(platform::Engine& engine) : engine(engine) {}
    bool SetControl(std::string_view name, bool pressed) override {
        return engine.Service<platform::Controls>().Set(name, pressed) == platform::Controls::Result::Done;
    }
    void SetBackKey(bool) override {}
    void SetFocus(bool) override {}
    void SetAppPaused(bool) override {}
    void Screenshot(const std::string&) override {}
    void Quit() override {}
    platform::Engine& engine;
};

// Level 1-1 as a player meets it, the tutorial already behind them: the whole game from its
// first scene, the level reached as the level selection reaches it, played through the HUD's
// buttons. At each screen worth seeing it checks what is up and photographs it into the build
// folder's "screenshots" (tests/screenshots/take.sh runs just this).
class LevelScreens : public ::testing::Test {
protected:
    LevelScreens() : stepper(engine) {
        RegisterGameContent(engine);
        engine.LoadSceneImmediately(0);
        engine.BuildBatch([&] {
            platform::GameObject& object = engine.CreateObject("LevelShortcut");
            object.AddComponent<game::LevelShortcut>();
            engine.DontDestroyOnLoad(object);
        });
        fs::create_directories(folder);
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
        ASSERT_TRUE(stepper.StepUntil([&] { return Shown(Find<game::HudController>()); }, 15));
        if (!throughTheTutorial) game::DataCentre::IntroTutorial = false;
    }
    void Set(const char* control, bool down) { engine.Service<platform::Controls>().Set(control, down); }
    void Tap(const char* control) {
        Set(control, true);
        stepper.Frames(1);
        Set(control, false);
    }
    // Each call plays one frame of 1-1's solution, pressed through the HUD's buttons as its
    // script does.
    std::function<void()> SolutionPlayer() {
        platform::ScriptParse solution =
            platform::LoadScript(std::string(KIPPO_ASSETS_DIR) + "/levels/e1/l01.solution");
        EXPECT_TRUE(solution.ok()) << solution.error;
        auto player = std::make_shared<platform::ScriptPlayer>(std::move(solution.actions));
        auto buttons = std::make_shared<PressesOnly>(engine);
        return [this, player, buttons] {
            player->Apply(stepper.Now() + platform::Stepper::kFrame, *buttons);
            stepper.Frames(1);
        };
    }
    // Draws the frame as it stands into folder/name and checks the picture was written.
    void Photograph(const std::string& name) {
        std::string path = (folder / name).string();
        fs::remove(path);
        platform::Renderer& renderer = engine.Service<platform::Renderer>();
        ASSERT_TRUE(renderer.RequestScreenshot(path));
        engine.StepFrame(platform::Stepper::kFrame, true);
        SDL_Surface* png = IMG_Load(path.c_str());
        ASSERT_NE(png, nullptr) << path;
        EXPECT_EQ(png->w, engine.Service<platform::Screen>().size().x);
        SDL_FreeSurface(png);
    }

    testing::SaveSandbox save;  // a new player
    platform::Engine engine;
    platform::Stepper stepper;
    fs::path folder = fs::path(KIPPO_BINARY).parent_path() / "screenshots";
};

TEST_F(LevelScreens, PlayedToTheGoalTheLevelCompleteMenuShowsThreeStars) {
    EnterLevel(true);
    auto play = SolutionPlayer();
    while (stepper.Now() < 9.2) play();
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
    while (!Shown(complete) && stepper.Now() < 40) play();
    ASSERT_TRUE(Shown(complete)) << "the goal was not reached";
    stepper.Step(2.5);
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
    auto play = SolutionPlayer();
    auto* complete = Find<game::LevelCompleteMenu>();
    while (!Shown(complete) && stepper.Now() < 40) play();
    ASSERT_TRUE(Shown(complete)) << "the goal was not reached";
    stepper.Step(3);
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
    Set("Hud/Right", true);
    stepper.Step(2.5);
    Tap("Hud/Pause");
    auto* pause = Find<game::PasueMenuController>();
    ASSERT_TRUE(stepper.StepUntil([&] { return Shown(pause); }, 1));
    stepper.Step(0.3);
    Photograph("pause.png");

    engine.input().SetKey(platform::KeyCode::Escape, true);
    stepper.Frames(1);
    engine.input().SetKey(platform::KeyCode::Escape, false);
    auto* hud = Find<game::HudController>();
    ASSERT_TRUE(stepper.StepUntil([&] { return Shown(hud); }, 1));
    // The HUD let go of its buttons when the pause menu hid it: press right again.
    Set("Hud/Right", true);

    auto* fail = Find<game::LevelFailMenuController>();
    ASSERT_TRUE(stepper.StepUntil([&] { return Shown(fail); }, 20)) << "the ball rolled into no pit";
    stepper.Step(2);
    EXPECT_TRUE(Active(fail->revivePanel));
    EXPECT_NEAR(fail->fillTimer->fillAmount(), 0.4f, 0.02f);
    Photograph("level-failed.png");
}

}  // namespace
}  // namespace kippo::content
