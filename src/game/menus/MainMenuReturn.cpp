#include "game/menus/MainMenuReturn.hpp"

#include "game/core/GameManager.hpp"
#include "game/menus/MainMenuController.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/menus/NoticePopup.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {
namespace {

IMenuController* MainMenu(MenuManager& menus) {
    for (const auto& menu : menus.MenuControllers) {
        if (dynamic_cast<MainMenuController*>(menu.Get())) return menu.Get();
    }
    return nullptr;
}

}  // namespace

void MainMenuReturn::Start(platform::Engine& engine, std::string notice) {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine.LoadScene("MenuScene");
        return;
    }
    engine.BuildBatch([&] {
        platform::GameObject& object = engine.CreateObject("MainMenuReturn");
        engine.DontDestroyOnLoad(object);
        object.AddComponent<MainMenuReturn>().notice = std::move(notice);
    });
    manager->StartRoutine(manager->LoadScene("MenuScene", [] {}));
}

void MainMenuReturn::OnEnable() {
    SubscribeEvent(EnumUtil::GAME_EVENT, "SceneLoaded", this, &MainMenuReturn::OnSceneLoaded);
    SubscribeEvent(EnumUtil::GAME_EVENT, "Initialize", this, &MainMenuReturn::OnInitialize);
}

void MainMenuReturn::OnDisable() {
    UnSubscribeEvent(EnumUtil::GAME_EVENT, "SceneLoaded", this, &MainMenuReturn::OnSceneLoaded);
    UnSubscribeEvent(EnumUtil::GAME_EVENT, "Initialize", this, &MainMenuReturn::OnInitialize);
}

void MainMenuReturn::OnSceneLoaded() {
    if (mainMenuOnTop_ || engine().activeScene().name != "MenuScene") return;
    MenuManager* menus = MenuManager::Instance();
    IMenuController* home = menus ? MainMenu(*menus) : nullptr;
    if (!home) return;
    mainMenuOnTop_ = true;
    // The level's HUD may be up under the loading screen, or due from the level selection's
    // switch: by now both are done, and the HUD has no way to the main menu of its own.
    if (IMenuController* top = menus->TopStack.Get(); top && top != home) {
        top->IsFocus(false);
        top->Deactivate();
    }
    menus->TopStack = home;
}

void MainMenuReturn::OnInitialize() {
    if (!mainMenuOnTop_) return;
    MenuManager* menus = MenuManager::Instance();
    if (IMenuController* home = menus ? menus->TopStack.Get() : nullptr) {
        home->Activate();
        home->IsFocus(true);  // as a switch into it would: the back key asks before quitting
    }
    if (NoticePopup* popup = NoticePopup::Find(engine())) popup->Show(notice);
    engine().Destroy(gameObject());
}

}  // namespace kippo::game
