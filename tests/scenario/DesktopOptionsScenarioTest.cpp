/*
 * Runs the whole game in this process and checks that the desktop options (bindings, on-screen
 * buttons, volumes, window title, controller) take effect in play, and that bindings and sound
 * volume outlive a restart. The helper Game owns a session and feeds it input, running a frame
 * after each change so that the engine sees it, while an EventProbe counts what the game raised. A
 * SaveSandbox is made before any Game, so a session started after Restart() reads what the earlier
 * one saved.
 */
#include <gtest/gtest.h>

#include <optional>

#include "GameSession.hpp"
#include "WindowTitle.hpp"
#include "content/ControlBindings.hpp"
#include "content/HudButtonFit.hpp"
#include "game/menus/PasueMenuController.hpp"
#include "game/state/PlayerOptions.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/input/Controls.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/input/SdlEventRouter.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Label.hpp"
#include "support/EventProbe.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::testing {
namespace {

using content::ControlBindings;
using game::EnumUtil;
using game::PlayerOptions;

// Returns a reference to the entry whose name matches exactly. An unknown name throws, so a
// misspelt one ends the test instead of binding something else.
const ControlBindings::Action& ActionNamed(std::string_view name) {
    for (const auto& action : ControlBindings::Actions()) {
        if (action.name == name) return action;
    }
    throw std::logic_error("no such action");
}

// The whole game in this process, started with `--level 1-2` on a desktop-shaped screen, played
// with the keys and fingers of the window. Level 2: no tutorial stands in the way.
class Game {
public:
    enum class Start { InALevel, AtTheMenu };
    explicit Game(Start start = Start::InALevel) {
        std::optional<app::GameSession::Level> level;
        if (start == Start::InALevel) level = app::GameSession::Level{1, 2};
        session.StartGame(level);
        // Made after StartGame, once the event names are registered. Counts run for the life of
        // this Game, so later expectations are running totals.
        probe.emplace(std::vector<std::pair<EventProbe::Channel, std::string>>{{EnumUtil::INPUT_EVENT, "Jump"},
                                                                               {EnumUtil::INPUT_EVENT, "RightPressed"},
                                                                               {EnumUtil::LEVEL_EVENT, "LevelPaused"}});
        if (start == Start::AtTheMenu) return;
        // Playing once a key steers the ball: the HUD is up and its controls live.
        for (int i = 0; i < 900 && probe->Count("RightPressed") == 0; ++i) Key(SDLK_RIGHT);
        // The loop stops at the first press heard, so the count is 1 here, or still 0 after 900
        // tries of two frames each. EXPECT is used because gtest's ASSERT macros return, which a
        // constructor does not allow.
        EXPECT_EQ(probe->Count("RightPressed"), 1) << "the level never took the keys";
    }

    void Frame() { session.Frame(); }
    // Press and release get a frame each, so the game sees the key held before it is let go, and
    // callers can read the probe at once.
    void Key(SDL_Keycode key) {
        bindings().KeyDown(key);
        Frame();
        bindings().KeyUp(key);
        Frame();
    }
    void Touch(glm::vec2 at) {
        auto& pointers = engine.Service<platform::PointerInput>();
        pointers.Down(platform::Controls::Finger(0), at);
        Frame();
        pointers.Up(platform::Controls::Finger(0), at);
        Frame();
    }
    // A click on an on-screen control as soon as it is shown, and the menus settled after it.
    bool Click(const std::string& control) {
        bool taken = session.TapWhenShown(control);
        session.Frames(30);
        return taken;
    }
    // The text the controls page tells the player.
    std::string Message() {
        for (auto* label : engine.FindObjectsOfType<platform::Label>()) {
            if (label->gameObject().name() == "Message" && label->isActiveAndEnabled()) return label->text;
        }
        return {};
    }
    int Jumps() const { return probe->Count("Jump"); }
    platform::InputBindings& bindings() { return engine.Service<platform::InputBindings>(); }
    PlayerOptions& options() { return engine.Service<PlayerOptions>(); }
    // Whether the HUD's buttons (steering, jump, pause, the ball's power) are drawn.
    std::optional<bool> ButtonsShown() {
        // Stays empty when there is no active HudButtonFit. An empty optional equals neither true
        // nor false, so a missing HUD fails the comparison instead of passing as hidden.
        std::optional<bool> shown;
        for (auto* fit : engine.FindObjectsOfType<content::HudButtonFit>()) {
            if (!fit->isActiveAndEnabled()) continue;
            if (shown && *shown != fit->shown()) ADD_FAILURE() << "some buttons shown, some not";
            shown = fit->shown();
        }
        return shown;
    }

