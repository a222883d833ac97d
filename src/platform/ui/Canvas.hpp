#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/EngineService.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {

// The root of a screen layer of widgets (a menu, the HUD, popups). Widgets below it are laid out
// in canvas units: the 1280x720 reference scaled to fit inside the window, so the reference area
// is always on screen and wider or taller windows show more canvas to the sides or above.
// Canvas units run right and up from the bottom-left corner of the screen.
class Canvas final : public Component {
public:
    static constexpr glm::vec2 kReferenceResolution{1280, 720};

    int sortingOrder = 0;  // higher canvases are drawn over lower ones and take pointers first
    // While this canvas is shown, the buttons of lower canvases take no presses at all, from
    // pointers, keys, the controller or a script: what it covers cannot be worked unseen.
    void SetBlocksControlsBelow(bool blocks);
    bool blocksControlsBelow() const { return blocksControlsBelow_; }

    // Pixels per canvas unit on a screen of `screen` pixels.
    static float ScaleFor(glm::vec2 screen) {
        return std::max(1e-4f, std::min(screen.x / kReferenceResolution.x, screen.y / kReferenceResolution.y));
    }
    // The canvas size in canvas units.
    static glm::vec2 SizeFor(glm::vec2 screen) { return screen / ScaleFor(screen); }

private:
    bool blocksControlsBelow_ = false;
};

// The canvases that block the controls below them, kept apart so that a button press asks a
// handful of canvases rather than looking for every canvas of the scene.
class ControlBlockers : public EngineService {
public:
    explicit ControlBlockers(Engine&) {}
    void Add(Canvas& canvas);
    void Remove(const Canvas& canvas);
    // Whether a shown blocking canvas stands above `sortingOrder`.
    bool Above(int sortingOrder);

private:
    std::vector<Handle<Canvas>> canvases_;
};

}  // namespace kippo::platform
