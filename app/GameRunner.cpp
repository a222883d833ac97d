#include "GameRunner.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

#include "ControlCatalogue.hpp"
#include "WindowTitle.hpp"
#include "content/GameAssets.hpp"
#include "content/levels/LevelChecker.hpp"
#include "game/ads/ConsentPolicy.hpp"
#include "game/state/DataCentre.hpp"
#include "game/state/PlayerOptions.hpp"
#include "game/state/PlayerPrefs.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/device/DataFolder.hpp"
#include "platform/device/SettingsStore.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/device/Utf8.hpp"
#include "platform/input/Controls.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/input/Script.hpp"
#include "platform/input/SdlEventRouter.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/TextCache.hpp"
#include "platform/render/Window.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"
#include "platform/scene/Trace.hpp"

namespace kippo::app {
namespace {

constexpr double kLongestFrame = 0.25;  // a stalled window never feeds more than this to the clock

// A path from the command line may hold any bytes; the line shows them escaped.
void Fail(const std::string& line) { std::fprintf(stderr, "kipporoll: %s\n", platform::Utf8::Printable(line).c_str()); }

// KIPPO_SCREEN_SIZE=WxH draws headless frames (screenshots) at another size than the 1280x720
// reference, to look at layouts for other screens. Unset: the reference; malformed: none.
std::optional<glm::ivec2> HeadlessScreenSize(std::string& error) {
    const char* text = std::getenv("KIPPO_SCREEN_SIZE");
    if (!text || !*text) return platform::Screen::kReference;
    int width = 0, height = 0;
    char end = 0;
    if (std::sscanf(text, "%dx%d%c", &width, &height, &end) != 2 || width < 16 || height < 16 || width > 8192 ||
        height > 8192) {
        error = std::string("KIPPO_SCREEN_SIZE: \"") + text + "\" is not WIDTHxHEIGHT (16 to 8192 pixels each)";
        return std::nullopt;
    }
    return glm::ivec2(width, height);
}

}  // namespace

GameRunner::GameRunner(Options options) : options_(std::move(options)) {}

GameRunner::~GameRunner() { Shutdown(); }

int GameRunner::Run() {
    if (options_.checkLevels) return content::LevelChecker::Run(content::GameAssets::Folder(), std::cout, std::cerr);
    if (!Prepare()) return 2;
    int code = options_.listUi ? ListUi() : options_.headless ? RunHeadless() : RunWindowed();
    Shutdown();
    if (dumpFailed_ && code == 0) code = 1;
    return code;
}

bool GameRunner::Prepare() {
    if (!options_.log.empty() && !platform::Log::OpenFile(options_.log)) {
        Fail("--log: cannot write \"" + options_.log + "\"");
        return false;
    }
    if (!options_.trace.empty() && !platform::Trace::Open(options_.trace)) {
        Fail("--trace: cannot write \"" + options_.trace + "\"");
        return false;
    }
    if (options_.listUi) {
        // It only prints the controls' names: no save is read or written, no data folder made,
        // and the log stays off the terminal (a --log file still gets it).
        game::PlayerPrefs::KeepInMemory(true);
        platform::SettingsStore::KeepInMemory(true);
        platform::Log::SetEchoToStderr(false);
    } else if (!options_.dataDir.empty() && !platform::DataFolder::Set(options_.dataDir)) {
        Fail("--data-dir: cannot make the folder \"" + options_.dataDir + "\"");
        return false;
    }
    if (!options_.font.empty()) platform::TextCache::SetFontFile(options_.font);
    session_ = std::make_unique<GameSession>();
    if (engineSetup_) engineSetup_(session_->engine());
    if (!options_.record.empty()) {
        std::string error;
        if (!session_->Record(options_.record, error)) {
            Fail("--record: " + error);
            return false;
        }
    }
    if (!options_.listUi && !LoadScript()) return false;
    std::optional<GameSession::Level> level;
    if (options_.levelEpisode && options_.levelNumber) level = GameSession::Level{*options_.levelEpisode, *options_.levelNumber};
    session_->RegisterGame(level);
    // A player at the window answers the consent question of a first start; headless runs and
    // level shortcuts go on without consent and store no answer.
    session_->engine().Service<game::ConsentPolicy>().askPlayer =
        !options_.headless && !options_.listUi && !options_.levelEpisode;
    return true;
}

bool GameRunner::LoadScript() {
    if (options_.script.empty()) return true;
    platform::ScriptParse parsed = platform::LoadScript(options_.script);
    if (!parsed.ok()) {
        Fail(parsed.error);
        return false;
    }
    session_->Play(std::move(parsed.actions));
    return true;
}

void GameRunner::Shutdown() {
    if (!session_) return;
    session_->End();
    session_.reset();
    // After the quit events and the last saves of the closing objects.
    if (!options_.dumpState.empty()) {
        std::ofstream dump(options_.dumpState, std::ios::trunc);
        dump << game::DataCentre::ToJson() << '\n';
        dump.close();
        if (!dump) {
            Fail("--dump-state: cannot write \"" + options_.dumpState + "\"");
            dumpFailed_ = true;
        }
    }
    platform::Trace::Close();
    platform::Log::CloseFile();
}

int GameRunner::RunHeadless() {
    // No desktop to show a page on: an address the player asks for is only logged.
    platform::UrlOpener::SetLauncher([](const std::string& url) {
        platform::Log::Info("headless run: the address " + url + " is not shown");
        return true;
    });
    std::string sizeError;
    std::optional<glm::ivec2> screen = HeadlessScreenSize(sizeError);
    if (!screen) {
        Fail(sizeError);
        return 2;
    }
    platform::Engine& engine = session_->engine();
    engine.Service<platform::Screen>().SetSize(*screen);
    engine.LoadSceneImmediately(0);
    session_->RunUntil([] { return false; }, options_.until.value_or(GameSession::kForever));
    return 0;
}

int GameRunner::ListUi() {
    for (const std::string& name : ControlCatalogue::Collect(session_->engine())) std::printf("%s\n", name.c_str());
    return 0;
}

int GameRunner::RunWindowed() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Fail(std::string("cannot start SDL: ") + SDL_GetError());
        return 1;
    }
    int code = 0;
    {
        platform::Window window;
        std::string error;
        // The window comes back as the player left it: its size, and full screen or not.
        game::PlayerOptions& playerOptions = session_->engine().Service<game::PlayerOptions>();
        glm::ivec2 size = playerOptions.windowSize();
        if (!window.Open("Kippo Roll", size.x, size.y, options_.fullscreen || playerOptions.fullscreen(), error)) {
            Fail("cannot open a window: " + error + " (try --headless)");
            SDL_Quit();
            return 1;
        }
        EngineScriptTarget& target = session_->target();
        platform::Engine& engine = session_->engine();
        // Headless runs and --mute keep the mixer silent: sounds still run their course in game
        // time, nothing is heard. The device closes with the engine, before SDL_Quit.
        if (!options_.mute) engine.Service<platform::AudioMixer>().OpenDevice();
        platform::Renderer& renderer = engine.Service<platform::Renderer>();
        renderer.SetTarget(window.renderer());
        platform::SdlEventRouter router(engine);
        bool fullscreenOption = playerOptions.fullscreen();
        engine.LoadSceneImmediately(0);
        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        while (!engine.quitRequested()) {
            int width = 0, height = 0;
            SDL_GetRendererOutputSize(window.renderer(), &width, &height);
            engine.Service<platform::Screen>().SetSize({width, height});
            // The frame's length is known before its events, so recorded actions carry its time.
            Uint64 nowCounter = SDL_GetPerformanceCounter();
            double delta = static_cast<double>(nowCounter - last) / frequency;
            last = nowCounter;
            if (delta > kLongestFrame) delta = kLongestFrame;
            if (options_.until && session_->Now() + GameSession::kTimeTolerance >= *options_.until) break;
            session_->PrepareFrame(delta);
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                switch (router.Handle(event)) {
                    case platform::SdlEventRouter::Action::BackDown: target.SetBackKey(true); break;
                    case platform::SdlEventRouter::Action::BackUp: target.SetBackKey(false); break;
                    case platform::SdlEventRouter::Action::ToggleFullscreen:
                        window.ToggleFullscreen();
                        playerOptions.SetFullscreen(window.fullscreen());
                        fullscreenOption = window.fullscreen();
                        break;
                    case platform::SdlEventRouter::Action::Screenshot: renderer.RequestScreenshotInDataFolder(); break;
                    case platform::SdlEventRouter::Action::None: break;
                }
                switch (event.type) {
                    case SDL_QUIT: target.Quit(); break;
                    case SDL_WINDOWEVENT:
                        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !window.fullscreen())
                            playerOptions.SetWindowSize(window.windowedSize());
                        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) target.SetFocus(true);
                        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) target.SetFocus(false);
                        break;
                    case SDL_APP_WILLENTERBACKGROUND: target.SetAppPaused(true); break;
                    case SDL_APP_DIDENTERFOREGROUND: target.SetAppPaused(false); break;
                    default: break;
                }
            }
            engine.Service<platform::InputBindings>().PressWaiting();
            // The settings screen changes the option; the window follows a change of it.
            if (playerOptions.fullscreen() != fullscreenOption) {
                fullscreenOption = playerOptions.fullscreen();
                window.SetFullscreen(fullscreenOption);
            }
            session_->Frame(delta, true);
            window.SetTitle(WindowTitle(engine));
            SDL_RenderPresent(window.renderer());
            window.WaitForRefresh(nowCounter);
        }
        Shutdown();
    }
    SDL_Quit();
    return code;
}

}  // namespace kippo::app
