#include "content/HudButtonFit.hpp"

#include "platform/input/PointerInput.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Button.hpp"

namespace kippo::content {
namespace {

platform::GameObject* Child(platform::GameObject& parent, std::string_view name) {
    for (platform::Transform* child : parent.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
    }
    return nullptr;
}

void Show(platform::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void HudButtonFit::Add(platform::GameObject& holder, glm::vec2 thumbs, glm::vec2 desktop, float desktopScale) {
    // The holder stands a little below its face's place, reaching down over the lip.
    glm::vec2 shift = glm::vec2(holder.transform().localPosition()) - thumbs;
    buttons.push_back({&holder, thumbs + shift, desktop + shift, desktopScale});
}

bool HudButtonFit::PlayedByThumbs(platform::Engine& engine) {
    glm::vec2 screen(engine.Service<platform::Screen>().size());
    return screen.x >= kPhoneAspect * screen.y || engine.Service<platform::PointerInput>().fingersUsed();
}

void HudButtonFit::Apply() {
    bool thumbs = PlayedByThumbs(engine());
    if (applied_ == thumbs) return;
    applied_ = thumbs;
    for (const Fit& fit : buttons) Look(fit, thumbs);
}

void HudButtonFit::Look(const Fit& fit, bool thumbs) {
    platform::GameObject* holder = fit.button.Get();
    if (!holder) return;
    platform::Transform& t = holder->transform();
    t.SetLocalPosition({thumbs ? fit.thumbOffset : fit.desktopOffset, t.localPosition().z});
    float scale = thumbs ? 1.0f : fit.desktopScale;
    t.SetLocalScale({scale, scale, 1});
    // See-through, the face alone: its lip and sheen would show through it.
    Show(Child(*holder, "Lip"), thumbs);
    if (platform::GameObject* face = Child(*holder, "Face")) Show(Child(*face, "Shine"), thumbs);
    if (auto* button = holder->GetComponent<platform::Button>()) {
        glm::vec4 color = button->defaultColor();
        color.a = thumbs ? 1.0f : kDesktopAlpha;
        button->SetDefaultColor(color);
    }
}

}  // namespace kippo::content
