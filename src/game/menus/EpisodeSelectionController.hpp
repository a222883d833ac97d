#pragma once

#include <vector>

#include "game/menus/EpisodeSubController.hpp"
#include "game/menus/IMenuController.hpp"

namespace kippo::game {

// The episode carousel: one card centred at a time; Next and Previous glide the centred card
// out to one side while the new one comes in from the other. The carousel keeps its Index
// while hidden, so coming back shows the same card. The level selection opens over it.
class EpisodeSelectionController : public IMenuController {
public:
    float moveOffset = 0;                                                  // how far off-centre a waiting card stands
    std::vector<platform::Handle<platform::GameObject>> ObjectsOnUnFocus;  // shown only while focused
    int Index = 0;
    std::vector<platform::Handle<EpisodeSubController>> episodes;

    void Next();
    void Previous();
    // A card's button: the episode's number, 1 to 3.
    void SelectedEpisode(int val);
    void SettingClicked() { StopAllEffects(); }
    void EnableAllParticleEffects();
    void IsFocus(bool focus) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EpisodeSubController* Card(int index) const;
    int CardCount() const { return static_cast<int>(episodes.size()); }
    void Step(int direction);
    void StopAllEffects();
    void ShowUnfocusObjects(bool shown);
};

}  // namespace kippo::game
