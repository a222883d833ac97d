// The built world-map menus of the game itself, driven by keys as a player with a keyboard would.
#include <gtest/gtest.h>

#include "content/GameContent.hpp"
#include "game/menus/MenuManager.hpp"
#include "platform/input/Controls.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Stepper.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/FocusGroup.hpp"
#include "platform/ui/UiLayout.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::content {
namespace {

class WorldMapMenusTest : public ::testing::Test {
protected:
    WorldMapMenusTest() : stepper(engine) {
        RegisterGameContent(engine);
        engine.LoadSceneImmediately(0);
        stepper.StepUntil([&] { return Top() && Top()->gameObject().name() == "MainMenu" &&
                                       Top()->gameObject().activeInHierarchy(); },
                          8);
    }
    ~WorldMapMenusTest() override { game::DataCentre::ResetToInitialValues(); }

    game::IMenuController* Top() const {
        game::MenuManager* manager = game::MenuManager::Instance();
        return manager ? manager->TopStack.Get() : nullptr;
    }
    std::string TopName() const { return Top() ? Top()->gameObject().name() : "none"; }
    std::string Focused() {
        platform::UiLayout layout = platform::UiLayout::Build(engine, glm::vec2(platform::Screen::kReference));
        platform::FocusGroup* group = platform::FocusGroup::Active(layout);
        platform::Button* button = group ? group->focused() : nullptr;
        return button ? button->controlName() : "none";
    }
    void Key(SDL_Keycode key) {
        auto& keys = engine.Service<platform::InputBindings>();
        keys.KeyDown(key);
        stepper.Frames(1);
        keys.KeyUp(key);
        stepper.Frames(1);
    }
    void Back(int frames) {
        engine.input().SetKey(platform::KeyCode::Escape, true);
        stepper.Frames(frames);
        engine.input().SetKey(platform::KeyCode::Escape, false);
        stepper.Frames(1);
    }

    testing::SaveSandbox save;
    platform::Engine engine;
    platform::Stepper stepper;
};

TEST_F(WorldMapMenusTest, ArrowsAndEnterWorkTheTopMenuAndBackReturns) {
    ASSERT_EQ(TopName(), "MainMenu");
    Key(SDLK_DOWN);
    EXPECT_EQ(Focused(), "MainMenu/Play") << "the first arrow focuses the first button";
    Key(SDLK_RETURN);
    stepper.Step(0.2);
    EXPECT_EQ(TopName(), "Episodes");
    Back(1);
    stepper.Step(0.2);
    EXPECT_EQ(TopName(), "MainMenu");
    Key(SDLK_DOWN);
    Key(SDLK_DOWN);
    Key(SDLK_RIGHT);
    EXPECT_EQ(Focused(), "MainMenu/Settings");
    Key(SDLK_RETURN);
    stepper.Step(0.2);
    EXPECT_EQ(TopName(), "Settings");
}

TEST_F(WorldMapMenusTest, HoldingBackOnTheFirstMainMenuAsksBeforeQuitting) {
    auto& controls = engine.Service<platform::Controls>();
    EXPECT_EQ(controls.Set("Quit/No", true), platform::Controls::Result::Ignored) << "no prompt yet";
    Back(3);
    EXPECT_EQ(controls.Set("Quit/No", true), platform::Controls::Result::Done) << "the prompt is open";
    controls.Set("Quit/No", false);
    stepper.Frames(1);
    EXPECT_EQ(controls.Set("Quit/No", true), platform::Controls::Result::Ignored) << "and closed again";
    EXPECT_EQ(TopName(), "MainMenu");
    EXPECT_FALSE(engine.quitRequested());
}

}  // namespace
}  // namespace kippo::content
