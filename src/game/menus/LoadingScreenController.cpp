/*
 * Eases the loading bar from zero toward the progress of the GameManager's current operation, and
 * leaves it alone while there is none.
 */
#include "game/menus/LoadingScreenController.hpp"

#include <glm/glm.hpp>

#include "game/core/GameManager.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void LoadingScreenController::OnEnable() {
    if (auto* progress = bar.Get()) progress->SetValue(0);
}

void LoadingScreenController::Update() {
    auto* progress = bar.Get();
    GameManager* manager = GameManager::Instance();
    if (!progress || !manager || !manager->OperationAsync) return;
    // A 0.02 s frame closes 6% of the gap: from 0.5 toward 1 the bar moves to 0.53.
    float factor = 3.0f * static_cast<float>(engine().time().deltaTime);
    progress->SetValue(glm::mix(progress->value(), manager->OperationAsync->progress, factor));
}

}  // namespace kippo::game
