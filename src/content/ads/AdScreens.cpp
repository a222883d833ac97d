/*
 * Lays out the consent question and the no-connection panel as object trees, wires their buttons
 * to the manager or checker passed in, and returns each tree switched off. The buttons hold a
 * Handle and test it on every press, so a press with no owner behind it does nothing. No button
 * hides its own screen here; that is left to the object it calls. The panel is also handed to its
 * checker, while the consent screen is only returned, so the caller has to keep it.
 */
#include "content/ads/AdScreens.hpp"

#include "content/BallLook.hpp"
#include "content/MenuBackdrops.hpp"
#include "content/MenuLook.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/InternetChecker.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"

namespace kippo::content {
namespace {

using platform::GameObject;

// An anchor as a fraction of the parent, with y upwards: {0.5, 1} below is the top edge and {0.5,
// 0} the bottom.
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// `size` is the box the text wraps in, so a longer text needs a taller box.
platform::Label& Message(platform::Engine& engine, GameObject& card, const char* text, glm::vec2 size,
                         glm::vec2 offset) {
    auto& label = look::Text(engine, card, "Message", text, 32, look::kInk, kCentre, size, offset);
    label.wrap = true;
    label.bold = false;
    return label;
}

}  // namespace

GameObject& BuildConsentScreen(platform::Engine& engine, game::AdsManager& ads) {
    GameObject& screen = look::Screen(engine, nullptr, "ConsentScreen", kConsentCanvasOrder);
    SkyBackdrop(engine, screen);
    GameObject& card = look::Card(engine, screen, "Card", {860, 580}, "BEFORE YOU ROLL", look::kGrape, {0, -30});
    BallPicture(engine, card, "Kippo", 0, look::Centred({0, -110}, {84, 84}, {0.5f, 1}));
    Message(engine, card,
            "Kippo Roll shows a short ad now and then. May the ads be picked for you (personalised ads)? "
            "The game plays the same either way, and you can change this any time in Settings.",
            {740, 170}, {0, 60});
    platform::Handle<game::AdsManager> glue(&ads);
    // The two answers share the bottom anchor. Their offsets of -185 and 185 lie 370 apart, and
    // with a width of 330 each that leaves a gap of 40 between them.
    look::CaptionButton(engine, card, "Consent/Decline", "NO, THANKS", look::kSlate, {0.5f, 0}, {330, 100}, {-185, 180},
                        [glue] {
                            if (glue) glue->AnswerConsent(false);
                        });
    look::CaptionButton(engine, card, "Consent/Agree", "YES, PLEASE", look::kMint, {0.5f, 0}, {330, 100}, {185, 180},
                        [glue] {
                            if (glue) glue->AnswerConsent(true);
                        });
    platform::Button& privacy =
        look::PushButton(engine, card, "Consent/Privacy", look::Centred({0, 64}, {330, 96}, {0.5f, 0}),
                         "PRIVACY POLICY", look::kSky, 28);
    privacy.onClick = [glue] {
        if (glue) glue->OpenPrivacy();
    };
    screen.SetActive(false);
    return screen;
}

GameObject& BuildNoInternetPanel(platform::Engine& engine, game::InternetChecker& checker) {
    GameObject& screen = look::Screen(engine, &checker.gameObject(), "NoInternet", kNoInternetCanvasOrder);
    look::Veil(engine, screen, 0.8f);
    GameObject& card = look::Card(engine, screen, "Card", {760, 460}, "NO CONNECTION", look::kCoral, {0, -10});
    // A little unplugged cable: two ends that do not meet.
    look::Picture(engine, card, "PlugLeft", platform::Shape::Box(10), look::kSlate, {0.5f, 1}, {120, 36}, {-90, -130});
    // The ends are 120 wide and 180 apart, which leaves 60 open, enough for the 44 wide spark in
    // the middle.
    look::Picture(engine, card, "PlugRight", platform::Shape::Box(10), look::kSlate, {0.5f, 1}, {120, 36}, {90, -130});
    look::Picture(engine, card, "Spark", platform::Shape::Star(), look::kSun, {0.5f, 1}, {44, 44}, {0, -130});
    Message(engine, card, "Kippo Roll cannot reach the internet. Check your connection, then restart the game.",
            {640, 120}, {0, -10});
    platform::Handle<game::InternetChecker> owner(&checker);
    look::CaptionButton(engine, card, "NoInternet/Restart", "RESTART", look::kMint, {0.5f, 0}, {320, 100}, {0, 90},
                        [owner] {
                            if (owner) owner->RestartApplication();
                        });
    screen.SetActive(false);
    // The checker gets the panel already hidden, so nothing flashes up before it decides to show
    // it.
    checker.panel = &screen;
    return screen;
}

}  // namespace kippo::content
