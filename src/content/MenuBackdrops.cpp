/*
 * Draws one cartoon sky from plain shapes and sets three screens on it: the title screen, the
 * backdrop behind the world map and the loading screen. Each builder calls SkyBackdrop before
 * adding anything else, because widgets made later are drawn over earlier ones. Two builders
 * create their own canvas object, while the loading screen is drawn on a canvas the caller
 * supplies and hands back its progress bar. Movement is left to a drift component on the clouds
 * and a looping tween on the hopping ball.
 */
#include "content/MenuBackdrops.hpp"

#include <array>

#include "content/BallLook.hpp"
#include "content/MenuLook.hpp"
#include "game/camera/UITextureParallex.hpp"
#include "game/menus/MainMenuController.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressBar.hpp"

namespace kippo::content {

using platform::Engine;
using platform::GameObject;
using platform::Shape;
using namespace look;

void SkyBackdrop(Engine& engine, GameObject& parent) {
    Cover(engine, parent, "Sky").AddComponent<platform::Image>(Shape::Gradient(Rgb(200, 236, 255)), Rgb(80, 170, 245));
    GameObject& sun =
        Picture(engine, parent, "Sun", At({-130, -190}, {130, 130}, {1, 1}), Shape::Circle(), Rgb(255, 222, 89))
            .gameObject();
    Picture(engine, sun, "Glow", Centred({0, 0}, {200, 200}), Shape::Ring(20), Rgb(255, 236, 140, 0.45f));
    // A band of clouds and its clone side by side, drifting left for ever; wider than any
    // screen's canvas, so the pair always covers it.
    constexpr glm::vec2 kBand{2600, 300};
    std::array<GameObject*, 2> bands{};
    for (size_t copy = 0; copy < bands.size(); ++copy) {
        // Both copies share an anchor and differ by exactly one band width, so the second starts
        // at x = 2600, where the first ends.
        GameObject& band = Widget(engine, parent, copy == 0 ? "Clouds" : "Clouds clone",
                                  At({kBand.x * static_cast<float>(copy), 0}, kBand, {0, 0.8f}));
        struct Cloud {
            glm::vec2 anchor;
            float scale;
        };
        // Anchors are fractions of the band, so 0.24 lies 624 units from its left edge. Both bands
        // get the same five clouds, which keeps the pair interchangeable as they drift.
        for (const Cloud& c : {Cloud{{0.07f, 0.55f}, 1.0f}, Cloud{{0.24f, 0.8f}, 0.7f}, Cloud{{0.4f, 0.3f}, 0.85f},
                               Cloud{{0.62f, 0.7f}, 1.1f}, Cloud{{0.84f, 0.4f}, 0.75f}}) {
            GameObject& cloud = Widget(engine, band, "Cloud", At({0, 0}, glm::vec2(220, 90) * c.scale, c.anchor));
            for (glm::vec3 puff : {glm::vec3(-60, -10, 80), glm::vec3(0, 8, 110), glm::vec3(62, -8, 84)}) {
                Picture(engine, cloud, "Puff", Centred(glm::vec2(puff) * c.scale, glm::vec2(puff.z * c.scale)),
                        Shape::Circle(), Rgb(255, 255, 255, 0.92f));
            }
        }
        bands[copy] = &band;
    }
    // One component on the first band moves the pair, so both bands must exist before it is wired
    // up. At 15 units a second a band takes about 173 seconds to pass.
    auto& drift = bands[0]->AddComponent<game::UITextureParallex>();
    drift.ParallaxSpeed = 150;  // 15 canvas units a second: a lazy summer sky
    drift._clone = bands[1];
    // The hills are circles sunk below the bottom edge: 900 - 560 leaves a cap 340 units high, and
    // 1000 - 700 leaves 300.
    Picture(engine, parent, "FarHill", At({0, -560}, {1400, 900}, {0.22f, 0}), Shape::Circle(), Rgb(150, 215, 110));
    Picture(engine, parent, "NearHill", At({0, -700}, {1700, 1000}, {0.8f, 0}), Shape::Circle(), Rgb(104, 190, 84));
    // Wider than any screen's canvas, so the grass reaches both edges.
    Picture(engine, parent, "Ground", At({0, 0}, {6000, 70}, {0.5f, 0}), Shape::Box(), Rgb(80, 160, 64));
}

void BuildTitleScreen(Engine& engine) {
    GameObject& screen = engine.CreateObject("TitleScreen");
    screen.AddComponent<platform::Canvas>();
    SkyBackdrop(engine, screen);
    TitleCaption(engine, screen, kGameName, Centred({0, 150}, {1000, 160}), 140);
    Caption(engine, screen, "Tagline", Centred({0, 50}, {900, 50}), "roll, jump and smile!", 36, Rgb(30, 60, 120),
            false);
    // Kippo hops while the game gets ready, the friends look on.
    GameObject& hop = Widget(engine, screen, "Hop", Centred({0, -150}, {150, 150}));
    BallPicture(engine, hop, "Kippo", 0, Centred({0, 0}, {150, 150}));
    // The tween moves the holder, so the ball's body and face rise together: 0.42 seconds up,
    // slowing towards the top, then the same back down.
    platform::Tween::MoveBy(hop, {0, 90, 0},
                            {.time = 0.42, .ease = platform::Ease::OutQuad, .loopType = platform::LoopType::PingPong});
    BallPicture(engine, screen, "Dodido", 1, Centred({-300, -190}, {100, 100}));
    BallPicture(engine, screen, "Aqua", 4, Centred({300, -190}, {100, 100}));
    TitleCaption(engine, screen, "Loading...", At({0, 90}, {400, 40}, {0.5f, 0}), 28);
}

// Order -10 keeps this canvas behind the menus, which default to 10. The main menu must already
// exist, since without it the backdrop is never handed over; the assignment replaces the whole
// list.
void BuildWorldMapBackdrop(Engine& engine) {
    GameObject& backdrop = engine.CreateObject("MenuBackdrop");
    backdrop.AddComponent<platform::Canvas>().sortingOrder = -10;
    SkyBackdrop(engine, backdrop);
    // The menus live on with the menu stack; this backdrop is the scene's and goes with it.
    if (auto* mainMenu = engine.FindObjectOfType<game::MainMenuController>(true))
        mainMenu->BackGroundAndOthers = {platform::Handle<GameObject>(&backdrop)};
}

platform::ProgressBar& LoadingScreenLook(Engine& engine, GameObject& screen) {
    SkyBackdrop(engine, screen);
    TitleCaption(engine, screen, kGameName, Centred({0, 0}, {1000, 130}, {0.5f, 0.72f}), 104);
    // Kippo hops on the spot while the level loads, as on the title screen.
    GameObject& hop = Widget(engine, screen, "Hop", Centred({0, -40}, {150, 150}, {0.5f, 0.44f}));
    BallPicture(engine, hop, "Ball", 0, Centred({0, 0}, {150, 150}));
    platform::Tween::MoveBy(hop, {0, 80, 0},
                            {.time = 0.42, .ease = platform::Ease::OutQuad, .loopType = platform::LoopType::PingPong});

    TitleCaption(engine, screen, "Loading...", Centred({0, 0}, {600, 60}, {0.5f, 0.22f}), 40);
    GameObject& holder = Widget(engine, screen, "Bar", {0.5f, 0.14f}, {620, 40});
    auto& bar = holder.AddComponent<platform::ProgressBar>();
    // Takes the ink's red, green and blue but swaps in its own alpha, so the sky shows through the
    // track.
    bar.trackColor = glm::vec4(glm::vec3(kInk), 0.3f);
    bar.fillColor = kSun;
    bar.cornerRadius = 20;
    bar.padding = 6;
    return bar;
}

}  // namespace kippo::content
