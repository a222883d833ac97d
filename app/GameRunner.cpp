#include "GameRunner.hpp"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>

#include "EngineScriptTarget.hpp"
#include "content/GameContent.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "game/levels/LevelShortcut.hpp"
#include "game/state/DataCentre.hpp"
#include "content/levels/LevelChecker.hpp"
#include "platform/device/DataFolder.hpp"
#include "platform/input/Script.hpp"
#include "platform/render/Window.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"
#include "platform/scene/Trace.hpp"

namespace kippo::app {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.25;  // a stalled window never feeds more than this to the clock

void Fail(const std::string& line) { std::fprintf(stderr, "kipporoll: %s\n", line.c_str()); }

}  // namespace

GameRunner::GameRunner(Options options) : options_(std::move(options)) {}

GameRunner::~GameRunner() { Shutdown(); }

int GameRunner::Run() {
    if (options_.checkLevels) return content::LevelChecker::Run(KIPPO_ASSETS_DIR, std::cout, std::cerr);
    if (options_.listUi) {
        Fail("--list-ui is not available in this build yet");
        return 2;
    }
    if (!Prepare()) return 2;
    int code = options_.headless ? RunHeadless() : RunWindowed();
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
    if (!options_.dataDir.empty() && !platform::DataFolder::Set(options_.dataDir)) {
        Fail("--data-dir: cannot make the folder \"" + options_.dataDir + "\"");
        return false;
    }
    engine_ = std::make_unique<platform::Engine>();
    content::RegisterGameContent(*engine_);
    if (options_.levelEpisode && options_.levelNumber) {
        // Waits for the game to start, then plays the level; kept across the scene loads.
        engine_->BuildBatch([&] {
            platform::GameObject& object = engine_->CreateObject("LevelShortcut");
            auto& shortcut = object.AddComponent<game::LevelShortcut>();
            shortcut.episode = *options_.levelEpisode;
            shortcut.level = *options_.levelNumber;
            engine_->DontDestroyOnLoad(object);
        });
    }
    return true;
}

void GameRunner::Shutdown() {
    if (!engine_) return;
    engine_->SendApplicationQuit();
    engine_.reset();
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
    std::optional<platform::ScriptPlayer> player;
    if (!options_.script.empty()) {
        platform::ScriptParse parsed = platform::LoadScript(options_.script);
        if (!parsed.ok()) {
            Fail(parsed.error);
            return 2;
        }
        player.emplace(std::move(parsed.actions));
    }
    EngineScriptTarget target(*engine_);
    platform::Engine& engine = *engine_;
    engine.LoadSceneImmediately(0);
    while (!engine.quitRequested()) {
        double now = engine.time().unscaledTime;
        if (options_.until && now + 1e-9 >= *options_.until) break;
        if (player) player->Apply(now + kHeadlessFrame, target);
        engine.StepFrame(kHeadlessFrame);
    }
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
        if (!window.Open("Kippo Roll", 1280, 720, options_.fullscreen, error)) {
            Fail("cannot open a window: " + error + " (try --headless)");
            SDL_Quit();
            return 1;
        }
        std::optional<platform::ScriptPlayer> player;
        if (!options_.script.empty()) {
            platform::ScriptParse parsed = platform::LoadScript(options_.script);
            if (!parsed.ok()) {
                Fail(parsed.error);
                SDL_Quit();
                return 2;
            }
            player.emplace(std::move(parsed.actions));
        }
        EngineScriptTarget target(*engine_);
        platform::Engine& engine = *engine_;
        // Headless runs and --mute keep the mixer silent: sounds still run their course in game
        // time, nothing is heard. The device closes with the engine, before SDL_Quit.
        if (!options_.mute) engine.Service<platform::AudioMixer>().OpenDevice();
        engine.LoadSceneImmediately(0);
        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        while (!engine.quitRequested()) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                switch (event.type) {
                    case SDL_QUIT: target.Quit(); break;
                    case SDL_KEYDOWN:
                    case SDL_KEYUP: {
                        bool down = event.type == SDL_KEYDOWN;
                        if (event.key.repeat) break;
                        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                            target.SetBackKey(down);
                        if (event.key.keysym.sym == SDLK_F11 && down) window.ToggleFullscreen();
                        break;
                    }
                    case SDL_WINDOWEVENT:
                        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) target.SetFocus(true);
                        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) target.SetFocus(false);
                        break;
                    case SDL_APP_WILLENTERBACKGROUND: target.SetAppPaused(true); break;
                    case SDL_APP_DIDENTERFOREGROUND: target.SetAppPaused(false); break;
                    default: break;
                }
            }
            Uint64 nowCounter = SDL_GetPerformanceCounter();
            double delta = static_cast<double>(nowCounter - last) / frequency;
            last = nowCounter;
            if (delta > kLongestFrame) delta = kLongestFrame;
            double now = engine.time().unscaledTime;
            if (options_.until && now + 1e-9 >= *options_.until) break;
            if (player) player->Apply(now + delta, target);

            SDL_SetRenderDrawColor(window.renderer(), 110, 170, 230, 255);
            SDL_RenderClear(window.renderer());
            engine.StepFrame(delta, true);
            SDL_RenderPresent(window.renderer());
        }
        Shutdown();
    }
    SDL_Quit();
    return code;
}

}  // namespace kippo::app
