/*
 * Steers a menu without a pointer. Active picks the one group that navigates from the laid-out
 * nodes, Move chooses the next button by the screen positions in the same layout, and Press holds
 * the focused button as the kFocus holder until Enter comes up. The focused and the pressed button
 * are kept apart, so moving the focus does not redirect the release.
 */
#include "platform/ui/FocusGroup.hpp"

#include <algorithm>
#include <limits>

#include "platform/scene/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Dimmer.hpp"
#include "platform/ui/UiLayout.hpp"

namespace kippo::platform {
namespace {

// Shared by all groups and growing with each enabling, so of two groups the one with the larger
// serial was enabled later.
std::uint64_t nextSerial = 1;

void Collect(GameObject& object, std::vector<Button*>& out) {
    if (!object.activeInHierarchy()) return;
    for (Button* b : object.GetComponents<Button>()) {
        if (b->isActiveAndEnabled() && b->interactable()) out.push_back(b);
    }
    // Depth first, with an object's own buttons before its children's; this gives the order that
    // Move wraps through and whose front is focused first.
    for (Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}

std::optional<glm::vec2> ScreenCentre(const UiLayout& layout, const Button& button) {
    const UiNode* node = layout.Find(button.gameObject());
    if (!node) return std::nullopt;
    return glm::vec2(node->frame.toScreen * glm::vec3(node->frame.rectCentre(), 1));
}

}  // namespace

void FocusGroup::OnEnable() {
    enabledSerial_ = nextSerial++;
}

void FocusGroup::OnDisable() {
    CancelPress();
    focused_.Reset();
}

void FocusGroup::CancelPress() {
    // No click, because the group let go rather than the player.
    if (Button* b = pressed_.Get()) b->Release(Controls::kFocus, false);
    pressed_.Reset();
}

std::vector<Button*> FocusGroup::Buttons() const {
    std::vector<Button*> buttons;
    Collect(gameObject(), buttons);
    return buttons;
}

Button* FocusGroup::focused() const {
    Button* b = focused_.Get();
    // The handle is kept even when this returns null, so the focus comes back if the button is
    // shown or made interactable again.
    return b && b->isActiveAndEnabled() && b->interactable() ? b : nullptr;
}

void FocusGroup::Focus(Button* button) {
    focused_ = button;
}

void FocusGroup::Move(glm::ivec2 direction, const UiLayout& layout) {
    std::vector<Button*> buttons = Buttons();
    if (buttons.empty()) return;
    Button* current = focused();
    if (!current) {
        focused_ = buttons.front();
        return;
    }
    glm::vec2 dir = glm::normalize(glm::vec2(direction));
    std::optional<glm::vec2> from = ScreenCentre(layout, *current);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
        if (b == current || !from) continue;
        std::optional<glm::vec2> to = ScreenCentre(layout, *b);
        if (!to) continue;
        glm::vec2 d = *to - *from;
        // The distance in the wanted direction; the cross product below gives the distance to the
        // side. Going right, a button at (100, 0) scores 100 and one at (60, 40) scores 60 + 2 *
        // 40 = 140, so the first wins.
        float along = glm::dot(d, dir);
        // Drops buttons behind, level with, or within a pixel of the current one.
        if (along <= 1) continue;
        // Straight ahead beats nearer but off to the side.
        float score = along + 2 * std::abs(d.x * dir.y - d.y * dir.x);
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    // Also reached when the current button has no node in the layout, as no candidate was scored
    // then.
    if (!best) {
        auto it = std::find(buttons.begin(), buttons.end(), current);
        auto index = static_cast<long>(it - buttons.begin());
        auto count = static_cast<long>(buttons.size());
        long step = (direction.x > 0 || direction.y > 0) ? 1 : -1;
        // Adding count before the second remainder keeps the index from going negative: from 0 of
        // 3 buttons, a step of -1 gives (-1 + 3) % 3 = 2, the last one.
        best = buttons[static_cast<size_t>(((index + step) % count + count) % count)];
    }
    focused_ = best;
}

void FocusGroup::Press(bool down) {
    if (!down) {
        if (Button* b = pressed_.Get()) b->Release(Controls::kFocus, true);
        pressed_.Reset();
        return;
    }
    Button* current = focused();
    if (!current) {
        std::vector<Button*> buttons = Buttons();
        if (!buttons.empty()) focused_ = buttons.front();
        return;
    }
    // Remembered only if the button took the press, so a refused one gets no release later.
    if (current->Press(Controls::kFocus)) pressed_ = current;
}

FocusGroup* FocusGroup::Active(const UiLayout& layout) {
    const std::vector<UiNode>& nodes = layout.nodes();
    size_t first = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (Dimmer* d : nodes[i].object->GetComponents<Dimmer>()) {
            // Nodes stand in drawing order, so the search below starts just after the topmost
            // enabled dimmer; a group on the dimmer's own object is passed over too.
            if (d->isActiveAndEnabled()) first = i + 1;
        }
    }
    FocusGroup* best = nullptr;
    for (size_t i = first; i < nodes.size(); ++i) {
        for (FocusGroup* g : nodes[i].object->GetComponents<FocusGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!best || g->priority > best->priority ||
                (g->priority == best->priority && g->enabledSerial_ > best->enabledSerial_)) {
                best = g;
            }
        }
    }
    return best;
}

}  // namespace kippo::platform
