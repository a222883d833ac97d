#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// A ring of equal background tiles, placed kTileSpacing apart from left to right, that steps
// along whenever its target moved farther than the dead zone between two physics steps. A tile
// that leaves the limits goes round to the other end, so the ring never runs out. While a move
// control is held the dead zone drops to 0 after `offSetResetTimmer` seconds, so a slow roll
// still moves the layer; once released it creeps back to the designer's value.
class ZoBGParallex : public platform::Component {
public:
    static constexpr float kTileSpacing = 12.7f;    // local units from one tile to the next
    static constexpr float kOffSetRecovery = 0.1f;  // units a second the dead zone climbs back

    bool InverseParallex = false;
    float Speed = 1;          // share of one step taken per move (0..1)
    float MoveFactor = 0.1f;  // one step, local units
    float offSetResetTimmer = 1;
    glm::vec2 Limits{-25.4f, 25.4f};  // x: left, y: right limit of a tile's local x
    float OffSet = 0;                 // the dead zone; changes while a control is held
    std::vector<platform::Handle<platform::GameObject>> AllParallexObjects;
    float Direction = 1;
    platform::Handle<platform::GameObject> TargetPoint;
    float TargetLastPositionX = 0;
    int indexLeft = 0;
    int indexRight = 0;
    float OffsetTemp = 0;
    bool SetOffSetZero = false;

    void Move(bool left);
    void UpdateParallex();
    void SwipeFirst();
    void SwipeLast();
    void ResetOffSet();
    void OnControlPressed();
    void OnControlReleased();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    platform::GameObject* Tile(int index) const;
};

}  // namespace kippo::game
