#pragma once

#include <string>

#include "game/menus/MenuManager.hpp"
#include "game/menus/PopupMenuController.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/scene/Engine.hpp"
#include "support/GameStage.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::testing {

// A headless game with a fresh save and the menu stack's manager and popup presenter, for tests
// of single menus. Menus and popups made here hang under the manager, so they outlive scene loads
// as the real menu stack does, and start hidden.
class MenuStage {
public:
    MenuStage() {
        stage.engine.BuildBatch([&] {
            manager = &stage.engine.CreateObject("MenuManager").AddComponent<game::MenuManager>();
            auto& popupObject = stage.engine.CreateObject("Popups", &manager->gameObject());
            popups = &popupObject.AddComponent<game::PopupMenuController>();
            manager->PopupController = popups;
        });
    }

    // The game state is class-wide: the next test starts from the initial values too.
    ~MenuStage() { game::DataCentre::ResetToInitialValues(); }

    template <class T>
    T& Menu(const std::string& name) {
        T* menu = nullptr;
        stage.engine.BuildBatch([&] {
            platform::GameObject& object = stage.engine.CreateObject(name, &manager->gameObject());
            menu = &object.AddComponent<T>();
            object.SetActive(false);
        });
        return *menu;
    }
    platform::GameObject& Popup(const std::string& name) {
        platform::GameObject& popup = stage.engine.CreateObject(name, &popups->gameObject());
        popup.SetActive(false);
        return popup;
    }
    platform::GameObject& Object(const std::string& name, platform::GameObject* parent = nullptr) {
        return stage.engine.CreateObject(name, parent);
    }
    void Frames(int count) { stage.session.Frames(count); }
    void Step(double seconds) { stage.session.Step(seconds); }

    SaveSandbox save;  // first, so the game state is fresh before anything reads it
    GameStage stage;
    game::MenuManager* manager = nullptr;
    game::PopupMenuController* popups = nullptr;
};

}  // namespace kippo::testing
