// The way into play: the main menu, the episode carousel and the level selection.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/GameManager.hpp"
#include "game/menus/EpisodeSelectionController.hpp"
#include "game/menus/LevelSelectionMenuController.hpp"
#include "game/menus/MainMenuController.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/scene/Transform.hpp"
#include "support/MenuStage.hpp"

namespace kippo::game {
namespace {

using testing::MenuStage;

// Switches are checked by class, so an empty menu with a class of its own is enough to be listed
// as legal, to come on top and to be shown.
class HudStandIn : public IMenuController {};

class EpisodeCarouselTest : public ::testing::Test {
protected:
    // Gives each card an effects object of its own and activates the carousel last, when its list
    // of cards is complete.
    void MakeCarousel(int cards) {
        carousel = &stage.Menu<EpisodeSelectionController>("Episodes");
        // The local x distance from which a card comes in: +900 after Next and -900 after
        // Previous.
        carousel->moveOffset = 900;
        for (int i = 0; i < cards; ++i) {
            platform::GameObject& card = stage.Object("Card", &carousel->gameObject());
            auto& sub = card.AddComponent<EpisodeSubController>();
            sub.Effects = &stage.Object("Effects", &card);
            carousel->episodes.emplace_back(&sub);
        }
        carousel->gameObject().SetActive(true);
    }
    EpisodeSubController& Card(int i) { return *carousel->episodes[static_cast<size_t>(i)]; }
    bool EffectsOn(int i) { return Card(i).Effects->activeSelf(); }

    MenuStage stage;
    EpisodeSelectionController* carousel = nullptr;
};

TEST_F(EpisodeCarouselTest, WithOneCardNextSendsItRoundToGlideBackToTheCentre) {
    MakeCarousel(1);
    // Longer than the 1.5 s that a card waits before its effects come on.
    stage.Step(2);
    ASSERT_TRUE(EffectsOn(0));

    // With a single card the next index wraps round to 0, so the card that leaves is also the one
    // that comes in. It jumps to the right edge and loses its effects within the call.
    carousel->Next();
    EXPECT_EQ(carousel->Index, 0);
    EXPECT_EQ(Card(0).transform().localPosition(), glm::vec3(900, 0, 0)) << "in from the right";
    EXPECT_FALSE(EffectsOn(0));
    glm::vec3 scale = Card(0).transform().localScale();
    stage.Frames(1);  // one physics step: fixed shares of the way
    // One physics step covers 0.1625 of the distance that is left, so x becomes 900 * 0.8375 =
    // 753.75. In the same step the scale closes 0.036 of its gap to 1, which is why the scale was
    // read before the frame ran.
    EXPECT_NEAR(Card(0).transform().localPosition().x, 900 * (1 - 0.1625f), 1e-3);
    EXPECT_NEAR(Card(0).transform().localScale().x, scale.x + (1 - scale.x) * 0.036f, 1e-5);
    // Each step takes a share of what remains, so the card comes ever closer to 0 without a last
    // jump. It takes 39 steps to bring 900 below 1, and the check therefore asks for less than 1
    // and not for 0.
    stage.Step(1.4);
    EXPECT_LT(Card(0).transform().localPosition().x, 1) << "back in the middle";
    EXPECT_FALSE(EffectsOn(0));
    // About 1.42 s had passed at the check above and about 1.57 s have passed after this step, so
    // the two checks enclose the 1.5 s.
    stage.Step(0.15);
    EXPECT_TRUE(EffectsOn(0)) << "1.5 s after it came back";

    carousel->Previous();
    EXPECT_EQ(carousel->Index, 0);
    EXPECT_EQ(Card(0).transform().localPosition(), glm::vec3(-900, 0, 0)) << "from the left the other way";
}

TEST_F(EpisodeCarouselTest, ACardLeftAndReenteredShowsItsEffectsOnly1_5SecondsAfterItsLastEntry) {
    MakeCarousel(3);
    stage.Step(2);
    carousel->Next();  // card 1 comes in
    stage.Step(1.0);
    carousel->Previous();  // and leaves before its effects came on
    stage.Step(0.25);
    carousel->Next();  // back again, 1.25 s after its first entry
    // Counted from card 1's first entry, it left at 1.0 s and came back at 1.25 s. This step ends
    // at 1.75 s, past the 1.5 s at which the first call would have fired. The second call is due
    // at 1.25 + 1.5 = 2.75 s, so the next two checks, at 2.70 s and 2.80 s, lie on either side of
    // it.
    stage.Step(0.5);
    EXPECT_FALSE(EffectsOn(1)) << "the first entry's call was cancelled when it left";
    stage.Step(0.95);
    EXPECT_FALSE(EffectsOn(1));
    stage.Step(0.1);
    EXPECT_TRUE(EffectsOn(1));
    EXPECT_FALSE(EffectsOn(0) || EffectsOn(2));
}

TEST_F(EpisodeCarouselTest, LosingFocusStopsEveryEffectAndHidesTheArrows) {
    MakeCarousel(2);
    platform::GameObject& arrows = stage.Object("Arrows", &carousel->gameObject());
    carousel->ObjectsOnUnFocus.emplace_back(&arrows);
    // Comes straight after the start, while the first card is still waiting for its effects.
    carousel->IsFocus(false);
    stage.Step(2);
    EXPECT_FALSE(EffectsOn(0)) << "the pending call went with the focus";
    EXPECT_FALSE(arrows.activeSelf());
    carousel->IsFocus(true);
    EXPECT_TRUE(arrows.activeSelf());
    // The wait starts over when the focus returns, and 1.55 s is just past its end.
    stage.Step(1.55);
    EXPECT_TRUE(EffectsOn(0));
}

class LevelSelectionTest : public ::testing::Test {
protected:
    LevelSelectionTest() {
        // An empty scene under the name that the level menu loads, so a load can finish without
        // any level content.
        stage.stage.engine.scenes().Register("DerezIdude", [](platform::Engine&) {});
        hud = &stage.Menu<HudStandIn>("Hud");
        carousel = &stage.Menu<EpisodeSelectionController>("Episodes");
        levels = &stage.Menu<LevelSelectionMenuController>("Levels");
        levels->hud = hud;
        levels->episodeMenu = carousel;
        levels->LegalMenus = {hud};
        stage.manager->TopStack = levels;
        // The carousel is shown although the level menu is on top, as it is when the level menu
        // has opened over it as a sub-menu.
        carousel->gameObject().SetActive(true);
        levels->gameObject().SetActive(true);
    }

