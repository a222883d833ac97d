/*
 * Decides which keys and pad buttons work each action, from the player's stored choice or else the
 * defaults in Actions(). Keys and Button read the choice from PlayerOptions as text and fall back
 * when it is empty or unusable. BindKey, BindButton and ResetToDefaults change the stored text and
 * then call Apply, which carries the result over to InputBindings. The options are thus the one
 * source, and the input bindings are rebuilt from them.
 */
#include "content/ControlBindings.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "content/BallTemplates.hpp"
#include "game/state/PlayerOptions.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::content {
namespace {

using game::PlayerOptions;

// Gives "Keys.Left" for Left, while PadKey gives "Pad.Left", so keys and button are stored apart.
// Renaming an action would lose sight of the player's stored choice.
std::string KeysKey(const ControlBindings::Action& action) {
    return std::string("Keys.") + action.name;
}
std::string PadKey(const ControlBindings::Action& action) {
    return std::string("Pad.") + action.name;
}

// Keys that no action may take. 1 to 5 belong to the ball row (BindBallRowKeys), and SDLK_UNKNOWN
// is here so that a key without a code is refused as well.
bool Reserved(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
        case SDLK_F11:
        case SDLK_F12:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_1:
        case SDLK_2:
        case SDLK_3:
        case SDLK_4:
        case SDLK_5:
        case SDLK_UNKNOWN:
            return true;
        default:
            return false;
    }
}

// The shoulder buttons step through the balls. INVALID is what SDL returns for a name it does not
// know, so Button() catches bad text with this same test.
bool Reserved(SDL_GameControllerButton button) {
    return button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER ||
           button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER || button == SDL_CONTROLLER_BUTTON_INVALID;
}

std::string KeyName(SDL_Keycode key) {
    const char* name = SDL_GetKeyName(key);
    // SDL gives an empty name for a key it cannot name; the number then stands in.
    return name && *name ? name : "key " + std::to_string(key);
}

std::string ButtonName(SDL_GameControllerButton button) {
    const char* name = SDL_GameControllerGetStringForButton(button);
    return name ? name : "button " + std::to_string(static_cast<int>(button));
}

// The stored text, or nullopt (with a log line) when a name in it is no key: the default holds.
std::optional<std::vector<SDL_Keycode>> ParseKeys(const std::string& option, const std::string& text) {
    std::vector<SDL_Keycode> keys;
    // For "A\nLeft" the first pass takes "A" and moves start to 2; the second finds no further
    // newline, takes "Left" up to the size, 6, and sets start to 7, which ends the loop. An empty
    // name, as after a trailing newline, counts as no key.
    for (size_t start = 0; start <= text.size();) {
        // One name a line: key names may hold commas (",", "Keypad ,").
        size_t comma = std::min(text.find('\n', start), text.size());
        std::string name = text.substr(start, comma - start);
        SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        if (key == SDLK_UNKNOWN || Reserved(key)) {
            platform::Log::Warning("settings: " + option + " names \"" + name +
                                   "\", which is no key to bind; the default keys hold");
            // One bad name drops the whole list, so the player never gets half of a stored set.
            return std::nullopt;
        }
        keys.push_back(key);
        start = comma + 1;
    }
    return keys;
}

}  // namespace

