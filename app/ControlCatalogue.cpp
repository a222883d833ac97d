#include "ControlCatalogue.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include "content/GameContent.hpp"
#include "content/ads/HouseAdScreens.hpp"
#include "game/state/PlayerPrefs.hpp"
#include "platform/input/Controls.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::app {

std::vector<std::string> ControlCatalogue::Collect(platform::Engine& engine) {
    // Controls remembers each name registered on the way, whether or not its menu is still
    // there at the end.
    auto frames = [&] {
        for (int frame = 0; frame < 2; ++frame) engine.StepFrame(1.0 / 60.0);
    };
    for (int i = 0; i < engine.scenes().count(); ++i) {
        engine.LoadSceneImmediately(i);
        frames();
    }
    // Some controls come with an object made during play, such as a ball's power button: each
    // template is made once, in the last scene.
    for (const std::string& path : engine.templates().Paths()) engine.Instantiate(path);
    // The house ads' screens are made only when an ad shows; one of each, for their buttons.
    platform::GameObject* ads = nullptr;
    engine.BuildBatch([&] { ads = &engine.CreateObject("ControlCatalogueAds"); });
    content::BuildHouseInterstitial(engine, *ads, 0, [] {});
    content::BuildHouseRewardedVideo(engine, *ads, 0, 1, [] {}, [] {});
    frames();
    return engine.Service<platform::Controls>().NamesSeen();
}

std::optional<std::vector<std::string>> ControlCatalogue::CollectApart(std::string& error) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        error = "no pipe for it";
        return std::nullopt;
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        platform::Log::SetEchoToStderr(false);
        game::PlayerPrefs::KeepInMemory(true);  // the scenes' saves go nowhere
        std::string names;
        {
            platform::Engine engine;
            content::RegisterGameContent(engine);
            for (const std::string& name : Collect(engine)) names += name + "\n";
        }
        int code = 0;
        for (std::string_view rest = names; !rest.empty();) {
            ssize_t written = ::write(pipe[1], rest.data(), rest.size());
            if (written <= 0) {
                code = 1;
                break;
            }
            rest.remove_prefix(static_cast<size_t>(written));
        }
        ::_exit(code);  // no exit handlers: the parent's state is none of the child's business
    }
    ::close(pipe[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; child > 0 && (got = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipe[0]);
    int status = 0;
    bool good = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!good) {
        error = "building the menus failed";
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        names.push_back(text.substr(start, end - start));
    return names;
}

}  // namespace kippo::app
