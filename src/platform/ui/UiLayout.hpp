#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/render/Drawable.hpp"

namespace kippo::platform {

class Button;
class Engine;
class GameObject;
class ScrollView;

// One laid-out object of a canvas.
struct UiNode {
    GameObject* object = nullptr;
    Drawable::Frame frame;
    std::optional<glm::vec4> clip;  // screen box (x0, y0, x1, y1) of the scroll views around it
    int parent = -1;                // index of the parent node; -1 for a canvas
    int end = 0;                    // one past the index of its last descendant
};

// The screen canvases laid out for one screen size: every active object under a canvas with its
// screen placement, in drawing order (back to front). Drawing, pointer hits and focus moves all
// read the same layout, so what is hit is what is seen.
class UiLayout {
public:
    static UiLayout Build(Engine& engine, glm::vec2 screenSize);

    const std::vector<UiNode>& nodes() const { return nodes_; }
    const UiNode* Find(const GameObject& object) const;

    struct Hit {
        Button* button = nullptr;      // the topmost active, interactable button under the point
        ScrollView* scroll = nullptr;  // the scroll view around what was hit, if any
        bool blocked = false;          // a widget took the point without being a button
    };
    Hit HitTest(glm::vec2 screen) const;

    // The box (x0, y0, x1, y1) that a scroll view's content covers, in the scroll view's units.
    std::optional<glm::vec4> ContentBounds(const ScrollView& scroll) const;

private:
    void Visit(GameObject& object, const Drawable::Frame& parentFrame, std::optional<glm::vec4> clip, int parent,
               bool isCanvas);
    ScrollView* ScrollAround(int index) const;

    std::vector<UiNode> nodes_;
};

}  // namespace kippo::platform