const std::vector<ControlBindings::Action>& ControlBindings::Actions() {
    // Built once, so each action keeps its address. BindKey and BindButton tell an action from the
    // others by address: pass them an element of this list, as a copy would clash with its own
    // keys.
    static const std::vector<Action> actions{
        {"Left", "ROLL LEFT", "Hud/Left", {SDLK_LEFT, SDLK_a}, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {"Right", "ROLL RIGHT", "Hud/Right", {SDLK_RIGHT, SDLK_d}, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {"Jump", "JUMP", "Hud/Jump", {SDLK_SPACE, SDLK_w, SDLK_UP}, SDL_CONTROLLER_BUTTON_A},
        {"Power", "POWER", kPowerUpControl, {SDLK_e}, SDL_CONTROLLER_BUTTON_X},
        {"Pause", "PAUSE", "Hud/Pause", {SDLK_p}, SDL_CONTROLLER_BUTTON_START},
    };
    return actions;
}

std::vector<SDL_Keycode> ControlBindings::Keys(platform::Engine& engine, const Action& action) {
    std::string text = engine.Service<PlayerOptions>().Binding(KeysKey(action));
    if (text.empty()) return action.keys;
    return ParseKeys(KeysKey(action), text).value_or(action.keys);
}

SDL_GameControllerButton ControlBindings::Button(platform::Engine& engine, const Action& action) {
    std::string text = engine.Service<PlayerOptions>().Binding(PadKey(action));
    if (text.empty()) return action.button;
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(text.c_str());
    if (Reserved(button)) {
        platform::Log::Warning("settings: " + PadKey(action) + " names \"" + text +
                               "\", which is no button to bind; the default button holds");
        return action.button;
    }
    return button;
}

std::string ControlBindings::KeysText(platform::Engine& engine, const Action& action) {
    std::string text;
    // For display only: the defaults of Left read "Left, A". ParseKeys splits at newlines, not at
    // these commas.
    for (SDL_Keycode key : Keys(engine, action)) text += (text.empty() ? "" : ", ") + KeyName(key);
    return text;
}

std::string ControlBindings::ButtonText(platform::Engine& engine, const Action& action) {
    SDL_GameControllerButton button = Button(engine, action);
    // SDL's own names for these, such as "dpleft", are not fit to show to a player.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "D-pad left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "D-pad right";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "D-pad up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "D-pad down";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "Left stick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "Right stick";
        default:
            break;
    }
    std::string name = ButtonName(button);  // "a", "start", "back", "guide"
    // The cast matters because toupper is undefined for a negative char. "start" becomes "Start".
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// Returns an empty string on success, otherwise the reason to show the player; a refusal leaves
// the stored choice and the live bindings as they were.
std::string ControlBindings::BindKey(platform::Engine& engine, const Action& action, SDL_Keycode key) {
    if (Reserved(key)) return KeyName(key) + " is kept for the game itself";
    for (const Action& other : Actions()) {
        if (&other == &action) continue;
        // Compares with the keys the other action has now, not its defaults: once Left is moved to
        // Q, A is free for another action.
        std::vector<SDL_Keycode> keys = Keys(engine, other);
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return KeyName(key) + " already does " + other.name;
    }
    // The stored text is this one name, so it stands in for the whole default list: after binding
    // J, Jump no longer answers to Space, W or Up.
    engine.Service<PlayerOptions>().SetBinding(KeysKey(action), KeyName(key));
    Apply(engine);
    return {};
}

std::string ControlBindings::BindButton(platform::Engine& engine, const Action& action,
                                        SDL_GameControllerButton button) {
    if (Reserved(button)) return ButtonName(button) + " is kept for the game itself";
    for (const Action& other : Actions()) {
        // Two actions on one button would both fire at a press, so the button must be free, judged
        // by the current choice as for keys.
        if (&other != &action && Button(engine, other) == button)
            return ButtonName(button) + " already does " + other.name;
    }
    engine.Service<PlayerOptions>().SetBinding(PadKey(action), ButtonName(button));
    Apply(engine);
    return {};
}

void ControlBindings::ResetToDefaults(platform::Engine& engine) {
    auto& options = engine.Service<PlayerOptions>();
    for (const Action& action : Actions()) {
        // With no stored text, Keys and Button return the defaults again. Both entries go for
        // every action before the single Apply below.
        options.ClearBinding(KeysKey(action));
        options.ClearBinding(PadKey(action));
    }
    Apply(engine);
}

void ControlBindings::Apply(platform::Engine& engine) {
    auto& bindings = engine.Service<platform::InputBindings>();
    for (const Action& action : Actions()) {
        // The old bindings go first; otherwise a key the player has replaced would still work the
        // control. Just the controls in Actions() are cleared here.
        bindings.UnbindControl(action.control);
        // Several keys may work one control, while each action has a single pad button.
        for (SDL_Keycode key : Keys(engine, action)) bindings.BindKey(key, action.control);
        bindings.BindPadButton(Button(engine, action), action.control);
    }
    // The stick always steers; a bound d-pad or button comes on top.
    bindings.BindStick(platform::InputBindings::Stick::Left, "Hud/Left");
    bindings.BindStick(platform::InputBindings::Stick::Right, "Hud/Right");
    // Steering held through a loading screen takes effect as the level shows.
    bindings.PressOnceShown("Hud/Left");
    bindings.PressOnceShown("Hud/Right");
}

}  // namespace kippo::content