    MenuStage stage;
    HudStandIn* hud = nullptr;
    EpisodeSelectionController* carousel = nullptr;
    LevelSelectionMenuController* levels = nullptr;
};

TEST_F(LevelSelectionTest, AnOpenLevelLoadsTheLevelSceneAndHandsOverToTheHud) {
    // Episodes count from 1 and the list from 0, so episode 2 reads UnlockLevels[1] = 5 and level
    // 5 is the last open one. LoadLevel also counts from 1, while currentLevel counts from 0:
    // level 5 is stored as 4.
    DataCentre::currentEpisode = 2;
    DataCentre::UnlockLevels = {1, 5, 1};
    levels->LoadLevel(5);
    EXPECT_EQ(DataCentre::currentLevel, 4);
    EXPECT_TRUE(std::filesystem::exists(stage.save.File())) << "saved at once";
    stage.Step(0.1);
    EXPECT_FALSE(carousel->gameObject().activeSelf()) << "the carousel under the sub-menu goes too";
    EXPECT_EQ(stage.manager->TopStack.Get(), hud);
    ASSERT_TRUE(
        stage.stage.session.RunUntil([&] { return stage.stage.engine.activeScene().name == "DerezIdude"; }, 1));
    // A switch changes TopStack before the next menu is shown, so more time has to run before the
    // HUD's object can be checked.
    stage.Step(1.3);
    EXPECT_TRUE(hud->gameObject().activeSelf());
}

TEST_F(LevelSelectionTest, ALockedLevelStartsNothingButTheGameIsSavedAllTheSame) {
    DataCentre::currentEpisode = 2;
    DataCentre::UnlockLevels = {1, 5, 1};
    // Differs from the 5 that level 6 would store, so a wrong assignment would be noticed.
    DataCentre::currentLevel = 2;
    levels->LoadLevel(6);
    EXPECT_EQ(DataCentre::currentLevel, 2);
    EXPECT_TRUE(std::filesystem::exists(stage.save.File()));
    // Gives a hand-over started by mistake ample time to show: with the open level the top menu
    // had changed within 0.1 s.
    stage.Step(1.5);
    EXPECT_EQ(stage.manager->TopStack.Get(), levels);
    EXPECT_TRUE(carousel->gameObject().activeSelf());
    EXPECT_EQ(GameManager::Instance()->OperationAsync, nullptr) << "no scene load began";
}

TEST_F(LevelSelectionTest, PagesOpenOnTheFirstAndWrapBothWays) {
    DataCentre::currentEpisode = 1;
    // The fixture has already enabled this menu without any pages. It is disabled here so that the
    // enable below finds the list filled.
    levels->gameObject().SetActive(false);
    platform::GameObject& episode = stage.Object("Episode1", &levels->gameObject());
    episode.SetActive(false);
    auto& pages = episode.AddComponent<LevelSelectionSubMenuController>();
    for (int i = 0; i < 2; ++i) pages.Panels.emplace_back(&stage.Object("Page", &episode));
    // Episode 1 uses element 0 of this list.
    levels->subLevelSelection = {&pages};
    // Gives the index of the shown page, or -1 if neither is shown.
    auto shown = [&] { return pages.Panels[0]->activeSelf() ? 0 : pages.Panels[1]->activeSelf() ? 1 : -1; };

    levels->gameObject().SetActive(true);
    EXPECT_TRUE(episode.activeSelf());
    EXPECT_EQ(shown(), 0);
    levels->Previuos();
    EXPECT_EQ(shown(), 1) << "back from the first page is the last";
    levels->Next();
    EXPECT_EQ(shown(), 0);
    // Leaves the second page open before the menu is hidden; otherwise page 0 afterwards would
    // prove nothing.
    levels->Next();
    levels->gameObject().SetActive(false);
    EXPECT_FALSE(episode.activeSelf());
    levels->gameObject().SetActive(true);
    EXPECT_EQ(shown(), 0) << "always the first page again";
}

TEST(MainMenuTest, TheBackKeyAsksBeforeQuittingOnlyWhileTheMenuHasFocus) {
    MenuStage stage;
    auto& menu = stage.Menu<MainMenuController>("MainMenu");
    menu.AskForQuit = &stage.Popup("AskForQuit");
    menu.claimRewardPopup = &stage.Popup("Gift");
    platform::GameObject& backdrop = stage.Object("Backdrop");
    backdrop.SetActive(false);
    menu.BackGroundAndOthers = {&backdrop};
    // The flag has to be set before the menu is enabled, because the gift popup opens inside that
    // call.
    DataCentre::DailyGiftisReady = true;
    menu.gameObject().SetActive(true);
    EXPECT_TRUE(backdrop.activeSelf());
    EXPECT_TRUE(menu.claimRewardPopup->activeSelf()) << "a waiting gift shows at once";
    EXPECT_TRUE(stage.popups->Lock) << "with the blur behind it";

    platform::Input& input = stage.stage.engine.input();
    // The key stays down through these three frames and into the one after IsFocus, so the focus
    // is the only thing that changes before the question opens.
    input.SetKey(platform::KeyCode::Escape, true);
    stage.Frames(3);
    EXPECT_FALSE(menu.AskForQuit->activeSelf()) << "no focus yet";
    menu.IsFocus(true);
    stage.Frames(1);
    EXPECT_TRUE(menu.AskForQuit->activeSelf());
    input.SetKey(platform::KeyCode::Escape, false);
    EXPECT_EQ(stage.manager->TopStack.Get(), nullptr) << "the back key never leaves the main menu";
}

}  // namespace
}  // namespace kippo::game
