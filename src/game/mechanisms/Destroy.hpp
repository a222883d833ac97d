#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {
class Image;
class ShapeSprite;
}  // namespace kippo::platform

namespace kippo::game {

// Removes its object `Life` seconds after the removal starts (at once when enabled with
// `autoDestroy`, or on StartDestroy), fading it meanwhile: the alpha falls by 2 x
// `FadeIntensity` a second, unclamped, so with 0 the object stays fully visible until it goes.
// It fades the widget sprite on its object if there is one, else the shapes of its drawing.
class Destroy : public platform::Component {
public:
    bool autoDestroy = false;
    platform::Handle<platform::Image> sprite;                           // looked up when enabled
    std::vector<platform::Handle<platform::ShapeSprite>> normalSprite;  // looked up when enabled
    float FadeIntensity = 0;
    float Life = 0;
    bool isDestroying = false;

    void StartDestroy();

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace kippo::game
