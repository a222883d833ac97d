#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {

class Camera;
class CameraCinematic;
class CameraShake;
class GameObject;

struct CameraTarget {
    Handle<GameObject> object;
    float horizontalInfluence = 1;  // 0: the target does not pull the camera along x
    float verticalInfluence = 1;
    glm::vec2 offset{0};  // where the camera aims, from the target
    bool framed = false;  // within the rig's frame margins since it last came into them
};

// The camera rig on the object of the world Camera. After each frame's steps it moves the camera:
// it follows its targets (per axis, the average of the aim points weighted by influence; with no
// pull on an axis it holds that axis), eases towards them with `smoothTime`, adds the shake of a
// CameraShake on the same object and, while one plays, hands the camera to a cinematic, which also
// sets the Camera's zoom (viewHeight) and letterbox. It is the only writer of the camera's pose and
// zoom: if something else moves the camera or sets its viewHeight, the rig takes the new place as
// its resting point and the new height as its usual view.
// Frame step (LateUpdate), game time of the frame.
class CameraRig : public Component {
public:
    float smoothTime = 0.2f;  // seconds to close about 63 % of the way; 0 sits on the aim point

    // Adds a target; the aim moves from where it was to the new aim over `duration` seconds.
    void AddTarget(GameObject& target, float horizontalInfluence = 1, float verticalInfluence = 1,
                   double duration = 0, glm::vec2 offset = {0, 0});
    // Drops every target; over `duration` seconds the camera slows to a stop, at once with 0.
    void RemoveAllTargets(double duration = 0);
    const std::vector<CameraTarget>& targets() const { return targets_; }
    // Moves the aim point of every entry of `target` to `offset` from it; the camera eases there
    // as it eases after the target itself. Nothing happens for an object not followed.
    void SetTargetOffset(const GameObject& target, glm::vec2 offset);

    // How much more than its usual view the camera shows while it is not in a cinematic: 1 is
    // the Camera's own viewHeight, 1.2 a fifth more each way (a cinematic's zoom counts from
    // it). Taken at once, so the caller eases it; never wider than the bounds, never narrower
    // than the usual view.
    void SetViewScale(float scale);
    float viewScale() const { return viewScale_; }
    // The Camera's viewHeight without the scale above.
    float usualViewHeight() const { return usualViewHeight_; }

    // Shares of the view kept clear between each followed target (its position, without the
    // offset) and the view's edges: a target rising faster than the camera eases pushes the
    // camera along once it comes this close to the top, and so on. 0 everywhere (the default)
    // lets a target go anywhere; with any margin set, a 0 keeps the target just inside that edge.
    // A target outside them (just added, after a cut, put elsewhere at once, or while following
    // was off) is eased in as usual and kept once it is in, so the camera never jumps to it. The
    // bounds still win; while a target's aim is blended in (AddTarget, RemoveAllTargets with a
    // duration) the camera travels freely.
    struct FrameMargins {
        float top = 0, bottom = 0;  // shares of the view's height, each below a half
        float sides = 0;            // share of the view's width, on the left and on the right
    };
    void SetFrameMargins(FrameMargins margins) { margins_ = margins; }

    // Switched off, the rig keeps its targets but does not move the camera after them (shakes
    // and cinematics still play).
    void SetFollowing(bool on) { following_ = on; }
    bool following() const { return following_; }

    // Keeps everything the camera shows within the box `low` to `high` (world units), at the
    // screen's size and the camera's zoom: the camera stops at the edges, and is centred on an
    // axis along which the box is smaller than the view. Shakes and cinematics are kept inside too.
    void SetBounds(glm::vec2 low, glm::vec2 high) { bounds_ = {low, high}; }
    void ClearBounds() { bounds_.reset(); }
    // The nearest centre to `centre` whose view stays within the bounds (`centre` without any).
    glm::vec2 KeepInBounds(glm::vec2 centre) const;

    // Puts the camera at `centre` (kept within the bounds) at once, without easing: a cut.
    void CutTo(glm::vec2 centre);

    // Where the camera rests: the followed position, before shake and cinematic.
    glm::vec2 centre() const { return rest_; }
    // The point the rig eases towards this frame.
    glm::vec2 aim() const { return aim_; }

    // Used by CameraCinematic: takes the camera over (ending any other cinematic silently), and
    // gives it back.
    void BeginCinematic(CameraCinematic& cinematic);
    void EndCinematic(const CameraCinematic& cinematic);
    bool InCinematic() const { return static_cast<bool>(cinematic_); }

    void OnDisable() override;
    void LateUpdate() override;

private:
    glm::vec2 Goal() const;
    void StartBlend(double duration);
    void Write(glm::vec2 centre, float roll);
    void AdoptOutsideMoves();
    void RestoreView();
    void KeepTargetsInFrame();
    void AdoptOutsideZoom();
    float ShownScale() const;
    void WriteViewHeight(float zoom);
    Camera* GetCamera() const;

    std::vector<CameraTarget> targets_;
    bool following_ = true;
    glm::vec2 rest_{0};
    glm::vec2 aim_{0};
    glm::vec2 blendFrom_{0};
    double blendTime_ = 0;
    double blendDuration_ = 0;

    bool written_ = false;  // the pose below is ours
    glm::vec3 writtenPosition_{0};
    glm::quat writtenRotation_{1, 0, 0, 0};
    glm::quat restRotation_{1, 0, 0, 0};

    Handle<CameraCinematic> cinematic_;
    Handle<CameraShake> shaker_;  // the rig's own shake, looked up once it is there
    float viewScale_ = 1;
    float usualViewHeight_ = 0;
    float writtenViewHeight_ = -1;  // the viewHeight the rig last wrote; -1: none yet
    FrameMargins margins_;

    struct Box {
        glm::vec2 low, high;
    };
    std::optional<Box> bounds_;
};

}  // namespace kippo::platform
