#include "content/MenuStack.hpp"

#include "content/MenuBackdrops.hpp"
#include "content/MenuLook.hpp"
#include "content/NoticePopupScreen.hpp"
#include "game/menus/LoadingScreenController.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/menus/PopupMenuController.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/FocusGroup.hpp"
#include "platform/ui/ProgressBar.hpp"

namespace kippo::content {
namespace {

// Over every menu and the HUD the blur, over it the popups; the loading screen covers even open
// popups.
constexpr int kBlurCanvasOrder = 100;
constexpr int kPopupCanvasOrder = 110;
constexpr int kLoadingCanvasOrder = 200;
constexpr int kPopupFocus = 10;  // an open popup's buttons take the keys from the menu's

}  // namespace

platform::GameObject& PopupScreen(platform::Engine& engine, const MenuStackRoot& stack, const char* name) {
    platform::GameObject& popup = look::MenuCanvas(engine, stack.popups->gameObject(), name, kPopupCanvasOrder);
    popup.AddComponent<platform::FocusGroup>().priority = kPopupFocus;
    return popup;
}

void BuildMenuStack(platform::Engine& engine) {
    MenuStackRoot stack;
    stack.root = &engine.CreateObject("MenuManager");
    stack.manager = &stack.root->AddComponent<game::MenuManager>();
    stack.manager->SwitchMenuDelay = 0.1f;

    auto& popupObject = engine.CreateObject("Popups", stack.root);
    stack.popups = &popupObject.AddComponent<game::PopupMenuController>();
    // Every popup has a screen of its own over the blur, which sits over every menu.
    auto& blur = engine.CreateObject("Blur", &popupObject);
    blur.AddComponent<platform::Canvas>().sortingOrder = kBlurCanvasOrder;
    look::Veil(engine, blur);
    blur.SetActive(false);
    stack.popups->blurEffect = &blur;
    stack.manager->PopupController = stack.popups;

    auto& loadingObject = engine.CreateObject("LoadingScreen", stack.root);
    auto& loading = loadingObject.AddComponent<game::LoadingScreenController>();
    auto& loadingCanvas = loadingObject.AddComponent<platform::Canvas>();
    loadingCanvas.sortingOrder = kLoadingCanvasOrder;
    // The next screen gets ready under it (the HUD of the level being loaded): nothing of it
    // is pressed unseen.
    loadingCanvas.SetBlocksControlsBelow(true);
    loading.bar = &LoadingScreenLook(engine, loadingObject);
    loadingObject.SetActive(false);
    stack.manager->LoadingScreen = &loading;

    LevelMenus level = BuildLevelMenus(engine, stack);
    WorldMapMenus worldMap = BuildWorldMapMenus(engine, stack);
    LinkLevelMenus(level, worldMap, stack);
    LinkWorldMapMenus(worldMap, level, stack);
    BuildNoticePopup(engine, stack);

    for (game::IMenuController* menu :
         {level.hud, level.levelComplete, level.levelFail, level.pause, level.crash, level.credits, worldMap.mainMenu,
          worldMap.episodes, worldMap.levels, worldMap.balls, worldMap.store, worldMap.settings, worldMap.getGems,
          worldMap.options, worldMap.controls, static_cast<game::IMenuController*>(&loading)}) {
        if (menu) stack.manager->MenuControllers.emplace_back(menu);
    }
    // The first load's "Initialize" shows the main menu.
    if (worldMap.mainMenu) stack.manager->TopStack = worldMap.mainMenu;
}

}  // namespace kippo::content
