/*
 * Builds two linked menu pages, one that changes the player's options and one that rebinds
 * controls, and hangs them off the settings menu. Buttons write straight to the PlayerOptions
 * service or to ControlBindings; they don't touch the captions. Instead each row adds a function
 * to its page's LiveCaptions refresh list, which reads the current state back and redraws the row
 * from it. The controls page also shares one RebindNotice among its handlers, which carries the
 * state of a pending key capture from the press that starts it to the one that ends it.
 */
#include "content/OptionsMenus.hpp"

#include <cmath>
#include <memory>

#include "content/ControlBindings.hpp"
#include "content/LiveCaptions.hpp"
#include "content/MenuBuilders.hpp"
#include "game/menus/OptionsMenuController.hpp"
#include "game/state/PlayerOptions.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressBar.hpp"

namespace kippo::content {
namespace {

using namespace look;
using namespace menus;
using game::PlayerOptions;
using platform::Engine;
using platform::GameObject;

// Both the size of one press and the grid that values snap to, as a share of full volume.
constexpr float kVolumeStep = 0.1f;
constexpr glm::vec2 kBoardSize{1000, 590};
constexpr glm::vec2 kBoardOffset{0, -59};  // under the title bar's buttons
// Row 4, the last on the options page, lands at -14 - 4 * 104 = -430 from the top of the 590-high
// board. A sixth row at -534 would run into the line of text at the board's foot.
constexpr float kRowPitch = 104;           // a thumb-high button (88 and its lip) and a gap that reads as one

// A row of a board: its title on the left, its buttons on the right.
GameObject& Row(Engine& engine, GameObject& board, const std::string& name, const std::string& title, int index) {
    GameObject& row = Widget(engine, board, name,
                             At({0, -14 - kRowPitch * static_cast<float>(index)}, {kBoardSize.x, 96}, {0.5f, 1}));
    Caption(engine, row, "Title", At({50, 0}, {380, 70}, {0, 0.5f}), title, 36, kInk).align =
        platform::Label::Align::Left;
    return row;
}

// A volume slider: a bar with a step down and a step up, and the share in percent.
void VolumeRow(Engine& engine, GameObject& board, LiveCaptions& live, const char* name, const char* title, int index,
               float (PlayerOptions::*get)() const, void (PlayerOptions::*set)(float)) {
    GameObject& row = Row(engine, board, name, title, index);
    const std::string control = std::string("Options/") + name;
    auto& options = engine.Service<PlayerOptions>();
    // Makes one handler per direction. The getter and setter are copied into it, but the service
    // is held by reference and so has to outlive the buttons.
    auto step = [&options, get, set](float by) {
        return [&options, get, set, by] {
            // Snaps to the grid as well as stepping, so float error can't build up and an odd
            // value falls in line: 0.52 + 0.1 = 0.62, which divided by 0.1 rounds to 6 and gives
            // 0.6. The range is not limited here; a step up from 1 hands the setter 1.1.
            float next = std::round(((options.*get)() + by) / kVolumeStep) * kVolumeStep;
            (options.*set)(next);
        };
    };
    // Offsets run from the row's right edge: minus spans 530 to 430, the bar 410 to 160 and plus
    // 140 to 40, which leaves gaps of 20. Widening one means moving its neighbours.
    PushButton(engine, row, control + "Down", At({-430, 0}, {100, 88}, {1, 0.5f}), "-", kSky, 44).onClick =
        step(-kVolumeStep);
    PushButton(engine, row, control + "Up", At({-40, 0}, {100, 88}, {1, 0.5f}), "+", kSky, 44).onClick =
        step(kVolumeStep);
    GameObject& track = Widget(engine, row, "Slider", At({-160, 12}, {250, 26}, {1, 0.5f}));
    auto& bar = track.AddComponent<platform::ProgressBar>();
    bar.trackColor = OnCard(kInk, 0.16f);
    bar.fillColor = kOrange;
    bar.cornerRadius = 13;
    bar.padding = 3;
    platform::Label& percent = Caption(engine, row, "Percent", At({-160, -24}, {250, 40}, {1, 0.5f}), "", 28, kInk);
    // The refresh function may be called when the widgets are gone, so it keeps handles and tests
    // each one rather than holding references.
    platform::Handle<platform::ProgressBar> barHandle(&bar);
    platform::Handle<platform::Label> percentHandle(&percent);
    live.refresh.push_back([&options, get, barHandle, percentHandle] {
        float value = (options.*get)();
        if (auto* b = barHandle.Get()) b->SetValue(value);
        // Rounded to the nearest percent, since a bare cast would cut 69.6 down to 69.
        if (auto* p = percentHandle.Get()) p->text = std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
    });
}

// A button whose caption shows the option's state; pressing it moves the option on.
void ChoiceRow(Engine& engine, GameObject& board, LiveCaptions& live, const char* name, const char* title, int index,
               std::function<std::string()> shown, std::function<void()> next) {
    GameObject& row = Row(engine, board, name, title, index);
    // The first caption is computed here, before `shown` is moved into the refresh function below;
    // after that move it must not be called.
    platform::Button& button =
        PushButton(engine, row, std::string("Options/") + name, At({-40, 0}, {260, 88}, {1, 0.5f}), shown(), kMint, 34);
    button.onClick = std::move(next);
    platform::Handle<platform::Button> handle(&button);
    live.refresh.push_back([handle, shown = std::move(shown)] {
        if (auto* b = handle.Get()) LiveCaptions::SetCaption(*b, shown());
    });
}

std::string OnOff(bool on) {
    return on ? "ON" : "OFF";
}

// Fills the options page. Its `live` component must exist before the rows, because each row
// registers its refresh function there. The row numbers are fixed by hand, so a new row needs the
// next free one.
void BuildOptions(Engine& engine, game::OptionsMenuController& menu, game::IMenuController& controls) {
    GameObject& root = menu.gameObject();
    TitleCaption(engine, root, "Options", At({0, -24}, {600, 80}, {0.5f, 1}), 62);
    BackButton(engine, root, "Options/Back", menu);
    PushButton(engine, root, "Options/Controls", At({-24, -20}, {240, 92}, {1, 1}), "Controls", kOrange, 32).onClick =
        SwitchTo(menu, &controls);
    GameObject& board = Panel(engine, root, "Board", Centred(kBoardOffset, kBoardSize));
    auto& live = root.AddComponent<LiveCaptions>();
    auto& options = engine.Service<PlayerOptions>();
    VolumeRow(engine, board, live, "Music", "Music volume", 0, &PlayerOptions::musicVolume,
              &PlayerOptions::SetMusicVolume);
    VolumeRow(engine, board, live, "Sound", "Sound volume", 1, &PlayerOptions::soundVolume,
              &PlayerOptions::SetSoundVolume);
    // The state is read at the moment of the press, so the switch flips whatever is set then, even
    // if something else changed it.
    ChoiceRow(
        engine, board, live, "Fullscreen", "Full screen", 2, [&options] { return OnOff(options.fullscreen()); },
        [&options] { options.SetFullscreen(!options.fullscreen()); });
    ChoiceRow(
        engine, board, live, "ReduceMotion", "Reduce motion", 3, [&options] { return OnOff(options.reduceMotion()); },
        [&options] { options.SetReduceMotion(!options.reduceMotion()); });
    ChoiceRow(
        engine, board, live, "TouchControls", "Touch controls", 4,
        [&options] {
            std::string name(PlayerOptions::Name(options.touchControls()));
            // The cast to unsigned char matters: toupper is undefined for negative values other
            // than EOF, which a plain char can hold.
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return name;
        },
        [&options] {
            using Mode = PlayerOptions::TouchControls;
            Mode mode = options.touchControls();
            // Cycles Auto, Always, Never and back to Auto.
            options.SetTouchControls(mode == Mode::Auto     ? Mode::Always
                                     : mode == Mode::Always ? Mode::Never
                                                            : Mode::Auto);
        });
    Caption(engine, board, "Hint", At({0, 14}, {900, 40}, {0.5f, 0}),
            "Auto hides the on-screen buttons while you play with keys or a controller", 26, OnCard(kInk, 0.7f), false);
}

// What the controls page tells the player: which binding waits for its key, what was refused.
struct RebindNotice {
    std::string text = "Pick a key or button to change it";
    std::string waiting;  // the control whose button shows "Press a key"
};

// A binding button's action: the next key or controller button pressed goes to `take`, which
// binds it (or refuses it) and says so; meanwhile the button asks for the press.
std::function<void()> WaitForPress(Engine& engine, std::shared_ptr<RebindNotice> notice, std::string control,
                                   std::string prompt,
                                   std::function<std::string(platform::InputBindings::Captured)> take) {
    // The notice is shared by pointer, so it stays alive as long as a handler or a pending capture
    // still needs it. Pressing a second binding button overwrites `waiting`, so just the latest
    // one asks for a press.
    return [&engine, notice, control = std::move(control), prompt = std::move(prompt), take = std::move(take)] {
        notice->waiting = control;
        notice->text = prompt;
        engine.Service<platform::InputBindings>().CaptureNext(
            [notice, take](platform::InputBindings::Captured pressed) {
                // Cleared whether the press is then bound or refused: one capture takes one press,
                // and after a refusal the player has to pick the button again.
                notice->waiting.clear();
                notice->text = take(pressed);
            });
    };
}

// Fills the controls page with one row per action, each with a keyboard button and a controller
// button. Both go through WaitForPress and differ in the half of the captured press they accept.
void BuildControls(Engine& engine, game::OptionsMenuController& menu) {
    GameObject& root = menu.gameObject();
    TitleCaption(engine, root, "Controls", At({0, -24}, {600, 80}, {0.5f, 1}), 62);
    BackButton(engine, root, "Controls/Back", menu);
    auto notice = std::make_shared<RebindNotice>();
    auto& bindings = engine.Service<platform::InputBindings>();
    platform::Button& reset =
        PushButton(engine, root, "Controls/Reset", At({-24, -20}, {240, 92}, {1, 1}), "Defaults", kCoral, 32);
    reset.onClick = [&engine, &bindings, notice] {
        // Dropped first, or a capture still pending would take the next press and bind it over the
        // restored defaults.
        bindings.CancelCapture();
        ControlBindings::ResetToDefaults(engine);
        // Normally the capture's callback clears this; here it is done by hand so that no button
        // goes on asking for a press.
        notice->waiting.clear();
        notice->text = "The default keys and buttons are back";
    };
    GameObject& board = Panel(engine, root, "Board", Centred(kBoardOffset, kBoardSize));
    auto& live = root.AddComponent<LiveCaptions>();
    int index = 0;
    // The handlers below keep a reference to `action`, so the list has to outlive the page.
    for (const ControlBindings::Action& action : ControlBindings::Actions()) {
        GameObject& row = Row(engine, board, action.name, action.label, index++);
        // These names also tell the buttons apart: the refresh function compares them with
        // `notice->waiting`, so they must be unique. An action named "Jump" would give
        // "Controls/JumpKeys" and "Controls/JumpPad".
        const std::string keysControl = std::string("Controls/") + action.name + "Keys";
        const std::string padControl = std::string("Controls/") + action.name + "Pad";
        platform::Button& keys = PushButton(engine, row, keysControl, At({-280, 0}, {330, 88}, {1, 0.5f}),
                                            ControlBindings::KeysText(engine, action), kSky, 30);
        platform::Button& pad = PushButton(engine, row, padControl, At({-40, 0}, {220, 88}, {1, 0.5f}),
                                           ControlBindings::ButtonText(engine, action), kGrape, 30);
        keys.onClick = WaitForPress(engine, notice, keysControl, std::string("Press the new key for ") + action.label,
                                    [&engine, &action](platform::InputBindings::Captured pressed) -> std::string {
                                        if (!pressed.key)
                                            return "That was a controller button: pick the controller column";
                                        // An empty result means the key was bound; otherwise it is
                                        // the reason for refusal, shown to the player. On success
                                        // the text is read again after binding, so it shows the
                                        // new keys.
                                        std::string refused = ControlBindings::BindKey(engine, action, *pressed.key);
                                        return refused.empty() ? std::string(action.label) + ": " +
                                                                     ControlBindings::KeysText(engine, action)
                                                               : refused + ": pick another key";
                                    });
        pad.onClick = WaitForPress(
            engine, notice, padControl, std::string("Press the new controller button for ") + action.label,
            [&engine, &action](platform::InputBindings::Captured pressed) -> std::string {
                if (!pressed.button) return "That was a key: pick the keyboard column";
                std::string refused = ControlBindings::BindButton(engine, action, *pressed.button);
                return refused.empty() ? std::string(action.label) + ": " + ControlBindings::ButtonText(engine, action)
                                       : refused + ": pick another button";
            });
        platform::Handle<platform::Button> keysHandle(&keys), padHandle(&pad);
        // Both captions are rebuilt from the bindings, so a reset or a change made through another
        // row shows here too.
        live.refresh.push_back([&engine, &action, notice, keysHandle, padHandle, keysControl, padControl] {
            if (auto* b = keysHandle.Get())
                LiveCaptions::SetCaption(
                    *b, notice->waiting == keysControl ? "Press a key" : ControlBindings::KeysText(engine, action));
            if (auto* b = padHandle.Get())
                LiveCaptions::SetCaption(
                    *b, notice->waiting == padControl ? "Press a button" : ControlBindings::ButtonText(engine, action));
        });
    }
    platform::Label& message =
        Caption(engine, board, "Message", At({0, 14}, {940, 40}, {0.5f, 0}), notice->text, 28, kInk, false);
    platform::Handle<platform::Label> messageHandle(&message);
    live.refresh.push_back([notice, messageHandle] {
        if (auto* m = messageHandle.Get()) m->text = notice->text;
    });
}

}  // namespace

// Makes both pages before filling either, because the options page's "Controls" button needs the
// controls menu as its target.
OptionsMenus BuildOptionsMenus(Engine& engine, GameObject& parent, game::IMenuController& settings) {
    auto& options = MakeMenu<game::OptionsMenuController>(engine, parent, "Options");
    auto& controls = MakeMenu<game::OptionsMenuController>(engine, parent, "Controls");
    BuildOptions(engine, options, controls);
    BuildControls(engine, controls);
    PushButton(engine, settings.gameObject(), "Settings/Options", At({-24, -20}, {200, 92}, {1, 1}), "More", kOrange,
               32)
        .onClick = SwitchTo(settings, &options);
    // Each button that leads deeper has its target listed in the menu it leaves: settings to
    // options, options to controls. A new page needs both the button and the entry.
    settings.LegalMenus.emplace_back(&options);
    options.LegalMenus.emplace_back(&controls);
    return {&options, &controls};
}

}  // namespace kippo::content
