#include "game/menus/LevelCompleteCoinsMeta.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/state/DataCentre.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::game {
namespace {

// The step closes 1/k of the gap a second, and at least m units a second.
constexpr float kGapShare = 1.35f;
constexpr float kLeastSpeed = 100;

}  // namespace

void LevelCompleteCoinsMeta::OnEnable() {
    label = gameObject().GetComponent<platform::Label>();
    val = 0;
    Show();
}

void LevelCompleteCoinsMeta::Update() {
    float target = static_cast<float>(DataCentre::LevelCompleteCoins);
    float gap = target - val;
    float step = (std::abs(gap) / kGapShare + kLeastSpeed) * static_cast<float>(engine().time().deltaTime);
    val = std::abs(gap) <= step ? target : val + std::copysign(step, gap);
    Show();
}

void LevelCompleteCoinsMeta::Show() {
    if (platform::Label* text = label.Get()) text->text = std::to_string(static_cast<long long>(std::trunc(val)));
}

}  // namespace kippo::game
