/*
 * Keeps the list of blocking canvases and answers whether one that is shown now stands above a
 * given order. A hidden canvas stays listed, since visibility is checked at each question.
 */
#include "platform/ui/Canvas.hpp"

#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::platform {

void Canvas::SetBlocksControlsBelow(bool blocks) {
    // Without this check, setting true twice would list the canvas twice.
    if (blocks == blocksControlsBelow_) return;
    blocksControlsBelow_ = blocks;
    auto& blockers = engine().Service<ControlBlockers>();
    if (blocks) {
        blockers.Add(*this);
    } else {
        blockers.Remove(*this);
    }
}

void ControlBlockers::Add(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
}

void ControlBlockers::Remove(const Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.Get() == &canvas; });
}

bool ControlBlockers::Above(int sortingOrder) {
    // Destroyed canvases leave the list here.
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    for (const Handle<Canvas>& handle : canvases_) {
        const Canvas& canvas = *handle.Get();
        // Strictly above: a blocking canvas leaves its own buttons, and those of canvases with an
        // equal order, usable.
        if (canvas.isActiveAndEnabled() && !canvas.gameObject().destroyPending() && canvas.sortingOrder > sortingOrder)
            return true;
    }
    return false;
}

}  // namespace kippo::platform
