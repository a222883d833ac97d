/*
 * Watches the count of failed saves and, whenever it changes, puts the reason on a banner for a
 * few seconds. The builder places the component on a screen that outlives scene loads and gives it
 * handles to a child banner and its label. The banner is a child so that hiding it does not switch
 * off the component that has to show it again.
 */
#include "content/SaveProblemNotice.hpp"

#include "content/MenuLook.hpp"
#include "game/state/PlayerPrefs.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

namespace kippo::content {

void SaveProblemNotice::Update() {
    platform::GameObject* shown = banner.Get();
    if (!shown) return;
    // Unscaled: a paused level or a menu that stops time must not keep the notice up for ever.
    double now = engine().time().unscaledTime;
    int failures = game::PlayerPrefs::FailedFlushes();
    // Several failures between two frames give one showing with the latest reason. A new failure
    // while the banner is up replaces the text and starts the full time again.
    if (failures != seenFailures_) {
        seenFailures_ = failures;
        if (platform::Label* label = text.Get())
            label->text = "Progress could not be saved: " + game::PlayerPrefs::FlushProblem();
        hideAt_ = now + kShownSeconds;
        shown->SetActive(true);
    } else if (shown->activeSelf() && now >= hideAt_) {
        shown->SetActive(false);
    }
}

void BuildSaveProblemNotice(platform::Engine& engine) {
    using namespace look;
    // Above every menu and popup, and above the loading screen.
    platform::GameObject& screen = Screen(engine, nullptr, "SaveProblemNotice", 900);
    engine.DontDestroyOnLoad(screen);
    auto& notice = screen.AddComponent<SaveProblemNotice>();
    const glm::vec2 size{1180, 60};
    const glm::vec2 top{0.5f, 1.0f};
    platform::GameObject& holder = Widget(engine, screen, "Banner", top, size, {0, -50});
    Picture(engine, holder, "Shadow", platform::Shape::Box(24), kShadow, {0.5f, 0.5f}, size, {0, -6});
    platform::Image& face = Picture(engine, holder, "Face", platform::Shape::Box(24), kCoral, {0.5f, 0.5f}, size);
    platform::Label& label =
        Text(engine, face.gameObject(), "Text", "", 22, kWhite, {0.5f, 0.5f}, size - glm::vec2(40, 0));
    notice.banner = &holder;
    notice.text = &label;
    holder.SetActive(false);
}

}  // namespace kippo::content
