/*
 * Runs a menu manager and its popup controller on a simulated stage and checks which menu is on
 * top, which is shown and which has focus. The fixture builds a small tree of menus that write
 * their enable, disable and focus calls into one shared journal, so a test can compare the exact
 * order of calls. A test switches menus or triggers an event, runs frames so that delayed work can
 * happen, and then reads the journal, the active flags and TopStack. TopStack changes inside a
 * legal switch call, while the next menu is shown only in a later frame.
 */
#include <gtest/gtest.h>

#include "game/core/GameLinks.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/menus/PopupMenuController.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/device/UrlOpener.hpp"
#include "support/GameStage.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::game {
namespace {

using Journal = std::vector<std::string>;

// A menu that writes its enables and focus changes into a journal.
class JournalMenu : public IMenuController {
public:
    Journal* journal = nullptr;
    bool root = false;
    void IsFocus(bool focus) override { Note(focus ? "focus" : "unfocus"); }

protected:
    void OnEnable() override {
        Note("enable");
        // Clearing the previous menu cuts the way back: a later SwitchPreviousMenu on this menu
        // then returns false.
        if (root) setPreviousMenu(nullptr);
    }
    void OnDisable() override { Note("disable"); }
    void Note(const std::string& what) {
        // Make sets the journal only after AddComponent has returned, so a call that comes earlier
        // is dropped here and does not write through a null pointer.
        if (journal) journal->push_back(gameObject().name() + ":" + what);
    }
};
// The classes are empty but must stay distinct, because the manager compares the class of a menu
// and not the instance.
class HomeMenu : public JournalMenu {};
class ShopMenu : public JournalMenu {};
class DialogMenu : public JournalMenu {};
class LoadingMenu : public JournalMenu {};

class MenuManagerTest : public ::testing::Test {
protected:
    MenuManagerTest() {
        platform::Engine& e = stage.engine;
        e.BuildBatch([&] {
            manager = &e.CreateObject("MenuManager").AddComponent<MenuManager>();
            home = Make<HomeMenu>("Home");
            shop = Make<ShopMenu>("Shop");
            otherShop = Make<ShopMenu>("OtherShop");
            dialog = Make<DialogMenu>("Dialog");
            loading = Make<LoadingMenu>("Loading");
            auto& popupObject = e.CreateObject("Popups", &manager->gameObject());
            popups = &popupObject.AddComponent<PopupMenuController>();
            blur = &e.CreateObject("Blur", &popupObject);
            popup = &e.CreateObject("RatePopup", &popupObject);
            popups->blurEffect = blur;
            // Home may go to a menu of Shop's or Dialog's class. The empty list on the next line
            // permits no forward switch at all, rather than every one.
            home->LegalMenus = {shop, dialog};
            shop->LegalMenus = {};
            // A menu listed here opens over its caller: the caller loses focus but is not
            // disabled.
            manager->SubMenus = {dialog};
            manager->LoadingScreen = loading;
            manager->TopStack = home;
            manager->PopupController = popups;
            // Home is left out, so it is the only journal menu still shown when a test begins.
            for (JournalMenu* m : std::initializer_list<JournalMenu*>{shop, otherShop, dialog, loading})
                m->gameObject().SetActive(false);
            popup->SetActive(false);
        });
        // Drops what the set-up wrote, so that a test's journal starts with its own first action.
        journal.clear();
    }

    // Puts the menu below the manager's object, so the manager must have been created before the
    // first call.
    template <class T>
    T* Make(const char* name) {
        auto& object = stage.engine.CreateObject(name, &manager->gameObject());
        T& menu = object.AddComponent<T>();
        menu.journal = &journal;
        return &menu;
    }

