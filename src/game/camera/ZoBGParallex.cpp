/*
 * Moves a ring of background tiles in fixed steps as the target moves, and recycles tiles at the
 * limits. FixedUpdate compares the target's x with that of the previous physics step and calls
 * Move, which shifts the tiles and lets UpdateParallex swap an end tile over. The ring's order
 * lives in indexLeft and indexRight, not in the list. The control events shrink the dead zone
 * after a delay, and Update restores it after release.
 */
#include "game/camera/ZoBGParallex.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/GameManager.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {
namespace {

// Interpolates direction and length apart, as a turn would: between two points seen from the
// layer's origin, the tile sweeps round it rather than cutting straight across.
glm::vec3 Slerp(glm::vec3 from, glm::vec3 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float lengthFrom = glm::length(from), lengthTo = glm::length(to);
    // A point at the origin has no direction to turn, and dividing by its length would fail, so
    // this case goes straight.
    if (lengthFrom < 1e-6f || lengthTo < 1e-6f) return glm::mix(from, to, t);
    glm::vec3 a = from / lengthFrom, b = to / lengthTo;
    float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    float angle = std::acos(cosine);
    float length = lengthFrom + (lengthTo - lengthFrom) * t;
    // For nearly parallel directions sin(angle) is close to 0 and the division below would blow
    // up; a straight mix is as good there.
    if (angle < 1e-5f) return glm::mix(from, to, t);
    glm::vec3 direction;
    if (angle > 3.14159f) {
        // Opposite directions: any axis at right angles will do; take one in the layer's plane.
        glm::vec3 side = std::abs(a.z) < 0.9f ? glm::vec3(-a.y, a.x, 0) : glm::vec3(1, 0, 0);
        side = glm::normalize(side - a * glm::dot(side, a));
        direction = a * std::cos(angle * t) + side * std::sin(angle * t);
    } else {
        direction = (a * std::sin((1 - t) * angle) + b * std::sin(t * angle)) / std::sin(angle);
    }
    return direction * length;
}

}  // namespace

// Null for an index outside the list as well as for a tile that is gone; an empty list makes
// indexRight -1, which ends up here.
platform::GameObject* ZoBGParallex::Tile(int index) const {
    if (index < 0 || index >= static_cast<int>(AllParallexObjects.size())) return nullptr;
    return AllParallexObjects[static_cast<size_t>(index)].Get();
}

void ZoBGParallex::OnEnable() {
    SubscribeEvent(EnumUtil::INPUT_EVENT, "RightPressed", this, &ZoBGParallex::OnControlPressed);
    SubscribeEvent(EnumUtil::INPUT_EVENT, "LeftPressed", this, &ZoBGParallex::OnControlPressed);
    SubscribeEvent(EnumUtil::INPUT_EVENT, "RightReleased", this, &ZoBGParallex::OnControlReleased);
    SubscribeEvent(EnumUtil::INPUT_EVENT, "LeftReleased", this, &ZoBGParallex::OnControlReleased);
    Direction = InverseParallex ? -1.0f : 1.0f;
    indexRight = static_cast<int>(AllParallexObjects.size()) - 1;
    OffsetTemp = OffSet;
}

void ZoBGParallex::OnDisable() {
    UnSubscribeEvent(EnumUtil::INPUT_EVENT, "RightPressed", this, &ZoBGParallex::OnControlPressed);
    UnSubscribeEvent(EnumUtil::INPUT_EVENT, "LeftPressed", this, &ZoBGParallex::OnControlPressed);
    UnSubscribeEvent(EnumUtil::INPUT_EVENT, "RightReleased", this, &ZoBGParallex::OnControlReleased);
    UnSubscribeEvent(EnumUtil::INPUT_EVENT, "LeftReleased", this, &ZoBGParallex::OnControlReleased);
}

void ZoBGParallex::FixedUpdate() {
    platform::GameObject* target = TargetPoint.Get();
    if (!target) return;
    float x = target->transform().localPosition().x;
    // With a dead zone of 0.05 and a last x of 3, reaching 3.1 in one step moves the tiles,
    // reaching 3.04 does not.
    if (x > TargetLastPositionX + OffSet) Move(true);
    if (x < TargetLastPositionX - OffSet) Move(false);
    // Stored even when nothing moved, so small steps do not add up to a move.
    TargetLastPositionX = x;
}

