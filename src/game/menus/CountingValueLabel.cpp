/*
 * Steps a float towards an integer target and prints it.
 */
#include "game/menus/CountingValueLabel.hpp"

#include <cmath>
#include <string>

#include "platform/scene/Engine.hpp"

namespace kippo::game {

void CountingValueLabel::Update() {
    auto target = static_cast<float>(TargetValue());
    float gap = std::abs(target - val);
    // With k 2 and m 10, a gap of 100 closes at 60 units per second; m keeps the last stretch from
    // crawling.
    float step = (gap / k_ + m_) * static_cast<float>(engine().time().deltaTime);
    val = gap <= step ? target : val + (target > val ? step : -step);
    Show();
}

void CountingValueLabel::Show() {
    if (!label) label = gameObject().GetComponent<platform::Label>();
    if (platform::Label* text = label.Get()) text->text = std::to_string(static_cast<long long>(std::trunc(val)));
}

}  // namespace kippo::game
