/*
 * Draws one panel of the ball row by moving it towards state that is set elsewhere. The row calls
 * SwapPosition and SnapToSlot to change the slot or the place; FixedUpdate then moves, scales and
 * colours the panel and shows or hides its lock mark. The list of needed balls is shared through
 * DataCentre, so one panel clearing it ends the hint for the whole row.
 */
#include "game/balls/ZoHudBallPanel.hpp"

#include <algorithm>
#include <cmath>

#include "game/balls/DummyIntValue.hpp"
#include "game/core/GameManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::game {
namespace {

constexpr float kSelectedScale = 0.5f;
constexpr float kIdleScale = 0.4f;
constexpr float kScaleStep = 3;   // per physics step: the size changes at once
constexpr float kGlideStep = 10;  // canvas units per physics step
const glm::vec4 kHintRed{1, 0, 0, 1};
const glm::vec4 kWhite{1, 1, 1, 1};

glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float most) {
    glm::vec3 way = to - from;
    float length = glm::length(way);
    // Landing exactly on the target lets FixedUpdate's inequality tests turn false at rest: 25
    // units at 10 a step go 10, 10, 5.
    if (length <= most || length == 0) return to;
    return from + way / length * most;
}

// 0 → 1 → 0 once every two seconds of game time.
float PingPong(double t) {
    // Reduced as a double first, so a long-running clock keeps its precision; 0.5 s and 1.5 s both
    // give 0.5.
    double phase = std::fmod(t, 2.0);
    return static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
}

void ClearHint() {
    DataCentre::RequiredBalls = {-1};
}

}  // namespace

void ZoHudBallPanel::OnEnable() {
    SubscribeEvent(EnumUtil::INPUT_EVENT, "SwitchBall", this, &ZoHudBallPanel::OnSwitchBall);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelComplete", this, &ZoHudBallPanel::OnLevelEnded);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelFailed", this, &ZoHudBallPanel::OnLevelEnded);
    button = gameObject().GetComponent<platform::Button>();
    currentPosition = transform().localPosition();
}

void ZoHudBallPanel::OnDisable() {
    UnSubscribeEvent(EnumUtil::INPUT_EVENT, "SwitchBall", this, &ZoHudBallPanel::OnSwitchBall);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelComplete", this, &ZoHudBallPanel::OnLevelEnded);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelFailed", this, &ZoHudBallPanel::OnLevelEnded);
    Selected = false;
}

int ZoHudBallPanel::BallId() const {
    if (!ballId.Get()) ballId = gameObject().GetComponent<DummyIntValue>();
    const DummyIntValue* id = ballId.Get();
    return id ? id->value : -1;
}

bool ZoHudBallPanel::IsInRequiredList() const {
    const std::vector<int>& needed = DataCentre::RequiredBalls;
    return std::find(needed.begin(), needed.end(), BallId()) != needed.end();
}

// With this panel's slot at x 0 and the other at rest at x 120, the slots trade; no transform
// moves here, and FixedUpdate glides each panel over in 12 steps.
void ZoHudBallPanel::SwapPosition(ZoHudBallPanel& other) {
    glm::vec3 mine = currentPosition;
    currentPosition = other.transform().localPosition();
    other.currentPosition = mine;
    Selected = true;
    other.Selected = false;
}

void ZoHudBallPanel::SnapToSlot() {
    transform().SetLocalPosition(currentPosition);
}

// SelectNewBall swaps the panels before raising the event, so Selected already stands for the new
// ball here.
void ZoHudBallPanel::OnSwitchBall() {
    // The player has just taken a needed ball: the hint has done its work, for every panel.
    if (Selected && IsInRequiredList()) ClearHint();
}

void ZoHudBallPanel::OnLevelEnded() {
    ClearHint();
}

void ZoHudBallPanel::FixedUpdate() {
    platform::Transform& t = transform();
    float size = Selected ? kSelectedScale : kIdleScale;
    // A panel at rest is left alone: moving it would re-mark its whole drawing as moved each step.
    if (glm::vec3 scale = MoveTowards(t.localScale(), glm::vec3(size), kScaleStep); scale != t.localScale())
        t.SetLocalScale(scale);
    if (glm::vec3 place = MoveTowards(t.localPosition(), currentPosition, kGlideStep); place != t.localPosition())
        t.SetLocalPosition(place);
    if (platform::Button* b = button.Get()) {
        bool blink = IsInRequiredList() && !Selected;
        // White is written on every step without a blink, so a hint cleared halfway leaves no red
        // behind.
        b->SetDefaultColor(blink ? glm::mix(kWhite, kHintRed, PingPong(engine().time().time)) : kWhite);
    }
    int id = BallId();
    // An id of -1 or beyond the table counts as not owned, so the mark shows.
    bool owned = id >= 0 && id < static_cast<int>(DataCentre::unlockBall.size()) && DataCentre::unlockBall[id];
    if (platform::GameObject* mark = lockedMark.Get(); mark && mark->activeSelf() == owned) mark->SetActive(!owned);
}

}  // namespace kippo::game
