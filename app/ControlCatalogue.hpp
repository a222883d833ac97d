#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kippo::platform {
class Engine;
}

namespace kippo::app {

// The names of every on-screen control of every menu, as --list-ui prints them.
class ControlCatalogue {
public:
    // Builds every scene of `engine` in turn, then one object of every template and one screen
    // of each house ad; controls register their names as they are built.
    static std::vector<std::string> Collect(platform::Engine& engine);

    // The same list from a throwaway copy of the program (a child process whose saves stay in
    // memory), so that building the scenes touches neither the player's save nor this process's
    // game state. None, with `error` set, when the child could not make the list.
    static std::optional<std::vector<std::string>> CollectApart(std::string& error);
};

}  // namespace kippo::app
