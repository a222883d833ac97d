/*
 * Runs the carousel by telling cards where to go; the cards do the gliding and growing themselves
 * in their physics steps. Index picks the centred card, and showing, hiding, stepping and focus
 * changes all work on that card through Card.
 */
#include "game/menus/EpisodeSelectionController.hpp"

#include "game/menus/SetShown.hpp"
#include "game/menus/StepIndex.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::game {

// Null for an index out of range as well as for an empty handle, so callers need one test.
EpisodeSubController* EpisodeSelectionController::Card(int index) const {
    if (index < 0 || index >= CardCount()) return nullptr;
    return episodes[static_cast<size_t>(index)].Get();
}

void EpisodeSelectionController::OnEnable() {
    for (const auto& handle : episodes) {
        if (EpisodeSubController* card = handle.Get()) {
            card->transform().SetLocalPosition({moveOffset, 0, 0});
            card->DisableEffect();
        }
    }
    if (EpisodeSubController* centred = Card(Index)) {
        // Placed straight at the centre, so on opening the card grows there and does not glide in.
        centred->transform().SetLocalPosition({0, 0, 0});
        centred->ActivateAtPostion({0, 0, 0});
    }
}

void EpisodeSelectionController::OnDisable() {
    StopAllEffects();
    if (EpisodeSubController* centred = Card(Index)) centred->transform().SetLocalScale(glm::vec3(0));
    for (const auto& handle : episodes) {
        if (EpisodeSubController* card = handle.Get()) {
            card->transform().SetLocalPosition({moveOffset, 0, 0});
            // Scale zero makes the centred card grow from nothing when the carousel is shown
            // again.
            card->transform().SetLocalScale(glm::vec3(0));
            card->DisableEffect();
        }
    }
    if (EpisodeSubController* centred = Card(Index)) centred->DeactivateAtPosition({0, 0, 0});
}

// direction +1: the old card leaves to the left and the new one comes from the right; -1 the
// other way round. With one card it is the same card that leaves and comes back.
void EpisodeSelectionController::Step(int direction) {
    // Without cards there is no valid index to step to.
    if (CardCount() == 0) return;
    int old = Index;
    Index = StepIndex(Index, direction, CardCount());
    float side = static_cast<float>(direction) * moveOffset;
    // The leaving card is told first: with a single card the calls below then overwrite its target
    // and active flag, and it comes back in.
    if (EpisodeSubController* leaving = Card(old)) leaving->DeactivateAtPosition({-side, 0, 0});
    if (EpisodeSubController* coming = Card(Index)) {
        // With moveOffset 800 and direction 1, the old card heads for -800 while this one starts
        // at 800 and glides to 0.
        coming->transform().SetLocalPosition({side, 0, 0});
        coming->ActivateAtPostion({0, 0, 0});
    }
}

void EpisodeSelectionController::Next() {
    Step(1);
}

void EpisodeSelectionController::Previous() {
    Step(-1);
}

void EpisodeSelectionController::SelectedEpisode(int val) {
    DataCentre::currentEpisode = val;
}

void EpisodeSelectionController::EnableAllParticleEffects() {
    if (EpisodeSubController* centred = Card(Index)) centred->EnableEffect();
}

void EpisodeSelectionController::IsFocus(bool focus) {
    if (focus) {
        // Losing focus cancelled the delayed effects, so the card is activated again to schedule
        // them anew.
        if (EpisodeSubController* centred = Card(Index)) centred->ActivateAtPostion({0, 0, 0});
    } else {
        StopAllEffects();
    }
    ShowUnfocusObjects(focus);
}

void EpisodeSelectionController::StopAllEffects() {
    for (const auto& handle : episodes) {
        if (EpisodeSubController* card = handle.Get()) {
            // A delayed EnableEffect may still be pending; hiding the effects alone would let it
            // show them again later.
            card->CancelInvoke();
            card->DisableEffect();
        }
    }
}

void EpisodeSelectionController::ShowUnfocusObjects(bool shown) {
    for (const auto& object : ObjectsOnUnFocus) SetShown(object.Get(), shown);
}

}  // namespace kippo::game
