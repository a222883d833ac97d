/*
 * Flattens the canvases' object trees into one list of nodes, each with its transform to screen
 * pixels, its rect, its clip box and its parent's index. Build sorts the canvases and Visit walks
 * each tree, parents before children, so the list is in drawing order and a node's descendants
 * follow it without a break. HitTest reads the list backwards to meet the topmost node first, and
 * ContentBounds reads just one node's stretch of it.
 */
#include "platform/ui/UiLayout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/UiRect.hpp"

namespace kippo::platform {
namespace {

glm::mat3 Translation(glm::vec2 t) {
    return glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(t, 1));
}

// Scales first, then rotates: with 90 degrees and a scale of (2, 1), the point (1, 0) goes to (0,
// 2).
glm::mat3 RotationScale(float radians, glm::vec2 scale) {
    float c = std::cos(radians), s = std::sin(radians);
    return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                     glm::vec3(0, 0, 1));
}

bool Inside(glm::vec4 box, glm::vec2 p) {
    return p.x >= box.x && p.x <= box.z && p.y >= box.y && p.y <= box.w;
}

// The screen box around a local box under a transform.
glm::vec4 ScreenBox(const glm::mat3& m, glm::vec2 lo, glm::vec2 hi) {
    // All four corners are needed, since under a rotation any of them may be the outermost.
    glm::vec2 corners[4] = {glm::vec2(m * glm::vec3(lo.x, lo.y, 1)), glm::vec2(m * glm::vec3(hi.x, lo.y, 1)),
                            glm::vec2(m * glm::vec3(hi.x, hi.y, 1)), glm::vec2(m * glm::vec3(lo.x, hi.y, 1))};
    glm::vec4 box{corners[0], corners[0]};
    for (glm::vec2 c : corners)
        box = {std::min(box.x, c.x), std::min(box.y, c.y), std::max(box.z, c.x), std::max(box.w, c.y)};
    return box;
}

}  // namespace

UiLayout UiLayout::Build(Engine& engine, glm::vec2 screenSize) {
    UiLayout layout;
    const std::vector<Canvas*>& all = engine.ObjectsOfType<Canvas>();
    std::vector<Canvas*> canvases(all.begin(), all.end());
    // Only the component's own switch is checked here; Visit turns away canvases whose object is
    // inactive.
    std::erase_if(canvases, [](Canvas* c) { return !c->enabled(); });
    // Stable, so canvases with equal orders keep the engine's order among themselves.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // A 1600x720 window gives min(1.25, 1) = 1 and a canvas of 1600x720 units, where y = 100 lands
    // on pixel row 620.
    float scale = Canvas::ScaleFor(screenSize);
    Drawable::Frame root;
    // Canvas units run up from the bottom of the screen; pixels run down from its top.
    root.toScreen = glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, -scale, 0), glm::vec3(0, screenSize.y, 1));
    root.rectMax = Canvas::SizeFor(screenSize);
    root.screenSize = screenSize;
    root.unitPixels = scale;
    root.onCanvas = true;
    for (Canvas* canvas : canvases) layout.Visit(canvas->gameObject(), root, std::nullopt, -1, true);
    return layout;
}

