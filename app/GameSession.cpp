#include "GameSession.hpp"

#include "content/GameContent.hpp"
#include "game/levels/LevelShortcut.hpp"
#include "platform/input/Controls.hpp"
#include "platform/render/Renderer.hpp"

namespace kippo::app {

GameSession::GameSession() : engine_(std::make_unique<platform::Engine>()), target_(*engine_, &recorder_) {
    PrepareFrame(kFrame);
}

GameSession::~GameSession() {
    if (!engine_) return;
    // Buttons let go as the engine closes down: no action of the player's, so the recorder
    // does not hear of it.
    if (auto* controls = engine_->FindService<platform::Controls>()) controls->SetObserver({});
    engine_.reset();
}

void GameSession::RegisterGame(std::optional<Level> level) {
    content::RegisterGameContent(*engine_);
    if (!level) return;
    // Kept across the scene loads; it acts once the menu has finished loading.
    engine_->BuildBatch([&] {
        platform::GameObject& object = engine_->CreateObject("LevelShortcut");
        auto& shortcut = object.AddComponent<game::LevelShortcut>();
        shortcut.episode = level->episode;
        shortcut.level = level->number;
        engine_->DontDestroyOnLoad(object);
    });
}

bool GameSession::Record(const std::string& path, std::string& error) {
    if (!recorder_.Open(path, error)) return false;
    // Every control going down or up, however it was pressed: pointer, keys, script or tool.
    engine_->Service<platform::Controls>().SetObserver([this](std::string_view name, bool pressed) {
        recorder_.Record(pressed ? platform::ScriptAction::Kind::Press : platform::ScriptAction::Kind::Release, name);
    });
    return true;
}

void GameSession::Play(std::vector<platform::ScriptAction> actions) {
    player_.emplace(std::move(actions));
}

void GameSession::PrepareFrame(double delta) {
    recorder_.SetFrameTime(Now() + delta);
}

void GameSession::Frame(double delta, bool draw) {
    PrepareFrame(delta);
    if (player_) player_->Apply(Now() + delta, target_);
    const platform::Renderer* renderer = engine_->FindService<platform::Renderer>();
    engine_->StepFrame(delta, draw || (renderer && renderer->capturePending()));
    PrepareFrame(kFrame);
    // Taps were down for the frame just run; they let go first thing before the next one, as a
    // script's taps do, so a tool may tap the same control again right away.
    std::vector<std::string> taps;
    taps.swap(taps_);
    for (const std::string& control : taps) Release(control);
}

void GameSession::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void GameSession::Step(double seconds) {
    RunUntil([] { return false; }, seconds);
}

bool GameSession::Press(std::string_view control) {
    return target_.Press(control, true) == platform::Controls::Result::Done;
}

void GameSession::Release(std::string_view control) {
    target_.Press(control, false);
}

bool GameSession::Tap(std::string_view control) {
    if (!Press(control)) return false;
    taps_.emplace_back(control);
    return true;
}

bool GameSession::TapWhenShown(std::string_view control, double maxSeconds) {
    if (!RunUntil([&] { return Tap(control); }, maxSeconds)) return false;
    Frames(2);
    return true;
}

void GameSession::End() {
    if (!engine_) return;
    target_.FinishRecording();
    // Buttons let go as their menus close down; that is no action of the player's.
    engine_->Service<platform::Controls>().SetObserver({});
    engine_->SendApplicationQuit();
    engine_.reset();
}

}  // namespace kippo::app
