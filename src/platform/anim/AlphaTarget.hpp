#pragma once

namespace kippo::platform {

// What an Alpha keyframe track writes to: a component on the track's object that can fade, such
// as a sprite. Derive a component from it next to Component; the armature finds it by cast.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

}  // namespace kippo::platform
