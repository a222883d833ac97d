#pragma once

#include <string>

#include "content/MenuStack.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/menus/CrashMenuController.hpp"
#include "game/menus/HudController.hpp"
#include "game/menus/LevelCompleteMenu.hpp"
#include "game/menus/LevelFailMenuController.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/menus/PasueMenuController.hpp"
#include "game/menus/PopupMenuController.hpp"
#include "platform/input/Controls.hpp"
#include "support/GameStage.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::testing {

// The game's real menu stack as "Splash" builds it, with the ads stand-in, over a fresh saved
// state: the HUD and the level-end menus wired as in the game. The level scene is an empty
// stand-in, so replays load something.
class LevelMenuStage {
public:
    LevelMenuStage() {
        platform::Engine& e = game.engine;
        e.scenes().Register("DerezIdude", [](platform::Engine&) {});
        e.scenes().Register("MenuScene", [](platform::Engine&) {});
        // The ads glue hands over to "Splash" when it starts, as in the first scene: the stand-in
        // is loaded by the end of the first frame, before any test builds on the stage.
        e.scenes().Register("Splash", [](platform::Engine&) {});
        e.BuildBatch([&] {
            e.CreateObject("AdsManager").AddComponent<game::AdsManager>().appKey = "stage";
            content::BuildMenuStack(e);
        });
        game.session.Frames(1);
        manager = game::MenuManager::Instance();
        hud = e.FindObjectOfType<game::HudController>(true);
        complete = e.FindObjectOfType<game::LevelCompleteMenu>(true);
        fail = e.FindObjectOfType<game::LevelFailMenuController>(true);
        pause = e.FindObjectOfType<game::PasueMenuController>(true);
    }

    // The HUD on top, as the level selection leaves it.
    void StartPlaying() {
        manager->TopStack = hud;
        hud->Activate();
        hud->IsFocus(true);
        game.session.Frames(1);
    }
    platform::Controls::Result Press(std::string_view control, bool down = true) {
        return game.engine.Service<platform::Controls>().Set(control, down);
    }
    // Down and up between two frames, as a quick mouse click arrives within one frame's events;
    // unlike a tap, which holds the control down for a frame.
    void Click(std::string_view control) {
        Press(control, true);
        Press(control, false);
    }
    bool Shown(const game::IMenuController* menu) const { return menu->gameObject().activeInHierarchy(); }
    void Trigger(game::EnumUtil::EventTye channel, std::string_view name) { game.Trigger(channel, name); }
    app::GameSession& session() { return game.session; }

    SaveSandbox save;  // first: the game state is fresh before anything reads it
    GameStage game;
    game::MenuManager* manager = nullptr;
    game::HudController* hud = nullptr;
    game::LevelCompleteMenu* complete = nullptr;
    game::LevelFailMenuController* fail = nullptr;
    game::PasueMenuController* pause = nullptr;
};

}  // namespace kippo::testing
