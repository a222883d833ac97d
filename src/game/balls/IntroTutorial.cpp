/*
 * Plays the lesson as one routine, started by the level's start event, in which the steps set
 * prompts, guide, barrier and pause and then wait for time or for the player. The input and power
 * handlers only note the latest action, and the routine polls that note and the current ball. A
 * static count of subscribed lessons, read with the saved flag, tells callers whether the
 * tutorial's rules apply.
 */
#include "game/balls/IntroTutorial.hpp"

#include "game/core/GameManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/scene/Trace.hpp"

namespace kippo::game {
namespace {

constexpr int kKippo = 0;
constexpr int kDodido = 1;

bool NoBallNeeded() {
    // Only a list holding just -1 keeps the lesson waiting at its first step; an empty list, or
    // one that names a ball, lets it go on.
    return DataCentre::RequiredBalls.size() == 1 && DataCentre::RequiredBalls[0] == -1;
}

}  // namespace

int IntroTutorial::armed_ = 0;

bool IntroTutorial::InEffect() {
    return DataCentre::IntroTutorial && armed_ > 0;
}

void IntroTutorial::OnEnable() {
    if (!DataCentre::IntroTutorial) {
        gameObject().SetActive(false);
        return;
    }
    Subscribe(true);
}

void IntroTutorial::OnDisable() {
    // A lesson that OnEnable turned off never subscribed, and without this test armed_ would drop
    // to -1 for it.
    if (subscribed_) Subscribe(false);
    // The top menu belongs to the HUD, which outlives the level: a lesson left half-way must
    // not leave it hidden for the levels after.
    ShowTopMenu(true);
}

void IntroTutorial::Subscribe(bool on) {
    auto each = [](auto change) {
        change(EnumUtil::LEVEL_EVENT, "LevelStart", &IntroTutorial::StartTutorial);
        change(EnumUtil::INPUT_EVENT, "RightPressed", &IntroTutorial::OnRightPressed);
        change(EnumUtil::INPUT_EVENT, "LeftPressed", &IntroTutorial::OnLeftPressed);
        change(EnumUtil::INPUT_EVENT, "Jump", &IntroTutorial::OnJump);
        change(EnumUtil::PLAYER_EVENT, "SpecialPower", &IntroTutorial::OnPower);
    };
    if (on) {
        each(
            [this](EnumUtil::EventTye c, const char* n, void (IntroTutorial::*h)()) { SubscribeEvent(c, n, this, h); });
        ++armed_;
    } else {
        each([this](EnumUtil::EventTye c, const char* n, void (IntroTutorial::*h)()) {
            UnSubscribeEvent(c, n, this, h);
        });
        --armed_;
    }
    subscribed_ = on;
}

void IntroTutorial::StartTutorial() {
    StartRoutine(PlayIt());
}

void IntroTutorial::NextText(int value) {
    for (const auto& text : Texts) {
        if (platform::GameObject* t = text.Get()) t->SetActive(false);
    }
    // An index outside the list, or an empty handle, leaves it so: no prompt on screen and -1 in
    // the trace.
    shown_ = -1;
    if (value >= 0 && value < static_cast<int>(Texts.size())) {
        if (platform::GameObject* t = Texts[value].Get()) {
            t->SetActive(true);
            shown_ = value;
        }
    }
}

void IntroTutorial::DisableTutorial() {
    gameObject().SetActive(false);
}

void IntroTutorial::Trigger(const char* name) {
    if (platform::Animator* guide = _animationController.Get()) guide->SetTrigger(name);
}

void IntroTutorial::SetBarrier(bool on) {
    if (platform::BoxCollider2D* barrier = BlockCollider.Get()) barrier->SetEnabled(on);
}

void IntroTutorial::ShowTopMenu(bool shown) {
    platform::GameObject* menu = TopMenu.Get();
    if (menu && menu->activeSelf() != shown) menu->SetActive(shown);
}

void IntroTutorial::Freeze(bool frozen) {
    TriggerEvent(EnumUtil::LEVEL_EVENT, frozen ? "LevelPaused" : "LevelResume");
}

void IntroTutorial::TraceStep(int step) {
    step_ = step;
    platform::Trace::Write("tutorial", {{"step", step}, {"text", shown_}});
}

// Each step's actions, then its wait; every wait counts game time, which runs on while the
// level is frozen.
platform::Routine IntroTutorial::PlayIt() {
    // The timed waits below add up to 0.25 + 1 + 1 + 2 + 3 + 3 = 10.25 seconds; the four waits on
    // conditions come on top.
    ShowTopMenu(false);
    SetBarrier(false);
    TraceStep(0);
    co_await platform::WaitUntil([] { return !NoBallNeeded(); });

    NextText(3);
    TraceStep(1);
    co_await platform::WaitForSeconds{0.25};

    ShowTopMenu(true);
    Trigger("Stony");
    // The ball's body stops being simulated until the matching resume, which gives it its saved
    // velocity back.
    Freeze(true);
    TraceStep(2);
    co_await platform::WaitUntil([] { return DataCentre::currentBallID == kDodido; });

    Freeze(false);
    Trigger("Normal");
    NextText(10);
    SetBarrier(true);
    TraceStep(3);
    co_await platform::WaitForSeconds{1};

    Freeze(true);
    NextText(4);
    Trigger("Power");
    TraceStep(4);
    co_await platform::WaitForSeconds{1};

    // Lifted before the resume, so the ball is not held when it moves again.
    SetBarrier(false);
    Freeze(false);
    TraceStep(5);
    // A press after the power and before this test counts as the latest action: the player
    // has to use the power again.
    co_await platform::WaitUntil([this] { return IntroTuts == EnumUtil::POWER; });

    NextText(10);
    Trigger("Normal");
    TraceStep(6);
    co_await platform::WaitForSeconds{2};

    NextText(5);
    Trigger("Stony");
    Freeze(true);
    TraceStep(7);
    co_await platform::WaitUntil([] { return DataCentre::currentBallID == kKippo; });

    Freeze(false);
    Trigger("Normal");
    SetBarrier(true);
    Freeze(true);
    NextText(6);
    TraceStep(8);
    co_await platform::WaitForSeconds{3};

    NextText(7);
    TraceStep(9);
    co_await platform::WaitForSeconds{3};

    SetBarrier(false);
    NextText(10);
    Freeze(false);
    // Cleared before the save, so the stored state says the lesson is done. InEffect turns false
    // here at once, although the subscriptions last until the object is switched off 0.25 seconds
    // later.
    DataCentre::IntroTutorial = false;
    DataCentre::Save();
    TraceStep(10);
    Invoke("DisableTutorial", 0.25, [this] { DisableTutorial(); });
}

}  // namespace kippo::game