    // Declaration order matters: engine is bound from session, so session must come first.
    // Destruction runs in reverse, so the probe goes before the session.
    app::GameSession session;
    platform::Engine& engine = session.engine();
    std::optional<EventProbe> probe;
};

TEST(DesktopOptionsScenarioTest, AReboundJumpKeyJumpsAndStillDoesAfterARestart) {
    SaveSandbox save;
    {
        // The first game lives in its own block so that it is gone before Restart() and the second
        // game, while the sandbox outside carries the save across.
        Game game;
        EXPECT_EQ(ControlBindings::BindKey(game.engine, ActionNamed("Jump"), SDLK_j), "");
        game.Key(SDLK_j);
        EXPECT_EQ(game.Jumps(), 1) << "J jumps";
        game.Key(SDLK_SPACE);
        // The count stays at 1 because a new key replaces the action's whole list, Space included,
        // instead of joining it.
        EXPECT_EQ(game.Jumps(), 1) << "Space jumps no more";
    }
    save.Restart();
    Game again;
    EXPECT_EQ(ControlBindings::KeysText(again.engine, ActionNamed("Jump")), "J");
    again.Key(SDLK_j);
    EXPECT_EQ(again.Jumps(), 1) << "the binding outlives the run";

    ControlBindings::ResetToDefaults(again.engine);
    again.Key(SDLK_SPACE);
    EXPECT_EQ(again.Jumps(), 2) << "the defaults are back";
}

TEST(DesktopOptionsScenarioTest, AKeyOrButtonThatAnotherActionOrTheGameHoldsIsRefused) {
    SaveSandbox save;
    Game game;
    const auto& jump = ActionNamed("Jump");
    // Each row sets either key or button. The loop falls back to the button when there is no key,
    // so a row with neither would dereference an empty optional.
    struct Case {
        const char* why;
        std::optional<SDL_Keycode> key;
        std::optional<SDL_GameControllerButton> button;
        const char* message;
    } const cases[] = {
        {"A rolls left", SDLK_a, {}, "A already does Left"},
        {"Escape is the back key", SDLK_ESCAPE, {}, "Escape is kept for the game itself"},
        {"1 picks the first ball", SDLK_1, {}, "1 is kept for the game itself"},
        {"the d-pad's left rolls left", {}, SDL_CONTROLLER_BUTTON_DPAD_LEFT, "dpleft already does Left"},
        {"B is the back button", {}, SDL_CONTROLLER_BUTTON_B, "b is kept for the game itself"},
    };
    for (const Case& c : cases) {
        std::string refused = c.key ? ControlBindings::BindKey(game.engine, jump, *c.key)
                                    : ControlBindings::BindButton(game.engine, jump, *c.button);
        EXPECT_EQ(refused, c.message) << c.why;
    }
    EXPECT_EQ(ControlBindings::KeysText(game.engine, jump), "Space, W, Up") << "nothing changed";
    EXPECT_EQ(ControlBindings::ButtonText(game.engine, jump), "A");
    game.Key(SDLK_a);
    EXPECT_EQ(game.Jumps(), 0) << "A still rolls, never jumps";
    EXPECT_EQ(ControlBindings::BindKey(game.engine, jump, SDLK_SPACE), "") << "its own key is no conflict";
}

TEST(DesktopOptionsScenarioTest, OnAutoTheButtonsHideForKeysAndComeBackAtATouch) {
    SaveSandbox save;
    Game game;
    const glm::vec2 middle = glm::vec2(game.engine.Service<platform::Screen>().size()) * 0.5f;
    struct Case {
        PlayerOptions::TouchControls mode;
        bool afterKey, afterTouch;
    } const cases[] = {
        {PlayerOptions::TouchControls::Auto, false, true},
        {PlayerOptions::TouchControls::Always, true, true},
        {PlayerOptions::TouchControls::Never, false, false},
    };
    // One game goes through the rows in order, key before touch. Auto hides at the key and returns
    // at the touch, Always must then keep the buttons through a key, and Never must hide what
    // Always left drawn.
    for (const Case& c : cases) {
        std::string mode(PlayerOptions::Name(c.mode));
        game.options().SetTouchControls(c.mode);
        game.Key(SDLK_LEFT);
        EXPECT_EQ(game.ButtonsShown(), c.afterKey) << mode << ", after a key";
        game.Touch(middle);
        EXPECT_EQ(game.ButtonsShown(), c.afterTouch) << mode << ", after a touch";
    }
    // Hidden, a button still takes its key: the game is played with them.
    game.options().SetTouchControls(PlayerOptions::TouchControls::Never);
    game.Key(SDLK_SPACE);
    EXPECT_EQ(game.Jumps(), 1);
}

// The way a player does it: settings, more, controls, the jump's key, then the new key; a key
// that is taken is refused with a message and nothing changes. The sound slider steps by tenths.
TEST(DesktopOptionsScenarioTest, TheOptionsScreensRebindAKeyRefuseATakenOneAndStepTheVolume) {
    SaveSandbox save;
    Game game(Game::Start::AtTheMenu);
    ASSERT_TRUE(game.Click("MainMenu/Settings"));
    ASSERT_TRUE(game.Click("Settings/Options"));
    // Five steps of a tenth bring the volume from 1.0 to 0.5. FLOAT_EQ allows for rounding, as 0.1
    // has no exact binary form.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(game.Click("Options/SoundDown"));
    EXPECT_FLOAT_EQ(game.engine.Service<platform::AudioMixer>().volume(platform::AudioSource::Bus::Sound), 0.5f);
    ASSERT_TRUE(game.Click("Options/ReduceMotion"));
    EXPECT_TRUE(game.options().reduceMotion());

    ASSERT_TRUE(game.Click("Options/Controls"));
    // After this click the page waits, and the next key pressed is taken as the candidate for
    // JUMP.
    ASSERT_TRUE(game.Click("Controls/JumpKeys"));
    EXPECT_EQ(game.Message(), "Press the new key for JUMP");
    game.Key(SDLK_d);
    EXPECT_EQ(game.Message(), "D already does Right: pick another key");
    EXPECT_EQ(ControlBindings::KeysText(game.engine, ActionNamed("Jump")), "Space, W, Up");
    ASSERT_TRUE(game.Click("Controls/JumpKeys"));
    game.Key(SDLK_j);
    EXPECT_EQ(game.Message(), "JUMP: J");
    EXPECT_EQ(ControlBindings::KeysText(game.engine, ActionNamed("Jump")), "J");
    ASSERT_TRUE(game.Click("Controls/Reset"));
    EXPECT_EQ(ControlBindings::KeysText(game.engine, ActionNamed("Jump")), "Space, W, Up");
}

TEST(DesktopOptionsScenarioTest, TheVolumeSlidersReachTheMixerAndLastAcrossStarts) {
    SaveSandbox save;
    {
        Game game;
        game.options().SetSoundVolume(0.5f);
        game.options().SetMusicVolume(0.25f);
        auto& mixer = game.engine.Service<platform::AudioMixer>();
        // Read without running a frame, so the setters have to reach the mixer at once.
        EXPECT_FLOAT_EQ(mixer.volume(platform::AudioSource::Bus::Sound), 0.5f);
        EXPECT_FLOAT_EQ(mixer.volume(platform::AudioSource::Bus::Music), 0.25f);
    }
    save.Restart();
    app::GameSession next;
    // There is no StartGame and no frame here, so the saved volume has to be applied during
    // registration.
    next.RegisterGame();
    EXPECT_FLOAT_EQ(next.engine().Service<platform::AudioMixer>().volume(platform::AudioSource::Bus::Sound), 0.5f)
        << "the next start hears the sound at half";
}

TEST(DesktopOptionsScenarioTest, TheWindowTitleNamesTheGameAndInALevelTheLevel) {
    SaveSandbox save;
    {
        Game menu(Game::Start::AtTheMenu);
        menu.Click("MainMenu/Play");
        EXPECT_EQ(app::WindowTitle(menu.engine), "Kippo Roll");
    }
    Game level;
    // The suffix is the episode's name, then the episode and level numbers of the Level{1, 2} that
    // Game starts with.
    EXPECT_EQ(app::WindowTitle(level.engine), "Kippo Roll - DerezIdude 1-2");
}

// A controller plugged in mid-level (SDL's virtual one, through the window's event router) plays
// at once; pulled out, it lets go of what it held and the level pauses for its player.
TEST(DesktopOptionsScenarioTest, AControllerPluggedInMidLevelPlaysAndPullingItOutPauses) {
    SaveSandbox save;
    // SDL must be up before a virtual controller can be attached. The game and router sit in an
    // inner block so that both are destroyed before SDL_Quit.
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        Game game;
        platform::SdlEventRouter router(game.engine);
        auto frame = [&] {
            // The order lets input arrive within one call: the update picks up the controller's
            // state and queues events, the router drains the queue into the engine, and only then
            // does the game run its frame.
            SDL_GameControllerUpdate();
            SDL_PumpEvents();
            for (SDL_Event event; SDL_PollEvent(&event);) router.Handle(event);
            game.Frame();
        };
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        // Device indexes can shift as controllers come and go, while the instance id stays with
        // this one until it is detached.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        frame();
        // SDL finds a joystick by instance id only while it is open, so a non-null result shows
        // that the router handled the added event and opened the device.
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(id);
        ASSERT_NE(stick, nullptr) << "the router opened the new controller";
        // This only sets the virtual state; the press becomes an event at the update inside
        // frame().
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
        frame();
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
        frame();
        EXPECT_EQ(game.Jumps(), 1) << "A jumps on the controller plugged in mid-level";

        // Detaching takes the device index, not the instance id. The frames that follow carry the
        // removal event through the router to the game.
        SDL_JoystickDetachVirtual(index);
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_EQ(game.probe->Count("LevelPaused"), 1);
        auto* pause = game.engine.FindObjectOfType<game::PasueMenuController>();
        ASSERT_NE(pause, nullptr);
        EXPECT_TRUE(pause->isActiveAndEnabled()) << "the pause menu is up";
    }
    SDL_Quit();
}

}  // namespace
}  // namespace kippo::testing
