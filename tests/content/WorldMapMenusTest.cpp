// The built world-map menus of the game itself, driven by keys as a player with a keyboard would.
#include <gtest/gtest.h>

#include <set>

#include "GameSession.hpp"
#include "content/GameContent.hpp"
#include "game/menus/BallMenuController.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/menus/ZoLevelSelectStarEarnMeta.hpp"
#include "game/menus/ZoLevelUnlockMeta.hpp"
#include "platform/input/Controls.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/FocusGroup.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiLayout.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::content {
namespace {

// Starts each test in scene 0 of the real game content, with the MainMenu normally on top. Tests
// press keys or controls, step the session so that the engine handles them, then read the result
// back through TopName, Focused or the statics of DataCentre.
class WorldMapMenusTest : public ::testing::Test {
protected:
    WorldMapMenusTest() {
        RegisterGameContent(engine);
        engine.LoadSceneImmediately(0);
        // The result of this wait is dropped, so a menu that never opens shows up in a test's own
        // assertions and not here.
        session.RunUntil([&] { return Top() && Top()->gameObject().name() == "MainMenu" &&
                                       Top()->gameObject().activeInHierarchy(); },
                          8);
    }
    // DataCentre's values are static and outlive the fixture. Without this reset, a ball bought in
    // one test would still be owned in the next.
    ~WorldMapMenusTest() override { game::DataCentre::ResetToInitialValues(); }

    game::IMenuController* Top() const {
        game::MenuManager* manager = game::MenuManager::Instance();
        return manager ? manager->TopStack.Get() : nullptr;
    }
    std::string TopName() const { return Top() ? Top()->gameObject().name() : "none"; }
    // Builds a fresh layout at the reference screen size on each call, so the answer follows the
    // menu now open. It gives "none" both when no focus group is active and when the group has no
    // focused button yet.
    std::string Focused() {
        platform::UiLayout layout = platform::UiLayout::Build(engine, glm::vec2(platform::Screen::kReference));
        platform::FocusGroup* group = platform::FocusGroup::Active(layout);
        platform::Button* button = group ? group->focused() : nullptr;
        return button ? button->controlName() : "none";
    }
    // The press and the release get a frame each, so two calls with the same key count as two
    // separate presses.
    void Key(SDL_Keycode key) {
        auto& keys = engine.Service<platform::InputBindings>();
        keys.KeyDown(key);
        session.Frames(1);
        keys.KeyUp(key);
        session.Frames(1);
    }
    // Holds Escape down for `frames` frames: 1 is a tap, while the quit test uses 3 as a hold.
    // Unlike Key, it sets the engine's input directly and does not go through InputBindings.
    void Back(int frames) {
        engine.input().SetKey(platform::KeyCode::Escape, true);
        session.Frames(frames);
        engine.input().SetKey(platform::KeyCode::Escape, false);
        session.Frames(1);
    }

