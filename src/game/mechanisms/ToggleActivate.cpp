/*
 * Switches two lists of objects in opposite directions through one helper, which skips handles
 * that no longer resolve.
 */
#include "game/mechanisms/ToggleActivate.hpp"

namespace kippo::game {
namespace {

void SetAllActive(const std::vector<platform::Handle<platform::GameObject>>& objects, bool active) {
    for (const auto& handle : objects) {
        if (platform::GameObject* object = handle.Get()) object->SetActive(active);
    }
}

}  // namespace

void ToggleActivate::UpdateData() {
    SetAllActive(Deactivate, false);
    // Runs last, so an object in both lists ends active here and inactive after ResetReset.
    SetAllActive(Activate, true);
}

void ToggleActivate::ResetReset() {
    SetAllActive(Deactivate, true);
    SetAllActive(Activate, false);
}

}  // namespace kippo::game