void ZoBGParallex::Update() {
    if (!SetOffSetZero) return;
    float step = kOffSetRecovery * static_cast<float>(engine().time().deltaTime);
    // Approaches from either side and stops exactly at the stored value: from 0 to 0.05 takes half
    // a second at 0.1 a second.
    OffSet = OffSet < OffsetTemp ? std::min(OffSet + step, OffsetTemp) : std::max(OffSet - step, OffsetTemp);
}

void ZoBGParallex::Move(bool left) {
    // With the defaults, true shifts the tiles by +0.1 in local x; InverseParallex makes that
    // -0.1.
    float step = (left ? 1.0f : -1.0f) * Direction * MoveFactor;
    for (const auto& handle : AllParallexObjects) {
        platform::GameObject* tile = handle.Get();
        if (!tile) continue;
        glm::vec3 p = tile->transform().localPosition();
        // A Speed of 1 lands on the full step, since Slerp then returns its end point; 0 leaves
        // the tile where it is.
        tile->transform().SetLocalPosition(Slerp(p, {p.x + step, p.y, p.z}, Speed));
    }
    UpdateParallex();
}

void ZoBGParallex::UpdateParallex() {
    if (AllParallexObjects.empty()) return;
    if (platform::GameObject* leftmost = Tile(indexLeft);
        leftmost && leftmost->transform().localPosition().x <= Limits.x)
        SwipeFirst();
    if (platform::GameObject* rightmost = Tile(indexRight);
        rightmost && rightmost->transform().localPosition().x >= Limits.y)
        SwipeLast();
}

void ZoBGParallex::SwipeFirst() {
    int last = static_cast<int>(AllParallexObjects.size()) - 1;
    platform::GameObject* leftmost = Tile(indexLeft);
    // The ring's neighbour before the leftmost tile is the rightmost one. With tiles at -25.4,
    // -12.7 and 0, the first goes to 0 + 12.7 = 12.7.
    platform::GameObject* before = Tile(indexLeft == 0 ? last : indexLeft - 1);
    if (leftmost && before) {
        glm::vec3 p = leftmost->transform().localPosition();
        leftmost->transform().SetLocalPosition({before->transform().localPosition().x + kTileSpacing, p.y, p.z});
    }
    // The moved tile is now the right end and its successor the left end. The indices advance even
    // if a tile is gone, which keeps the ring's order intact.
    indexRight = indexLeft;
    indexLeft = indexLeft + 1 > last ? 0 : indexLeft + 1;
}

void ZoBGParallex::SwipeLast() {
    int last = static_cast<int>(AllParallexObjects.size()) - 1;
    platform::GameObject* rightmost = Tile(indexRight);
    // The mirror of SwipeFirst: the neighbour after the rightmost tile, wrapping past the end, is
    // the leftmost one.
    platform::GameObject* after = Tile(indexRight + 1 > last ? 0 : indexRight + 1);
    if (rightmost && after) {
        glm::vec3 p = rightmost->transform().localPosition();
        rightmost->transform().SetLocalPosition({after->transform().localPosition().x - kTileSpacing, p.y, p.z});
    }
    indexLeft = indexRight;
    indexRight = indexRight - 1 < 0 ? last : indexRight - 1;
}

void ZoBGParallex::ResetOffSet() {
    // Stops the recovery in Update, which would otherwise raise the dead zone again from the next
    // frame.
    SetOffSetZero = false;
    OffSet = 0;
}

void ZoBGParallex::OnControlPressed() {
    Invoke("ResetOffSet", offSetResetTimmer, [this] { ResetOffSet(); });
}

void ZoBGParallex::OnControlReleased() {
    SetOffSetZero = true;
    // A press shorter than the delay therefore leaves the dead zone as it was.
    CancelInvoke("ResetOffSet");
}

}  // namespace kippo::game
