/*
 * Each frame, LateUpdate adopts outside changes to the camera, blends the weighted goal into aim_,
 * eases rest_ towards it and corrects rest_ by margins and bounds. A running cinematic may replace
 * the view and shake is added last, but neither is stored in rest_, so following resumes
 * undisturbed. The pose and height last written are recorded, and a difference from those records
 * is how an outside change is recognised. Code that writes the camera must keep them in step, or
 * the rig would adopt its own output.
 */
#include "platform/anim/CameraRig.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/anim/CameraCinematic.hpp"
#include "platform/anim/CameraShake.hpp"
#include "platform/anim/Easing.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/CameraView.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::platform {
namespace {

// A share of the view's height: a target this far past a margin within one frame has jumped.
constexpr float kFarOutside = 0.25f;

}  // namespace

void CameraRig::AddTarget(GameObject& target, float horizontalInfluence, float verticalInfluence, double duration,
                          glm::vec2 offset) {
    AdoptOutsideMoves();
    // Mid-blend the visible aim is aim_, while Goal() is where that blend would end; starting from
    // Goal() then would make the aim jump.
    glm::vec2 from = blendDuration_ > 0 ? aim_ : Goal();
    targets_.push_back({Handle<GameObject>(target), std::max(0.0f, horizontalInfluence),
                        std::max(0.0f, verticalInfluence), offset});
    blendFrom_ = from;
    StartBlend(duration);
}

void CameraRig::RemoveAllTargets(double duration) {
    AdoptOutsideMoves();
    glm::vec2 from = blendDuration_ > 0 ? aim_ : Goal();
    // Without targets Goal() returns rest_, so the aim blends from its old place back to the
    // camera itself, which brings it to a stop.
    targets_.clear();
    blendFrom_ = from;
    StartBlend(duration);
}

void CameraRig::SetTargetOffset(const GameObject& target, glm::vec2 offset) {
    for (CameraTarget& t : targets_) {
        if (t.object.Get() == &target) t.offset = offset;
    }
}

void CameraRig::SetViewScale(float scale) {
    AdoptOutsideZoom();
    // NaN would pass through the clamp in ShownScale and reach the camera's height.
    viewScale_ = std::isfinite(scale) ? scale : 1.0f;
    // During a cinematic the new scale arrives with the height LateUpdate writes after Step.
    if (!cinematic_) WriteViewHeight(1);
}

void CameraRig::StartBlend(double duration) {
    blendTime_ = 0;
    blendDuration_ = std::max(0.0, duration);
}

// Targets at x = 0 with influence 1 and x = 10 with influence 3 give 30 / 4 = 7.5. Vanished
// targets add neither position nor weight.
glm::vec2 CameraRig::Goal() const {
    glm::vec2 sum{0};
    glm::vec2 weight{0};
    for (const CameraTarget& target : targets_) {
        GameObject* object = target.object.Get();
        if (!object) continue;
        glm::vec2 point = glm::vec2(object->transform().position()) + target.offset;
        sum += point * glm::vec2(target.horizontalInfluence, target.verticalInfluence);
        weight += glm::vec2(target.horizontalInfluence, target.verticalInfluence);
    }
    // An axis nothing pulls on stays where the camera rests.
    return {weight.x > 0 ? sum.x / weight.x : rest_.x, weight.y > 0 ? sum.y / weight.y : rest_.y};
}

// The recorded position includes any shake, so an unchanged transform leaves rest_ unshaken.
// Position and rotation are compared separately: turning the camera from outside does not move its
// resting point.
void CameraRig::AdoptOutsideMoves() {
    Transform& t = transform();
    if (!written_ || t.localPosition() != writtenPosition_) {
        rest_ = glm::vec2(t.position());
        if (!written_) aim_ = rest_;
    }
    if (!written_ || t.localRotation() != writtenRotation_) restRotation_ = t.localRotation();
}

// Must run before the rig writes a height, or the outside value is lost. The adopted height is
// unscaled: at scale 1.2, setting 10 from outside makes the next write 12 if the bounds leave
// room.
void CameraRig::AdoptOutsideZoom() {
    Camera* camera = GetCamera();
    if (camera && camera->viewHeight != writtenViewHeight_) usualViewHeight_ = camera->viewHeight;
}

