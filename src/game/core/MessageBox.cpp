/*
 * Passes messages to the platform log at three levels, each behind the same check.
 */
#include "game/core/MessageBox.hpp"

#include "game/core/GameManager.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::game {
namespace {

bool Writes() {
    const GameManager* manager = GameManager::Instance();
    // Read anew for each message, so a changed setting counts from the next one.
    return manager ? manager->gameSettings.isDevelopmentBuild : GameSettings{}.isDevelopmentBuild;
}

}  // namespace

void MessageBox::ShowLog(std::string_view msg) {
    if (Writes()) platform::Log::Info(msg);
}

void MessageBox::ShowWarning(std::string_view msg) {
    if (Writes()) platform::Log::Warning(msg);
}

void MessageBox::ShowError(std::string_view msg) {
    if (Writes()) platform::Log::Error(msg);
}

}  // namespace kippo::game
