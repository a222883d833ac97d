#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// The pages of one episode's level buttons: one page shown at a time, always the first when
// the episode's selection opens.
class LevelSelectionSubMenuController : public platform::Component {
public:
    std::vector<platform::Handle<platform::GameObject>> Panels;
    int index = 0;

    void Next();
    void Previous();
    // Hides every page, then shows Panels[index].
    void ActiveOnIndex();
    void DisableAll();

protected:
    void OnEnable() override;
    void OnDisable() override { index = 0; }
};

}  // namespace kippo::game
