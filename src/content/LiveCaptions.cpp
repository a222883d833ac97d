/*
 * Rewrites the text of an already built button in place, finding the labels by object name among
 * the direct children of its face.
 */
#include "content/LiveCaptions.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

namespace kippo::content {

void LiveCaptions::SetCaption(platform::Button& button, const std::string& text) {
    // The caption sits on the button's face, the picture the button tints.
    platform::Transform& face = button.target ? button.target->transform() : button.transform();
    // Nothing happens when no child matches, as on a PushButton made with an empty caption.
    for (platform::Transform* child : face.children()) {
        const std::string& name = child->gameObject().name();
        if (name != "Caption" && name != "CaptionShadow") continue;
        if (auto* label = child->gameObject().GetComponent<platform::Label>()) label->text = text;
    }
}

}  // namespace kippo::content