    // Declared before the session, so it is built first and destroyed last: the session lives
    // wholly inside the sandbox.
    testing::SaveSandbox save;
    app::GameSession session;
    platform::Engine& engine = session.engine();
};

TEST_F(WorldMapMenusTest, ArrowsAndEnterWorkTheTopMenuAndBackReturns) {
    ASSERT_EQ(TopName(), "MainMenu");
    Key(SDLK_DOWN);
    EXPECT_EQ(Focused(), "MainMenu/Play") << "the first arrow focuses the first button";
    Key(SDLK_RETURN);
    // The menu change gets 0.2 s to take effect before the top of the stack is read.
    session.Step(0.2);
    EXPECT_EQ(TopName(), "Episodes");
    Back(1);
    session.Step(0.2);
    EXPECT_EQ(TopName(), "MainMenu");
    Key(SDLK_DOWN);
    Key(SDLK_DOWN);
    Key(SDLK_RIGHT);
    EXPECT_EQ(Focused(), "MainMenu/Settings");
    Key(SDLK_RETURN);
    session.Step(0.2);
    EXPECT_EQ(TopName(), "Settings");
}

TEST_F(WorldMapMenusTest, HoldingBackOnTheFirstMainMenuAsksBeforeQuitting) {
    auto& controls = engine.Service<platform::Controls>();
    // Set doubles as a probe: it answers Ignored while there is no prompt to press and Done once
    // there is.
    EXPECT_EQ(controls.Set("Quit/No", true), platform::Controls::Result::Ignored) << "no prompt yet";
    Back(3);
    EXPECT_EQ(controls.Set("Quit/No", true), platform::Controls::Result::Done) << "the prompt is open";
    // The press that proved the prompt open is also the answer "No". Releasing it and running a
    // frame completes the click that closes the prompt.
    controls.Set("Quit/No", false);
    session.Frames(1);
    EXPECT_EQ(controls.Set("Quit/No", true), platform::Controls::Result::Ignored) << "and closed again";
    EXPECT_EQ(TopName(), "MainMenu");
    EXPECT_FALSE(engine.quitRequested());
}

// The text of the label `name` somewhere below `object`, shown or not.
std::string TextBelow(const platform::GameObject& object, std::string_view name) {
    // Depth first, in child order. An empty result from a branch counts as not found, so the
    // search moves on to the next child.
    for (const platform::Transform* child : object.transform().children()) {
        const platform::GameObject& below = child->gameObject();
        // A matching name without a Label does not end the search; the object's own children are
        // still looked through.
        if (below.name() == name)
            if (const auto* label = below.GetComponent<platform::Label>()) return label->text;
        std::string found = TextBelow(below, name);
        if (!found.empty()) return found;
    }
    return "";
}

// Matches the whole control name and gives null when no button has it. The ball test relies on
// that null to show that an owned ball has no buy button.
platform::Button* ButtonNamed(const platform::Engine& engine, std::string_view control) {
    for (platform::Button* button : engine.FindObjectsOfType<platform::Button>(true))
        if (button->controlName() == control) return button;
    return nullptr;
}

TEST_F(WorldMapMenusTest, ALockedBallCostsTheCoinsItsPriceTagsShow) {
    int forSale = 0;
    for (size_t id = 0; id < game::DataCentre::Balls.size(); ++id) {
        const std::string& name = game::DataCentre::Balls[id];
        platform::Button* buy = ButtonNamed(engine, "Balls/Buy" + name);
        if (game::DataCentre::unlockBall[id]) {
            EXPECT_EQ(buy, nullptr) << name << ": owned from the start, never sold";
            EXPECT_EQ(game::DataCentre::BallPrice[id], "Owned") << name;
            continue;
        }
        ++forSale;
        ASSERT_NE(buy, nullptr) << name;
        // The store's price text, the roster card's tag and the button's own caption say one price...
        const std::string& shown = game::DataCentre::BallPrice[id];
        platform::Transform* card = engine.FindObjectOfType<game::BallMenuController>(true)->transform().Find("Cards");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(TextBelow(card->Find(name)->gameObject(), "Amount"), shown) << name << ": the card's tag";
        EXPECT_EQ(TextBelow(buy->gameObject(), "Amount"), shown) << name << ": the button";
        // ...and the button charges exactly it.
        game::DataCentre::Coins = std::stoi(shown);
        buy->onClick();
        EXPECT_TRUE(game::DataCentre::unlockBall[id]) << name;
        EXPECT_EQ(game::DataCentre::Coins, 0) << name;
    }
    // Guards against the loop passing because it found nothing to buy.
    EXPECT_EQ(forSale, 2) << "Flash and Piranha are sold";
}

TEST_F(WorldMapMenusTest, EveryLevelTileShowsTheStarsOfTheSlotItsLevelRecords) {
    // What the level scene's controller writes for level L of episode E: StarEarned[(E - 1) x 20 + L - 1].
    struct Case {
        const char* episode;
        int level;
        int slot;
    };
    // Worked from the formula: Desert is episode 2, so its level 2 is (2 - 1) x 20 + 2 - 1 = 21.
    // Forest is episode 3, so its level 20 is 40 + 19 = 59.
    const Case cases[] = {{"DerezIdude", 1, 0}, {"DerezIdude", 20, 19}, {"Desert", 2, 21}, {"Forest", 20, 59}};
    std::set<int> slots;
    for (auto* earned : engine.FindObjectsOfType<game::ZoLevelSelectStarEarnMeta>(true)) {
        // LevelStarID counts from 1, the slots from 0.
        int slot = earned->LevelStarID - 1;
        slots.insert(slot);
        int level = earned->gameObject().GetComponent<game::ZoLevelUnlockMeta>()->LevelID;
        // A tile does not carry its episode; it is the name of the object two levels above it.
        const std::string& episode = earned->transform().parent()->parent()->gameObject().name();
        for (const Case& c : cases) {
            if (c.episode == episode && c.level == level) EXPECT_EQ(slot, c.slot) << episode << " level " << level;
        }
    }
    // The set drops repeats, so this counts different slots. With the two bounds below it leaves
    // no gap: n different whole numbers from 0 to n - 1 are all of them.
    EXPECT_EQ(slots.size(), game::DataCentre::StarEarned.size()) << "one tile a slot, none shared";
    EXPECT_EQ(*slots.begin(), 0);
    EXPECT_EQ(*slots.rbegin(), static_cast<int>(game::DataCentre::StarEarned.size()) - 1);
}

}  // namespace
}  // namespace kippo::content
