// Plays a test map (assets/levels/test/) in place of whichever level the command line names,
// with the program's own options: in a window, with a script, a trace, screenshots. The level
// designer's way to see a map that no episode holds yet:
//
//     build/tools/map_player --map assets/levels/test/boss.tmj --level 1-1 --script boss.solution
//
// `--map FILE` comes first; everything after it is the program's command line.
#include <cstdio>
#include <string>
#include <vector>

#include "GameRunner.hpp"
#include "Options.hpp"
#include "content/levels/LevelMapOverride.hpp"
#include "platform/scene/Engine.hpp"

int main(int argc, char** argv) {
    using namespace kippo;
    if (argc < 3 || std::string(argv[1]) != "--map") {
        std::fprintf(stderr, "usage: map_player --map FILE [kipporoll options...]\n");
        return 2;
    }
    std::string map = argv[2];
    std::vector<const char*> rest{argv[0]};
    for (int i = 3; i < argc; ++i) rest.push_back(argv[i]);
    app::Options options;
    switch (app::ParseCommandLine(static_cast<int>(rest.size()), rest.data(), options)) {
        case app::ParseOutcome::ExitOk:
            return 0;
        case app::ParseOutcome::ExitError:
            return 2;
        case app::ParseOutcome::Run:
            break;
    }
    app::GameRunner runner(std::move(options));
    runner.SetEngineSetup([&map](platform::Engine& engine) {
        auto& override = engine.Service<content::LevelMapOverride>();
        override.file = map;
        override.displayName = map;
    });
    return runner.Run();
}
