#pragma once

#include <string_view>

namespace kippo::game {

// The game's debug log front. It writes only in development builds
// (GameManager.gameSettings.isDevelopmentBuild); otherwise the messages vanish. With no
// GameManager yet, the settings' default (a development build) applies.
class MessageBox {
public:
    static void ShowLog(std::string_view msg);
    static void ShowWarning(std::string_view msg);
    static void ShowError(std::string_view msg);
};

}  // namespace kippo::game
