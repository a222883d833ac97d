#include "content/PowerButtonCharge.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <utility>

#include "game/audio/SoundManager.hpp"
#include "game/menus/SetShown.hpp"
#include "game/state/DataCentre.hpp"
#include "game/state/PlayerOptions.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Image.hpp"

namespace kippo::content {

namespace {
// The shared cool-down of every ball's power.
bool Cooling() {
    return game::DataCentre::SpecailPowerPressed;
}
}  // namespace

void PowerButtonCharge::Press(const std::function<void()>& move) {
    bool wasCooling = Cooling();
    if (move) move();
    // Taken: the power is cooling now and was not before. Anything else the ball refused.
    if (!wasCooling && Cooling()) {
        takenAt_ = engine().time().time;
    } else {
        NotReady();
    }
    Show();
}

float PowerButtonCharge::charge() const {
    if (!Cooling()) return 1;
    // Cooling from a move this button did not start: it shows empty until the power is back.
    if (takenAt_ < 0 || coolDown <= 0) return 0;
    return static_cast<float>(std::clamp((engine().time().time - takenAt_) / coolDown, 0.0, 1.0));
}

bool PowerButtonCharge::shaking() const {
    return shakenAt_ >= 0 && engine().time().time - shakenAt_ < kShakeTime;
}

void PowerButtonCharge::NotReady() {
    shakenAt_ = engine().time().time;
    if (game::SoundManager* sounds = game::SoundManager::Instance()) sounds->PlaySound(kNotReadySound, 0);
}

void PowerButtonCharge::Show() {
    bool cooling = Cooling();
    double now = engine().time().time;
    if (cooling_ && !cooling) readyAt_ = now;
    cooling_ = cooling;
    float left = 1 - charge();
    for (auto [picture, fill] : {std::pair{shade.Get(), left}, std::pair{ring.Get(), 1 - left}}) {
        if (!picture) continue;
        picture->SetFillAmount(fill);
        game::SetShown(&picture->gameObject(), cooling);
    }
    platform::GameObject* moved = face.Get();
    if (!moved) return;
    platform::Transform& t = moved->transform();
    if (!faceXKnown_) {
        faceX_ = t.localPosition().x;
        faceXKnown_ = true;
    }
    // Movement is left out for a player who asked for less of it; the shade and sound stay.
    const auto* options = engine().FindService<game::PlayerOptions>();
    bool still = options && options->reduceMotion();
    float dx = 0;
    if (shaking() && !still) {
        // Three quick swings that die away: a head shaken "not yet".
        double s = (now - shakenAt_) / kShakeTime;
        dx = static_cast<float>(10 * (1 - s) * std::sin(s * 3 * glm::two_pi<double>()));
    }
    if (t.localPosition().x != faceX_ + dx) t.SetLocalPosition({faceX_ + dx, t.localPosition().y, t.localPosition().z});
    float scale = 1;
    if (readyAt_ >= 0 && now - readyAt_ < kPopTime && !still)
        scale = 1 + 0.15f * static_cast<float>(std::sin((now - readyAt_) / kPopTime * glm::pi<double>()));
    if (t.localScale().x != scale) t.SetLocalScale({scale, scale, 1});
}

}  // namespace kippo::content
