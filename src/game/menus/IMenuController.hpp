#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// Base of every screen. A menu is shown by activating its object and hidden by deactivating it;
// it moves to another menu only through the MenuManager, which checks that the target's class
// is one of the classes in LegalMenus and remembers where the player came from.
class IMenuController : public platform::Component {
public:
    std::vector<platform::Handle<IMenuController>> LegalMenus;  // only their classes matter
    platform::Handle<IMenuController> previousMenu;             // the back key's target

    virtual void setPreviousMenu(IMenuController* prevMenu) { previousMenu = prevMenu; }
    virtual IMenuController* getPreviousMenu() { return previousMenu.Get(); }
    virtual void Activate();
    virtual void Deactivate();
    virtual void SwitchNextMenu(IMenuController* nextMenu);
    virtual void SwitchPreviousMenu();
    // True when the menu gains focus, false when it loses it.
    virtual void IsFocus(bool focus) {}

protected:
    // The back key (Escape) going down this frame steps back.
    void Update() override;
    // Shows or hides one of the menu's editor-set objects; an unset one is left alone.
    static void SetShown(const platform::Handle<platform::GameObject>& object, bool shown);
};

}  // namespace kippo::game