void UiLayout::Visit(GameObject& object, const Drawable::Frame& parentFrame, std::optional<glm::vec4> clip, int parent,
                     bool isCanvas) {
    if (!object.activeInHierarchy()) return;
    if (!isCanvas) {
        // A nested canvas is laid out on its own, in its own drawing order.
        if (Canvas* nested = object.GetComponent<Canvas>(); nested && nested->enabled()) return;
    }
    Drawable::Frame frame = parentFrame;
    if (!isCanvas) {
        const Transform& t = object.transform();
        glm::vec2 origin{0, 0};
        // Without a UiRect the object keeps its parent's rect extents, carried along by its own
        // transform.
        if (const UiRect* rect = object.GetComponent<UiRect>()) {
            glm::vec2 parentSize = parentFrame.rectSize();
            glm::vec2 size = rect->size;
            // When stretching, rect->size is what is added to the parent's size. With -40 in a
            // parent 1280 wide, the width is 1240 and the edges lie at 20 and 1260, whatever the
            // pivot.
            if (rect->stretch) {
                size = parentSize + rect->size;
                origin = parentFrame.rectMin - rect->size * 0.5f + rect->pivot * size;
            } else {
                origin = parentFrame.rectMin + rect->anchor * parentSize;
            }
            // The rect is laid around the pivot, which becomes the local origin, so the rotation
            // and scale below turn and grow the object about it.
            frame.rectMin = -rect->pivot * size;
            frame.rectMax = (glm::vec2(1) - rect->pivot) * size;
        }
        glm::vec3 position = t.localPosition();
        glm::vec3 scale = t.localScale();
        float angle = glm::radians(t.localEulerAngles().z);
        frame.toScreen =
            parentFrame.toScreen * Translation(origin + glm::vec2(position)) * RotationScale(angle, glm::vec2(scale));
    }
    if (ScrollView* scroll = object.GetComponent<ScrollView>(); scroll && scroll->isActiveAndEnabled()) {
        // Shifted by the clip offset, which undoes the object's own scrolling and keeps the window
        // still on screen.
        glm::vec4 window =
            ScreenBox(frame.toScreen, frame.rectMin + scroll->clipOffset(), frame.rectMax + scroll->clipOffset());
        if (clip) {
            // A nested list shows only where both windows overlap. If they do not, the box has its
            // minimum past its maximum and Inside fails for every point.
            window = {std::max(window.x, clip->x), std::max(window.y, clip->y), std::min(window.z, clip->z),
                      std::min(window.w, clip->w)};
        }
        // `clip` is this call's own copy, so the window reaches this node and its descendants but
        // not its siblings.
        clip = window;
    }
    int index = static_cast<int>(nodes_.size());
    // Pushed before the children, so that they can refer to this index as their parent; `end` is
    // filled in once they are done.
    nodes_.push_back({&object, frame, clip, parent, 0});
    // Children may be added while we walk (none are during layout), so index by position.
    const std::vector<Transform*>& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i) Visit(children[i]->gameObject(), frame, clip, index, false);
    // One past the last descendant: node 3 with two childless children gets 6. Looked up again by
    // index because the pushes in between may have moved the nodes.
    nodes_[static_cast<size_t>(index)].end = static_cast<int>(nodes_.size());
}

const UiNode* UiLayout::Find(const GameObject& object) const {
    for (const UiNode& node : nodes_) {
        if (node.object == &object) return &node;
    }
    return nullptr;
}

ScrollView* UiLayout::ScrollAround(int index) const {
    // Starts at the node itself, so a scroll view counts as around itself, and the innermost one
    // wins.
    for (int i = index; i >= 0; i = nodes_[static_cast<size_t>(i)].parent) {
        ScrollView* scroll = nodes_[static_cast<size_t>(i)].object->GetComponent<ScrollView>();
        if (scroll && scroll->isActiveAndEnabled()) return scroll;
    }
    return nullptr;
}

UiLayout::Hit UiLayout::HitTest(glm::vec2 screen) const {
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        const UiNode& node = nodes_[static_cast<size_t>(i)];
        if (node.clip && !Inside(*node.clip, screen)) continue;
        GameObject& object = *node.object;
        Button* button = object.GetComponent<Button>();
        // A button that is not interactable is no hit; the point may still be stopped by a
        // drawable on the same object, or else goes on to what lies beneath.
        if (button && button->isActiveAndEnabled() && button->interactable() && node.frame.Contains(screen)) {
            return {button, ScrollAround(i), false};
        }
        for (const auto& component : object.components()) {
            auto* drawable = dynamic_cast<Drawable*>(component.get());
            if (drawable && drawable->isActiveAndEnabled() && drawable->BlocksPointer(node.frame, screen)) {
                return {nullptr, ScrollAround(i), true};
            }
        }
        // The open area of a scroll view still takes the pointer, to drag the list.
        ScrollView* scroll = object.GetComponent<ScrollView>();
        // The node's own clip box is this window, and the check above has already found the point
        // inside it. Content comes later in the list, so it was asked first.
        if (scroll && scroll->isActiveAndEnabled()) return {nullptr, scroll, true};
    }
    return {};
}

std::optional<glm::vec4> UiLayout::ContentBounds(const ScrollView& scroll) const {
    const UiNode* node = Find(scroll.gameObject());
    if (!node) return std::nullopt;
    // Find returns a pointer into nodes_, so the difference is the node's index. Starting one
    // further leaves out the scroll view's own rect.
    auto first = static_cast<size_t>(node - nodes_.data()) + 1;
    glm::mat3 toLocal = glm::inverse(node->frame.toScreen);
    std::optional<glm::vec4> bounds;
    for (size_t i = first; i < static_cast<size_t>(node->end); ++i) {
        const Drawable::Frame& f = nodes_[i].frame;
        // Going to the screen and back through the inverse expresses each descendant's box in the
        // scroll view's units, however deep it is nested.
        glm::vec4 box = ScreenBox(toLocal * f.toScreen, f.rectMin, f.rectMax);
        bounds = bounds ? glm::vec4(std::min(bounds->x, box.x), std::min(bounds->y, box.y), std::max(bounds->z, box.z),
                                    std::max(bounds->w, box.w))
                        : box;
    }
    // Still empty when the scroll view has no laid-out descendants.
    return bounds;
}

}  // namespace kippo::platform