// With a usual view of 20 x 10 in a 30 x 20 box, the room is 1.5 and 2, so a scale of 1.8 shows as
// 1.5. A box smaller than the view gives less than 1; the inner max keeps the clamp's limits in
// order.
float CameraRig::ShownScale() const {
    float most = std::numeric_limits<float>::max();
    Camera* camera = GetCamera();
    if (bounds_ && camera && usualViewHeight_ > 0) {
        glm::vec2 usual = CameraView({0, 0}, usualViewHeight_, engine().Service<Screen>().size()).visibleSize();
        glm::vec2 room = (bounds_->high - bounds_->low) / glm::max(usual, glm::vec2(1e-4f));
        most = std::min(room.x, room.y);
    }
    return std::clamp(viewScale_, 1.0f, std::max(1.0f, most));
}

void CameraRig::WriteViewHeight(float zoom) {
    Camera* camera = GetCamera();
    if (!camera) return;
    // A usual height of 10 at scale 1.2 and zoom 2 gives 6.
    camera->viewHeight = usualViewHeight_ * ShownScale() / zoom;
    writtenViewHeight_ = camera->viewHeight;
}

// Clamps rest_ to the centres from which a target lies inside the margins. With a view height of
// 10 and a top margin of 0.2, above is 3, so a target at y = 8 needs a centre of at least 5.
// Targets are handled in turn, so the last one wins when they cannot all fit.
void CameraRig::KeepTargetsInFrame() {
    Camera* camera = GetCamera();
    bool none = margins_.top == 0 && margins_.bottom == 0 && margins_.sides == 0;
    if (!camera || none || blendDuration_ > 0) return;
    glm::vec2 size = CameraView(rest_, camera->viewHeight, engine().Service<Screen>().size()).visibleSize();
    // How far from the centre a target may be: above, below and to either side.
    float above = size.y * (0.5f - margins_.top);
    float below = size.y * (0.5f - margins_.bottom);
    float side = size.x * (0.5f - margins_.sides);
    if (above + below < 0 || side < 0) return;
    for (CameraTarget& target : targets_) {
        GameObject* object = target.object.Get();
        if (!object) continue;
        glm::vec2 at = glm::vec2(object->transform().position());
        // An axis without influence gets rest_ as both limits, so the clamp leaves it alone.
        glm::vec2 low{target.horizontalInfluence > 0 ? at.x - side : rest_.x,
                      target.verticalInfluence > 0 ? at.y - above : rest_.y};
        glm::vec2 high{target.horizontalInfluence > 0 ? at.x + side : rest_.x,
                       target.verticalInfluence > 0 ? at.y + below : rest_.y};
        glm::vec2 kept = glm::clamp(rest_, low, high);
        // Far outside at once: the target was put somewhere else, not thrown; ease after it.
        if (glm::length(kept - rest_) > kFarOutside * size.y)
            target.framed = false;
        else if (kept == rest_)
            target.framed = true;
        // A target not yet framed leaves rest_ to the normal easing until no correction is needed.
        if (target.framed) rest_ = kept;
    }
}

void CameraRig::LateUpdate() {
    AdoptOutsideMoves();
    AdoptOutsideZoom();
    // Margins and bounds measure the view from the Camera's height, so it is set before following.
    if (!cinematic_) WriteViewHeight(1);
    const Time& time = engine().time();
    std::erase_if(targets_, [](const CameraTarget& t) { return !t.object; });

    if (!following_) {
        // When following resumes, the camera then eases to its targets instead of being pushed.
        for (CameraTarget& target : targets_) target.framed = false;
    } else {
        glm::vec2 goal = Goal();
        if (blendDuration_ > 0) {
            blendTime_ += time.deltaTime;
            double f = Easing::Evaluate(Ease::InOutSine, blendTime_ / blendDuration_);
            aim_ = blendFrom_ + (goal - blendFrom_) * static_cast<float>(f);
            // Clearing the duration here lets KeepTargetsInFrame work again in this same frame.
            if (blendTime_ >= blendDuration_) blendDuration_ = 0;
        } else {
            aim_ = goal;
        }
        // Exponential easing: the same path at any frame rate.
        float k = smoothTime > 0 ? static_cast<float>(1 - std::exp(-time.deltaTime / smoothTime)) : 1.0f;
        // With smoothTime 0.2 and a frame of 0.02 s, k is about 0.095.
        rest_ = k == 1.0f ? aim_ : rest_ + (aim_ - rest_) * k;
        KeepTargetsInFrame();
        // Held at the edge, so the camera leaves it as soon as the ball turns back.
        rest_ = KeepInBounds(rest_);
    }

    glm::vec2 view = rest_;
    CameraCinematic* cinematic = cinematic_.Get();
    bool cinematicDone = false;
    if (cinematic) {
        CameraCinematic::View v = cinematic->Step(time.time, rest_);
        view = v.centre;
        // Written before the final KeepInBounds, which must measure the cinematic's zoomed view.
        WriteViewHeight(v.zoom);
        if (Camera* camera = GetCamera()) camera->letterbox = v.letterbox;
        cinematicDone = v.done;
    }

    CameraShake::Offset shake;
    if (!shaker_) shaker_ = gameObject().GetComponent<CameraShake>();
    if (CameraShake* shaker = shaker_.Get()) shake = shaker->Sample(time.time);
    Write(KeepInBounds(view + shake.position), shake.roll);

    if (cinematicDone) {
        // Cleared before Finish, so a cinematic started by a listener finds the rig free and is
        // not reset afterwards.
        cinematic_.Reset();
        RestoreView();
        cinematic->Finish();  // last: its listeners may start the next cinematic
    }
}