    Journal journal;  // before the stage: the menus write into it while the stage tears down
    testing::GameStage stage;
    MenuManager* manager = nullptr;
    HomeMenu* home = nullptr;
    ShopMenu* shop = nullptr;
    ShopMenu* otherShop = nullptr;
    DialogMenu* dialog = nullptr;
    LoadingMenu* loading = nullptr;
    PopupMenuController* popups = nullptr;
    platform::GameObject* blur = nullptr;
    platform::GameObject* popup = nullptr;
};

TEST_F(MenuManagerTest, LegalityIsByClassAndARefusedSwitchChangesNothing) {
    home->SwitchNextMenu(otherShop);  // legal: Shop's class is listed, not this instance
    EXPECT_EQ(manager->TopStack.Get(), otherShop);
    EXPECT_EQ(otherShop->getPreviousMenu(), home);

    // Log and journal are both emptied, so the checks below see the refused switch alone.
    stage.log.Clear();
    journal.clear();
    otherShop->SwitchNextMenu(home);  // an empty list refuses every forward switch
    EXPECT_EQ(manager->TopStack.Get(), otherShop);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(stage.log.Contains("Given State is Not Valid"));
}

TEST_F(MenuManagerTest, TheNextMenuShowsAfterTheDelayAndNeverInsideTheCall) {
    for (float delay : {0.0f, 0.5f}) {
        manager->SwitchMenuDelay = delay;
        // The first pass leaves Shop on top and shown, so the start is put back by hand. This has
        // to come before the journal is cleared, because SetActive writes into it as well.
        manager->TopStack = home;
        home->gameObject().SetActive(true);
        shop->gameObject().SetActive(false);
        journal.clear();
        home->SwitchNextMenu(shop);
        EXPECT_EQ(journal, (Journal{"Home:unfocus", "Home:disable"})) << delay;
        // Runs up to the last frame before the switch is due. At 60 frames a second, 0.5 s gives
        // 30 - 1 + 0 = 29 frames and 0 s gives 0 - 1 + 1 = 0 frames; in both cases the single
        // frame after that shows Shop.
        stage.session.Frames(static_cast<int>(std::lround(delay * 60)) - 1 + (delay == 0));
        EXPECT_FALSE(shop->gameObject().activeSelf()) << delay;
        stage.session.Frames(1);
        EXPECT_TRUE(shop->gameObject().activeSelf()) << delay;
        EXPECT_EQ(journal.back(), "Shop:focus") << delay;
    }
}

TEST_F(MenuManagerTest, BackFromASubMenuReturnsFocusWithoutEnablingTheCallerAgain) {
    home->SwitchNextMenu(dialog);
    stage.session.Frames(1);
    EXPECT_EQ(journal, (Journal{"Home:unfocus", "Dialog:enable", "Dialog:focus"})) << "the caller stays shown";
    journal.clear();
    stage.engine.input().SetKey(platform::KeyCode::Escape, true);
    stage.session.Frames(1);  // the back key is read in the frame step
    stage.engine.input().SetKey(platform::KeyCode::Escape, false);
    stage.session.Frames(1);
    // Going back disables Dialog before it loses focus, the reverse of a plain forward switch,
    // where the menu that leaves is unfocused first.
    EXPECT_EQ(journal, (Journal{"Dialog:disable", "Dialog:unfocus", "Home:focus"}));
    EXPECT_EQ(manager->TopStack.Get(), home);
}

TEST_F(MenuManagerTest, BackIsIgnoredOnARootMenuAndOnAMenuThatIsNotOnTop) {
    // Has to be set before the switch, because Shop reads it in OnEnable.
    shop->root = true;
    home->SwitchNextMenu(shop);
    stage.session.Frames(1);
    EXPECT_FALSE(manager->SwitchPreviousMenu(shop)) << "a root menu cut its history when enabled";
    EXPECT_FALSE(manager->SwitchPreviousMenu(dialog)) << "not the class on top";
    EXPECT_EQ(manager->TopStack.Get(), shop);
}

TEST_F(MenuManagerTest, SceneEventsShowTheLoadingScreenAndReshowTheTopMenu) {
    // Home starts out shown. Unless it is hidden first, Initialize would have no enable to bring
    // about.
    home->gameObject().SetActive(false);
    stage.Trigger(EnumUtil::GAME_EVENT, "SceneLoading");
    EXPECT_TRUE(loading->gameObject().activeSelf());
    stage.Trigger(EnumUtil::GAME_EVENT, "SceneLoaded");
    EXPECT_FALSE(loading->gameObject().activeSelf());
    // Removes Home's disable and the entries of the loading screen, so that only what Initialize
    // causes is left.
    journal.clear();
    stage.Trigger(EnumUtil::GAME_EVENT, "Initialize");
    EXPECT_TRUE(home->gameObject().activeSelf());
    EXPECT_EQ(journal, (Journal{"Home:enable"})) << "no focus call on Initialize";
    EXPECT_TRUE(stage.log.Contains("Scene Activeeeaa"));
}

TEST_F(MenuManagerTest, PopupOverlayFollowsTheLockFromTheNextPhysicsStep) {
    // The popup opens inside the call, but the blur follows the lock only when a frame has run, so
    // the two are checked at different moments.
    popups->EnablePopup(popup);
    EXPECT_TRUE(popup->activeSelf());
    stage.session.Frames(1);
    EXPECT_TRUE(blur->activeSelf());

    popups->DisablePopup(popup);
    stage.session.Frames(1);
    EXPECT_TRUE(blur->activeSelf()) << "closing takes DisablePopup and Unlock";
    popups->EnablePopup(popup);
    popups->Unlock();
    stage.session.Frames(1);
    EXPECT_FALSE(blur->activeSelf());
    EXPECT_TRUE(popup->activeSelf()) << "Unlock alone leaves the popup open";
}

TEST_F(MenuManagerTest, OpenStoreHidesTheTopMenuEvenWhenTheSwitchIsRefused) {
    // Shop's empty list makes sure that the switch to Dialog is refused.
    manager->TopStack = shop;
    shop->gameObject().SetActive(true);
    popups->OpenStore(dialog);  // Shop may not switch anywhere
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_EQ(manager->TopStack.Get(), shop);
}

TEST_F(MenuManagerTest, RatingAndDecliningBothEndTheRatePromptForGood) {
    testing::SaveSandbox save;
    std::vector<std::string> opened;
    // Takes the place of the real launcher, so no browser opens. Returning true reports that the
    // page was opened.
    platform::UrlOpener::SetLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    popups->RateGame();
    EXPECT_TRUE(DataCentre::Rated);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], GameLinks::StorePage);
    // Restart and Load bring the value back from the file, which shows that RateGame saved it and
    // did not only set the field.
    save.Restart();
    DataCentre::Load();
    EXPECT_TRUE(DataCentre::Rated) << "saved";

    DataCentre::Rated = false;
    popups->CancelRate();
    save.Restart();
    DataCentre::Load();
    EXPECT_TRUE(DataCentre::Rated);
    // Still the one page from RateGame: declining opens nothing.
    EXPECT_EQ(opened.size(), 1u);
    // The launcher set above refers to the local list, so it must not outlive this test.
    platform::UrlOpener::UseDesktopLauncher();
}

}  // namespace
}  // namespace kippo::game