void CameraRig::Write(glm::vec2 centre, float roll) {
    Transform& t = transform();
    t.SetPosition({centre, t.position().z});
    t.SetLocalRotation(roll == 0 ? restRotation_ : restRotation_ * Transform::FromEuler({0, 0, roll}));
    written_ = true;
    // Read back from the transform, because later checks compare for exact equality with what it
    // holds.
    writtenPosition_ = t.localPosition();
    writtenRotation_ = t.localRotation();
}

void CameraRig::CutTo(glm::vec2 centre) {
    AdoptOutsideMoves();
    // With all three points equal and no blend, nothing is left to ease from the old place.
    rest_ = aim_ = blendFrom_ = KeepInBounds(centre);
    blendDuration_ = 0;
    for (CameraTarget& target : targets_) target.framed = false;
    Transform& t = transform();
    t.SetPosition({rest_, t.position().z});
    written_ = true;
    writtenPosition_ = t.localPosition();
}

// With bounds 0 to 30 and a view 20 wide, centres run from 10 to 20, so 5 becomes 10. With bounds
// 0 to 16 the view does not fit and the centre is 8.
glm::vec2 CameraRig::KeepInBounds(glm::vec2 centre) const {
    Camera* camera = GetCamera();
    if (!bounds_ || !camera) return centre;
    glm::vec2 half = 0.5f * CameraView(centre, camera->viewHeight, engine().Service<Screen>().size()).visibleSize();
    glm::vec2 low = bounds_->low + half;
    glm::vec2 high = bounds_->high - half;
    for (int axis = 0; axis < 2; ++axis) {
        centre[axis] = low[axis] <= high[axis] ? std::clamp(centre[axis], low[axis], high[axis])
                                               : 0.5f * (bounds_->low[axis] + bounds_->high[axis]);
    }
    return centre;
}

Camera* CameraRig::GetCamera() const { return gameObject().GetComponent<Camera>(); }

void CameraRig::BeginCinematic(CameraCinematic& cinematic) {
    AdoptOutsideMoves();
    if (CameraCinematic* other = cinematic_.Get()) {
        if (other != &cinematic) other->Abandon();  // the usual view stays the one from before it
    } else {
        AdoptOutsideZoom();
    }
    cinematic_ = cinematic;
}

void CameraRig::EndCinematic(const CameraCinematic& cinematic) {
    // A cinematic that has already been replaced must not end its successor.
    if (cinematic_.Get() != &cinematic) return;
    cinematic_.Reset();
    RestoreView();
}

void CameraRig::RestoreView() {
    WriteViewHeight(1);
    if (Camera* camera = GetCamera()) camera->letterbox = 0;
}

// Hands the camera back at its unscaled height and unshaken resting pose. Outside changes are
// adopted first so they survive, and resetting both records makes the rig take the camera as it
// finds it when it next runs.
void CameraRig::OnDisable() {
    if (CameraCinematic* cinematic = cinematic_.Get()) {
        cinematic->Abandon();
        EndCinematic(*cinematic);
    }
    if (Camera* camera = GetCamera(); camera && writtenViewHeight_ >= 0) {
        AdoptOutsideZoom();
        camera->viewHeight = usualViewHeight_;
        writtenViewHeight_ = -1;
    }
    if (written_) {
        AdoptOutsideMoves();
        Transform& t = transform();
        t.SetPosition({rest_, t.position().z});
        t.SetLocalRotation(restRotation_);
        written_ = false;
    }
}

}  // namespace kippo::platform
