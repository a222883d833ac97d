/*
 * Builds the menus of the world map with their popups: main menu, episode carousel, level
 * selection, ball roster, store, settings and free gems. BuildWorldMapMenus first makes all the
 * controllers and then runs one builder for each menu, which creates the widgets, hands the
 * controller the objects it shows, hides or fills, and ties each button to a controller method.
 * Many objects share a place and some start hidden, since the controllers choose what is seen.
 * LinkWorldMapMenus comes last, once the level's menus exist too, and sets which menus each one
 * may lead to.
 */
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "content/BallLook.hpp"
#include "content/MenuBuilders.hpp"
#include "content/MenuLook.hpp"
#include "content/OptionsMenus.hpp"
#include "content/MenuStack.hpp"
#include "content/levels/LevelMapFiles.hpp"
#include "game/core/GameShape.hpp"
#include "game/menus/BallMenuController.hpp"
#include "game/menus/EpisodeSelectionController.hpp"
#include "game/menus/GetGemController.hpp"
#include "game/menus/PersonalisedAdsMeta.hpp"
#include "game/menus/LevelSelectionMenuController.hpp"
#include "game/menus/MainMenuController.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/menus/PopupMenuController.hpp"
#include "game/menus/SettingsMenuController.hpp"
#include "game/menus/StoreMenuController.hpp"
#include "game/menus/ZoBallMenuBallController.hpp"
#include "game/menus/ZoBallUnlockMeta.hpp"
#include "game/menus/ZoDailyGiftMenuController.hpp"
#include "game/menus/ZoLevelSelectStarEarnMeta.hpp"
#include "game/menus/ZoLevelUnlockMeta.hpp"
#include "game/menus/ZoMenuBallMyTeam.hpp"
#include "game/menus/ZoMusicMeta.hpp"
#include "game/menus/ZoSoundMeta.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/FocusGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressBar.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRect.hpp"

namespace kippo::content {

using game::GameShape;
using platform::Engine;
using platform::GameObject;
using platform::Shape;

namespace {

using namespace look;
using namespace menus;

// The episodes' own colours: the card's panel, its sky (top, bottom), its land and its buttons.
struct EpisodeLook {
    // Serves as the caption on the card and on the level panel, as an object name and as the end
    // of the Play button's control name, so a change of wording also changes the control.
    const char* name;
    glm::vec4 panel;
    glm::vec4 skyTop;
    glm::vec4 skyBottom;
    glm::vec4 land;
    glm::vec4 landFar;
    glm::vec4 accent;
};
// The index counts from 0, while the controllers are given index + 1 as the episode number. If
// kEpisodeCount grows without a new row here, the last entry is filled with zeros and its name is
// null, which the string building below cannot take. A smaller count does not compile.
const std::array<EpisodeLook, GameShape::kEpisodeCount> kEpisodes{{
    {"DerezIdude", Rgb(232, 250, 220), Rgb(90, 180, 250), Rgb(200, 236, 255), Rgb(88, 186, 72), Rgb(150, 218, 110),
     Rgb(52, 168, 83)},
    {"Desert", Rgb(255, 242, 214), Rgb(255, 170, 90), Rgb(255, 226, 160), Rgb(236, 176, 84), Rgb(250, 206, 120),
     Rgb(230, 126, 34)},
    {"Forest", Rgb(222, 244, 236), Rgb(86, 164, 150), Rgb(204, 238, 214), Rgb(30, 110, 76), Rgb(70, 150, 110),
     Rgb(22, 128, 98)},
}};

constexpr int kLevelsPerPage = 10;
// Whole division: levels beyond the last full page would get no tile, so 25 levels would make 2
// pages and drop 5. Keep the count a multiple of ten. The ten is also built into the tile layout,
// which is two rows of five.
constexpr int kLevelPages = GameShape::kLevelsPerEpisode / kLevelsPerPage;

// Where gems come from, for the popups that say gems are short.
std::string GemsHint() {
    return "Claim your daily gift every day for " + GameShape::GiftRangeText() + " free gems.";
}

// A hill band whose top edge rolls like a sine wave, inside a box of `size`.
Shape RollingBand(glm::vec2 size, float waves, float height, float phase) {
    // The outline runs along the top edge from left to right in 25 points, then down the right
    // side and back along the bottom. The order matters, as the points are joined in turn.
    // Coordinates are relative to the centre of the box.
    std::vector<glm::vec2> points;
    glm::vec2 h = size * 0.5f;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        float t = static_cast<float>(i) / kSteps;
        // The cosine term goes from 0 at a crest to 2 at a trough, so after halving, the edge
        // moves between the top of the box and `height` below it. For a box 130 high and a height
        // of 50 that is from 65 down to 15. Both `waves` and `phase` count whole waves, so a phase
        // of 0.5 starts in a trough. A height above the box's own would push the edge through its
        // bottom.
        float y = h.y - height * (1 - std::cos((t * waves + phase) * 6.2831853f)) * 0.5f;
        points.push_back({-h.x + t * size.x, y});
    }
    points.push_back({h.x, -h.y});
    points.push_back({-h.x, -h.y});
    return Shape::Polygon(points);
}

// --- popups ---

struct Popup {
    GameObject* root = nullptr;   // what the presenter opens and closes
    GameObject* panel = nullptr;  // where its content goes
};

// Makes the frame that the popups here share and leaves the buttons to the caller. With an empty
// message no label is made, which keeps the middle of the panel free for other content, as the
// gift popup needs. The caller also has to hand `root` to the controller that opens the popup.
Popup MakePopup(Engine& engine, const MenuStackRoot& stack, const char* name, glm::vec2 size, const std::string& title,
                const std::string& message, glm::vec4 titleColor = look::kInk) {
    Popup popup;
    popup.root = &PopupScreen(engine, stack, name);
    popup.panel = &Panel(engine, *popup.root, "Panel", Centred({0, 0}, size));
    Caption(engine, *popup.panel, "Title", At({0, -22}, {size.x - 40, 64}, {0.5f, 1}), title, 46, titleColor);
    if (!message.empty()) {
        auto& text = Caption(engine, *popup.panel, "Message", At({0, -96}, {size.x - 80, 120}, {0.5f, 1}), message, 28,
                             look::kInk, false);
        text.wrap = true;
    }
    return popup;
}

// Closing a popup takes both steps, or the blur stays behind it.
std::function<void()> ClosePopup(game::PopupMenuController& popups, GameObject& popup) {
    // The callback runs long after this call, so it keeps a handle and asks it for the object at
    // the press, instead of holding a reference to a popup that may be gone by then.
    platform::Handle<GameObject> target(&popup);
    return On(&popups, [target](game::PopupMenuController& p) {
        p.DisablePopup(target.Get());
        p.Unlock();
    });
}

// For popups with a single way out. The stack's popup presenter must exist already, because it is
// dereferenced while the button is being built.
void OkayButton(Engine& engine, const MenuStackRoot& stack, const Popup& popup, const std::string& control,
                const std::string& caption = "OK") {
    platform::Button& ok =
        PushButton(engine, *popup.panel, control, At({0, 30}, {240, 92}, {0.5f, 0}), caption, look::kMint, 34);
    ok.onClick = ClosePopup(*stack.popups, *popup.root);
}

// Two buttons side by side at the bottom of a popup: the second one closes it.
platform::Button& ChoiceButtons(Engine& engine, const MenuStackRoot& stack, const Popup& popup,
                                const std::string& goControl, const std::string& goCaption, glm::vec4 goColor,
                                const std::string& closeControl, const std::string& closeCaption) {
    // Only the closing button is wired here. The caller must set onClick on the returned one, and
    // if that press should also close the popup, its callback has to do so itself, as in
    // ShortWalletPopup. The buttons reach from -246 to 246 with a gap of 20 between them, so the
    // panel has to be wider than 492.
    platform::Button& go =
        PushButton(engine, *popup.panel, goControl, At({-128, 30}, {236, 92}, {0.5f, 0}), goCaption, goColor, 30);
    platform::Button& close = PushButton(engine, *popup.panel, closeControl, At({128, 30}, {236, 92}, {0.5f, 0}),
                                         closeCaption, look::kSlate, 30);
    close.onClick = ClosePopup(*stack.popups, *popup.root);
    return go;
}

// A wrapped present: box, lid, ribbon and bow.
GameObject& GiftBox(Engine& engine, GameObject& parent, const char* name, Place place) {
    // All parts are fractions of the given size, measured from the bottom, so the present scales
    // as one. The lid starts at 58 percent while the box reaches 62, an overlap that hides the
    // seam. The ribbon ends at 78 percent, the lid's top, and there the bow's two rings begin. At
    // a size of 220 the lid starts at 127.6 and the box ends at 136.4.
    GameObject& gift = Widget(engine, parent, name, place);
    glm::vec2 s = place.size;
    Picture(engine, gift, "Box", {{0.5f, 0}, {0, 0}, {s.x * 0.84f, s.y * 0.62f}, {0.5f, 0}}, Shape::Box(10),
            look::kPink);
    Picture(engine, gift, "Lid", {{0.5f, 0}, {0, s.y * 0.58f}, {s.x, s.y * 0.2f}, {0.5f, 0}}, Shape::Box(10),
            Rgb(255, 120, 160));
    Picture(engine, gift, "Ribbon", {{0.5f, 0}, {0, 0}, {s.x * 0.16f, s.y * 0.78f}, {0.5f, 0}}, Shape::Box(),
            look::kSun);
    for (float side : {-1.0f, 1.0f}) {
        Picture(engine, gift, "Bow",
                {{0.5f, 0}, {side * s.x * 0.15f, s.y * 0.78f}, {s.x * 0.3f, s.y * 0.2f}, {0.5f, 0}},
                Shape::Ring(s.x * 0.06f), look::kSun);
    }
    return gift;
}

// No call here starts the burst: playOnEnable leaves that to the moment its object is enabled.
// Place it inside something that is switched on when the confetti should fly. The end colour has
// an alpha of 0, so the stars fade out instead of vanishing at full strength.
GameObject& Confetti(Engine& engine, GameObject& parent, Place place, std::uint32_t seed, int count = 40) {
    auto& burst = Widget(engine, parent, "Confetti", place).AddComponent<platform::ParticleBurst>();
    burst.count = count;
    burst.lifetime = 1.4f;
    burst.speedMin = 160;
    burst.speedMax = 420;
    burst.gravity = {0, -420};
    burst.startSize = 18;
    burst.endSize = 6;
    burst.startColor = look::kSun;
    burst.endColor = Rgb(255, 92, 138, 0);
    burst.shape = StarShape();
    burst.playOnEnable = true;
    burst.seed = seed;
    return burst.gameObject();
}

// Makes three views in the middle of one panel, for the waiting present, the shaking present and
// the gems won, and two buttons on one spot below them. None of these is hidden here; the
// controller receives them all and decides which one is seen. A further view has to be handed over
// in the same way, or it would cover the others.
Popup BuildGiftPopup(Engine& engine, const MenuStackRoot& stack) {
    Popup popup = MakePopup(engine, stack, "GiftPopup", {600, 520}, "Daily Gift!", "");
    auto& gift = popup.root->AddComponent<game::ZoDailyGiftMenuController>();
    GameObject& panel = *popup.panel;
    gift.GiftIntro = &GiftBox(engine, panel, "GiftIntro", Centred({0, 34}, {220, 220}));
    Caption(engine, *gift.GiftIntro, "Hint", At({0, -34}, {520, 40}, {0.5f, 0}), "A present is waiting for you", 28,
            look::kInk, false);

    GameObject& opening = Widget(engine, panel, "GiftClaim", Centred({0, 10}, {260, 260}));
    GameObject& shaking = GiftBox(engine, opening, "Shaking", Centred({0, 0}, {220, 220}));
    // Turns the inner box and not GiftClaim itself, so the confetti beside it does not rock along.
    // PingPong takes the box back the same way instead of turning it further each time.
    platform::Tween::RotateBy(
        shaking, {0, 0, 8},
        {.time = 0.08, .ease = platform::Ease::InOutSine, .loopType = platform::LoopType::PingPong});
    Confetti(engine, opening, Centred({0, 60}, {10, 10}), 11, 60);
    gift.GiftClaim = &opening;

    GameObject& gems = Widget(engine, panel, "Gifts", Centred({0, 20}, {420, 240}));
    for (int i = 0; i < 5; ++i) {
        // Spreads five gems in a shallow arch: x runs from -140 to 140 in steps of 70 and the
        // height drops by a quarter of the distance from the middle. The middle gem is at 70, its
        // neighbours at 52.5 and the outer two at 35.
        float x = static_cast<float>(i - 2) * 70;
        GemIcon(engine, gems, Centred({x, 70 - std::abs(x) * 0.25f}, {64, 60}));
    }
    gift.TotalReward = &Caption(engine, gems, "Reward", Centred({0, -40}, {400, 90}), "+0", 76, Rgb(20, 150, 190));
    Caption(engine, gems, "Unit", Centred({0, -105}, {400, 40}), "gems", 30, look::kInk, false);
    gift.Gifts = &gems;

    platform::Button& claim =
        PushButton(engine, panel, "Gift/Claim", At({0, 30}, {260, 96}, {0.5f, 0}), "Claim", look::kOrange, 38);
    claim.onClick = On(&gift, [](game::ZoDailyGiftMenuController& g) { g.Claim(); });
    gift.ClaimButton = &claim.gameObject();
    platform::Button& okay =
        PushButton(engine, panel, "Gift/Okay", At({0, 30}, {260, 96}, {0.5f, 0}), "Great!", look::kMint, 38);
    // Only closes the popup. The claim itself has been made by the other button, which lies on the
    // same spot.
    okay.onClick = ClosePopup(*stack.popups, *popup.root);
    gift.OkayButton = &okay.gameObject();
    return popup;
}

// --- the main menu ---

void BuildMainMenu(Engine& engine, game::MainMenuController& menu, const WorldMapMenus& menus,
                   const MenuStackRoot& stack) {
    GameObject& root = menu.gameObject();
    WalletBar(engine, root);
    TitleCaption(engine, root, kGameName, At({0, -70}, {900, 130}, {0.5f, 1}), 110);
    Caption(engine, root, "Tagline", At({0, -190}, {900, 44}, {0.5f, 1}), "roll, jump and smile!", 32, Rgb(30, 60, 120),
            false);
    BallPicture(engine, root, "Kippo", 0, Centred({-360, 40}, {150, 150}));
    BallPicture(engine, root, "Aqua", 4, Centred({360, 40}, {120, 120}));

    platform::Button& play =
        PushButton(engine, root, "MainMenu/Play", Centred({0, 20}, {380, 112}), "Play", look::kOrange, 56);
    // The target controller exists at this point, but its menu is still empty, because
    // BuildEpisodes runs after this builder. That is fine as long as only the pointer is used
    // here.
    play.onClick = SwitchTo(menu, menus.episodes);
    platform::Button& balls =
        PushButton(engine, root, "MainMenu/Balls", Centred({-150, -124}, {270, 96}), "Balls", look::kPink, 40);
    balls.onClick = SwitchTo(menu, menus.balls);
    platform::Button& settings = PushButton(engine, root, "MainMenu/Settings", Centred({150, -124}, {270, 96}),
                                            "Settings", look::kGrape, 40);
    settings.onClick = SwitchTo(menu, menus.settings);

    menu.claimRewardPopup = BuildGiftPopup(engine, stack).root;

    Popup quit = MakePopup(engine, stack, "QuitPopup", {560, 330}, "Leave Kippo Roll?", "Your progress is saved.");
    platform::Button& yes = ChoiceButtons(engine, stack, quit, "Quit/Yes", "Quit", look::kRed, "Quit/No", "Stay");
    // ChoiceButtons leaves this button without an action, so it is set here. The other button,
    // "Stay", already closes the popup.
    yes.onClick = On(stack.popups, [](game::PopupMenuController& p) { p.QuitGame(); });
    menu.AskForQuit = quit.root;
}

// --- the episode carousel ---

GameObject& EpisodeArt(Engine& engine, GameObject& card, int episode) {
    // This local has the same name as the namespace `look`. Before `::` the language considers
    // only namespaces, types and templates, so look::kWhite and look.land can stand side by side
    // in this function.
    const EpisodeLook& look = kEpisodes[static_cast<size_t>(episode)];
    glm::vec2 size{400, 250};
    GameObject& art =
        Picture(engine, card, "Art", At({0, -20}, size, {0.5f, 1}), Shape::Gradient(look.skyBottom), look.skyTop)
            .gameObject();
    // The picture is built from back to front, since later siblings cover earlier ones. This
    // switch adds what belongs in the sky, then come the two bands of land, and the second switch
    // adds what stands on them. Moving a piece from one switch to the other changes whether the
    // hills hide it.
    switch (episode) {
        case 0:
            Picture(engine, art, "Sun", Centred({130, 70}, {70, 70}), Shape::Circle(), Rgb(255, 222, 89));
            for (float x : {-110.0f, 40.0f}) {
                GameObject& cloud = Widget(engine, art, "Cloud", Centred({x, 80}, {120, 50}));
                // Each puff packs its centre into x and y and its diameter into z; the conversion
                // to vec2 drops the z.
                for (glm::vec3 puff : {glm::vec3(-30, -5, 44), glm::vec3(0, 4, 56), glm::vec3(30, -4, 44)})
                    Picture(engine, cloud, "Puff", Centred(glm::vec2(puff), glm::vec2(puff.z)), Shape::Circle(),
                            look::kWhite);
            }
            break;
        case 1:
            Picture(engine, art, "Sun", Centred({-110, 50}, {110, 110}), Shape::Circle(), Rgb(255, 240, 170));
            break;
        // Takes any index above 1, so a further episode would get the forest until it has a case
        // of its own. The canopy is nine circles from -172 to 172 in steps of 43. At 56 wide the
        // outer ones end at 172 + 28 = 200, exactly the edge of the picture, which is 400 wide.
        default:
            // Light falling through the canopy, as in the episode's levels.
            for (float x : {-120.0f, -10.0f, 100.0f})
                Picture(engine, art, "Light", Centred({x + 30, 20}, {60, 200}),
                        Shape::Polygon({{-14, 100}, {14, 100}, {40, -100}, {0, -100}}), Rgb(255, 250, 215, 0.2f));
            // The canopy's edge along the top, inside the picture.
            for (float x = -172; x <= 172; x += 43)
                Picture(engine, art, "Canopy", Centred({x, 105}, {56, 40}), Shape::Circle(), Rgb(36, 96, 66));
            break;
    }
    // Both bands stand on the bottom edge. The far one's top rolls between 80 and 130 and the near
    // one's between 50 and 80, so the near land cannot cover the far hills completely. Raising the
    // near band above 80 would start to swallow the valleys behind it.
    Picture(engine, art, "FarLand", At({0, 0}, {size.x, 130}, {0.5f, 0}), RollingBand({size.x, 130}, 1.5f, 50, 0.2f),
            look.landFar);
    Picture(engine, art, "Land", At({0, 0}, {size.x, 80}, {0.5f, 0}), RollingBand({size.x, 80}, 2.2f, 30, 0.6f),
            look.land);
    switch (episode) {
        case 0:  // a flag on the green
            Picture(engine, art, "Pole", At({110, 60}, {6, 90}, {0.5f, 0}), Shape::Box(), Rgb(90, 70, 50));
            Picture(engine, art, "Flag", At({134, 122}, {48, 30}, {0.5f, 0}),
                    Shape::Polygon({{-24, 15}, {24, 0}, {-24, -15}}), look::kRed);
            break;
        case 1:  // cacti
            // The third number is the plant's scale. It multiplies sizes, offsets and corner radii
            // alike, so that the arms stay attached to the trunk: at 0.8 the trunk is 17.6 wide
            // and the arms sit 16 from its middle.
            for (glm::vec3 c : {glm::vec3(-120, 40, 1), glm::vec3(100, 30, 0.8f)}) {
                GameObject& cactus = Widget(engine, art, "Cactus", At({c.x, c.y}, glm::vec2(70, 100) * c.z, {0.5f, 0}));
                Picture(engine, cactus, "Trunk", At({0, 0}, glm::vec2(22, 100) * c.z, {0.5f, 0}), Shape::Box(10 * c.z),
                        Rgb(60, 150, 70));
                Picture(engine, cactus, "Arm", At({-20 * c.z, 40 * c.z}, glm::vec2(14, 40) * c.z, {0.5f, 0}),
                        Shape::Box(7 * c.z), Rgb(60, 150, 70));
                Picture(engine, cactus, "Arm", At({20 * c.z, 30 * c.z}, glm::vec2(14, 36) * c.z, {0.5f, 0}),
                        Shape::Box(7 * c.z), Rgb(60, 150, 70));
            }
            break;
        default:  // pine trees
            // The third number scales the whole tree. The crown starts at 20 and the trunk ends at
            // 30, so they overlap and show no gap at any scale. The crown's corner points are
            // relative to the centre of its own 80 by 110 box, hence the halves 40 and 55, and
            // they must be scaled together with that box.
            for (glm::vec3 t : {glm::vec3(-130, 40, 1), glm::vec3(-60, 30, 0.75f), glm::vec3(90, 36, 1.1f)}) {
                GameObject& tree = Widget(engine, art, "Tree", At({t.x, t.y}, glm::vec2(80, 130) * t.z, {0.5f, 0}));
                Picture(engine, tree, "Trunk", At({0, 0}, glm::vec2(14, 30) * t.z, {0.5f, 0}), Shape::Box(),
                        Rgb(110, 70, 40));
                Picture(engine, tree, "Crown", At({0, 20 * t.z}, glm::vec2(80, 110) * t.z, {0.5f, 0}),
                        Shape::Polygon({glm::vec2(0, 55) * t.z, glm::vec2(40, -55) * t.z, glm::vec2(-40, -55) * t.z}),
                        Rgb(20, 90, 60));
            }
            break;
    }
    return art;
}

// Stars twinkling down both sides of the focused card, in the room between it and the arrows:
// over the card, and its Play button above all, they would look like specks of dirt.
GameObject& CardEffects(Engine& engine, GameObject& card) {
    // Four stars on each side, alternating between large gold ones further out and small white
    // ones nearer in. The card ends at 220 and the arrows begin at 330; the stars stay between 249
    // and 298, so they touch neither.
    GameObject& effects = Cover(engine, card, "Effects");
    constexpr float kHeights[] = {200, 80, -110, -220};
    int i = 0;
    for (float side : {-1.0f, 1.0f}) {
        for (float y : kHeights) {
            float size = i % 2 ? 26.0f : 36.0f;
            float x = side * (i % 2 ? 262.0f : 280.0f);
            GameObject& sparkle = Picture(engine, effects, "Sparkle", Centred({x, y}, {size, size}), StarShape(),
                                          i % 2 ? look::kWhite : look::kSun)
                                      .gameObject();
            // The time grows with i % 4, from 0.7 to 1.09, so the stars on one side drift out of
            // step. With four heights a side, i % 4 is the same for both stars of a height, which
            // makes the two sides twinkle as mirror images.
            platform::Tween::ScaleTo(sparkle, {0.55f, 0.55f, 1},
                                     {.time = 0.7 + 0.13 * (i % 4),
                                      .ease = platform::Ease::InOutSine,
                                      .loopType = platform::LoopType::PingPong});
            ++i;
        }
    }
    // Built hidden, as only the focused card should have them; the card's EpisodeSubController
    // gets this object and can switch it on.
    effects.SetActive(false);
    return effects;
}

void BuildEpisodes(Engine& engine, game::EpisodeSelectionController& carousel, const WorldMapMenus& menus) {
    GameObject& root = carousel.gameObject();
    carousel.moveOffset = 900;
    GameObject& cards = Widget(engine, root, "Cards", Centred({0, -30}, {440, 520}));
    for (int e = 0; e < static_cast<int>(kEpisodes.size()); ++e) {
        const EpisodeLook& look = kEpisodes[static_cast<size_t>(e)];
        GameObject& card = Panel(engine, cards, look.name, Centred({0, 0}, {440, 520}), look.panel, 34);
        // All cards are made on the same spot. A scale of 0 keeps them out of sight, so they do
        // not lie on top of each other before the carousel places them.
        card.transform().SetLocalScale(glm::vec3(0));
        auto& sub = card.AddComponent<game::EpisodeSubController>();
        EpisodeArt(engine, card, e);
        Caption(engine, card, "Number", At({0, 206}, {400, 34}, {0.5f, 0}), "EPISODE " + std::to_string(e + 1), 26,
                look.accent);
        Caption(engine, card, "Name", At({0, 146}, {420, 60}, {0.5f, 0}), look.name, 50, look::kInk);
        platform::Button& play = PushButton(engine, card, std::string("Episodes/") + look.name,
                                            At({0, 30}, {260, 96}, {0.5f, 0}), "Play", look.accent, 44);
        int episodeNumber = e + 1;
        platform::Handle<game::IMenuController> levels(menus.levels);
        // The episode is chosen before the menu switch, so that the level selection opens with the
        // choice already made. The number is captured by value and counts from 1. The level menu
        // is kept as a handle because the press comes long after this builder has returned.
        play.onClick = On(&carousel, [episodeNumber, levels](game::EpisodeSelectionController& c) {
            c.SelectedEpisode(episodeNumber);
            c.SwitchNextMenu(levels.Get());
        });
        sub.button = &play;
        sub.Effects = &CardEffects(engine, card);
        // Cards are added in the order of kEpisodes, the same order in which BuildLevels adds its
        // panels, so one index means the same episode in both lists.
        carousel.episodes.emplace_back(&sub);
    }

    // What only the focused carousel shows: it steps aside while the level selection is open.
    GameObject& chrome = Cover(engine, root, "Chrome");
    TitleCaption(engine, chrome, "Choose an episode", At({0, -24}, {800, 80}, {0.5f, 1}), 60);
    BackButton(engine, chrome, "Episodes/Back", carousel);
    platform::Button& previous = ArrowButton(engine, chrome, "Episodes/Previous", Centred({-380, -30}, {100, 100}), -1);
    previous.onClick = On(&carousel, [](game::EpisodeSelectionController& c) { c.Previous(); });
    platform::Button& next = ArrowButton(engine, chrome, "Episodes/Next", Centred({380, -30}, {100, 100}), 1);
    next.onClick = On(&carousel, [](game::EpisodeSelectionController& c) { c.Next(); });
    platform::Button& settings = PushButton(engine, chrome, "Episodes/Settings", At({-24, -20}, {200, 92}, {1, 1}),
                                            "Settings", look::kGrape, 30);
    platform::Handle<game::IMenuController> settingsMenu(menus.settings);
    // Not a plain SwitchTo like the main menu's button, because the carousel's SettingClicked has
    // to run before the switch.
    settings.onClick = On(&carousel, [settingsMenu](game::EpisodeSelectionController& c) {
        c.SettingClicked();
        c.SwitchNextMenu(settingsMenu.Get());
    });
    carousel.ObjectsOnUnFocus.emplace_back(&chrome);
}

// --- the level selection ---

// A level whose map is not made yet: a quiet cover over the tile that says so, and the tile takes
// no press, whatever the player has unlocked.
void ComingSoon(Engine& engine, GameObject& tile, platform::Button& button, int level) {
    button.SetInteractable(false);
    GameObject& soon = Cover(engine, tile, "ComingSoon");
    soon.AddComponent<platform::Image>(Shape::Box(26), Rgb(150, 172, 140));
    Caption(engine, soon, "Number", At({14, -8}, {50, 34}, {0, 1}), std::to_string(level), 26, Rgb(240, 246, 236))
        .align = platform::Label::Align::Left;
    Caption(engine, soon, "Coming", Centred({0, 4}, {140, 34}), "Coming", 26, Rgb(60, 80, 56));
    Caption(engine, soon, "Soon", Centred({0, -26}, {140, 34}), "soon", 26, Rgb(60, 80, 56));
}

// Builds one tile in layers, each over the one before: the green face with its number, the stars,
// the lock and, for a level without a map, the "coming soon" cover. Stars and lock start hidden,
// and ZoLevelUnlockMeta is given both so that it can show what fits the player's progress.
// `episode` and `level` both count from 1, and `level` starts again in each episode.
GameObject& LevelTile(Engine& engine, GameObject& page, game::LevelSelectionMenuController& levels, int episode,
                      int level, Place place) {
    // The episode is not part of the name, so level 3 has the same control name in each episode.
    // It is unique only as long as one episode's panel is shown at a time.
    std::string control = "Levels/Level" + std::to_string(level);
    GameObject& tile = Widget(engine, page, control, place);
    tile.AddComponent<platform::Image>(Shape::Box(26), Rgb(145, 240, 76));
    auto& button = tile.AddComponent<platform::Button>();
    button.SetControlName(control);
    Caption(engine, tile, "Number", Centred({0, 14}, {140, 80}), std::to_string(level), 60, Rgb(28, 92, 24));

    auto& unlock = tile.AddComponent<game::ZoLevelUnlockMeta>();
    unlock.LevelID = level;
    GameObject& stars = Widget(engine, tile, "Stars", At({0, 12}, {140, 40}, {0.5f, 0}));
    auto& earned = tile.AddComponent<game::ZoLevelSelectStarEarnMeta>();
    earned.LevelStarID = GameShape::StarSlot(episode, level) + 1;
    // Three places at -42, 0 and 42. Each has a dim slot that stays and a gold star exactly over
    // it that starts hidden. The gold ones go to `earned` in order from the left, so showing the
    // first two leaves the third as an empty slot.
    for (int i = 0; i < 3; ++i) {
        Place slot = Centred({static_cast<float>(i - 1) * 42, 0}, {38, 38});
        Picture(engine, stars, "Slot", slot, StarShape(), Rgb(40, 110, 30, 0.35f));
        auto& star = Picture(engine, stars, "Star", slot, StarShape(), look::kSun);
        star.gameObject().SetActive(false);
        earned.stars[static_cast<size_t>(i)] = &star.gameObject();
    }
    unlock.StarsParent = &stars;
    stars.SetActive(false);

    // The locked look covers the big number: a quieter tile, the padlock and a small number.
    GameObject& lock = Cover(engine, tile, "Lock");
    lock.AddComponent<platform::Image>(Shape::Box(26), Rgb(128, 178, 104));
    Padlock(engine, lock, Centred({0, -6}, {64, 78}));
    Caption(engine, lock, "Number", At({14, -8}, {50, 34}, {0, 1}), std::to_string(level), 26, Rgb(235, 250, 225))
        .align = platform::Label::Align::Left;
    lock.SetActive(false);
    unlock.LockObject = &lock;

    // A tile with its padlock showing answers with the locked-level popup instead.
    platform::Handle<GameObject> lockShown(&lock);
    // The padlock is looked at when the tile is pressed and not when it is built, so a level
    // unlocked in between opens without rebuilding the menu. Should the lock object be gone, the
    // test fails and the level is loaded. Whatever shows or hides the lock therefore also decides
    // what a press does.
    button.onClick = On(&levels, [lockShown, level](game::LevelSelectionMenuController& l) {
        if (lockShown && lockShown->activeSelf()) {
            l.LockedLevel();
        } else {
            l.LoadLevel(level);
        }
    });
    // Over its lock and stars, which it has like every tile.
    if (!LevelMapFiles::Exists(episode, level)) ComingSoon(engine, tile, button, level);
    return tile;
}

void BuildLevels(Engine& engine, game::LevelSelectionMenuController& levels, game::EpisodeSelectionController& carousel,
                 const MenuStackRoot& stack) {
    GameObject& root = levels.gameObject();
    // The carousel stays on screen behind, dimmed; the veil keeps pointers from it.
    Veil(engine, root, 0.45f);
    // The level selection opens over the carousel and not in place of it, so it needs to know the
    // menu behind it.
    levels.episodeMenu = &carousel;

    for (int e = 0; e < static_cast<int>(kEpisodes.size()); ++e) {
        const EpisodeLook& look = kEpisodes[static_cast<size_t>(e)];
        GameObject& episode = Panel(engine, root, look.name, Centred({0, -10}, {1100, 620}), look.panel, 36);
        auto& sub = episode.AddComponent<game::LevelSelectionSubMenuController>();
        Picture(engine, episode, "Band", At({0, 0}, {1100, 110}, {0.5f, 1}), Shape::Box(36), look.accent);
        Caption(engine, episode, "Name", At({0, -8}, {700, 64}, {0.5f, 1}), look.name, 52, look::kWhite);
        Caption(engine, episode, "Hint", At({0, -66}, {700, 36}, {0.5f, 1}), "Pick a level", 28,
                Rgb(255, 255, 255, 0.9f), false);
        for (int p = 0; p < kLevelPages; ++p) {
            GameObject& page = Widget(engine, episode, "Page" + std::to_string(p + 1), Centred({0, -50}, {900, 400}));
            for (int i = 0; i < kLevelsPerPage; ++i) {
                // Levels run on from page to page: the eighth tile (i = 7) of the second page (p =
                // 1) is level 18.
                int level = p * kLevelsPerPage + i + 1;
                // Five columns from -356 to 356 and two rows at 96 and -96. For i = 7 the column
                // is 7 % 5 - 2 = 0, so the tile is in the middle of the lower row. Tiles are 152
                // wide at a pitch of 178, which leaves gaps of 26.
                glm::vec2 at{static_cast<float>(i % 5 - 2) * 178, i < 5 ? 96.0f : -96.0f};
                LevelTile(engine, page, levels, e + 1, level, Centred(at, {152, 152}));
            }
            Caption(engine, page, "PageNumber", At({0, -36}, {300, 30}, {0.5f, 0}),
                    "page " + std::to_string(p + 1) + " of " + std::to_string(kLevelPages), 24, look.accent, false);
            // Pages start hidden, and so do the episode panels around them. For a tile to be seen,
            // both its page and its episode have to be switched on. Panels keeps the pages in
            // reading order.
            page.SetActive(false);
            sub.Panels.emplace_back(&page);
        }
        episode.SetActive(false);
        levels.subLevelSelection.emplace_back(&sub);
    }
    platform::Button& previous = ArrowButton(engine, root, "Levels/Previous", Centred({-502, -60}, {100, 100}), -1);
    previous.onClick = On(&levels, [](game::LevelSelectionMenuController& l) { l.Previuos(); });
    platform::Button& next = ArrowButton(engine, root, "Levels/Next", Centred({502, -60}, {100, 100}), 1);
    next.onClick = On(&levels, [](game::LevelSelectionMenuController& l) { l.Next(); });
    BackButton(engine, root, "Levels/Back", levels);

    Popup locked = MakePopup(engine, stack, "LevelLockedPopup", {560, 340}, "Level locked",
                             "Finish the level before it to open this one.");
    Padlock(engine, *locked.panel, At({-230, -30}, {44, 54}, {0.5f, 1}));
    OkayButton(engine, stack, locked, "LevelLocked/Okay");
    levels.LevelLocked = locked.root;
}

// --- the ball roster ---

// The prices of a ball the roster sells, or none for a ball the player starts with.
const GameShape::Ball* ForSale(int ballId) {
    // The index is not checked, so ballId must be a valid place in kBalls. The result points into
    // that table; the caller neither owns nor frees it.
    const GameShape::Ball& ball = GameShape::kBalls[static_cast<size_t>(ballId)];
    return ball.ownedAtStart ? nullptr : &ball;
}

// A small stat line: name and a bar of the ball's display value.
void StatBar(Engine& engine, GameObject& parent, const char* name, float value, glm::vec2 at, glm::vec4 color) {
    Caption(engine, parent, name, At({at.x, at.y}, {80, 30}, {0, 0}), name, 24, look::kInk, false).align =
        platform::Label::Align::Left;
    // Positions count from the parent's bottom left corner. The bar starts 84 to the right, just
    // past the name's 80, and 5 higher, which centres its height of 20 on the name's 30. A corner
    // radius of 10 is half the bar's height and makes its ends round.
    auto& bar = Widget(engine, parent, "Bar", At({at.x + 84, at.y + 5}, {100, 20}, {0, 0}))
                    .AddComponent<platform::ProgressBar>();
    bar.SetValue(value);
    bar.fillColor = color;
    bar.trackColor = Rgb(0, 0, 0, 0.12f);
    bar.cornerRadius = 10;
    bar.padding = 3;
}

platform::Button& PriceButton(Engine& engine, GameObject& parent, const std::string& control, Place place, int amount,
                              bool gems) {
    platform::Button& button =
        PushButton(engine, parent, control, place, "", gems ? look::kSky : look::kOrange, 28);
    // The icon and the amount are children of the button's face and not of the button object, so
    // they follow whatever the button does to its face. The caption is left empty to make room for
    // them. Setting onClick is left to the caller.
    GameObject& face = button.target->gameObject();
    Place icon = At({14, 0}, {38, 38}, {0, 0.5f});
    if (gems) {
        GemIcon(engine, face, icon);
    } else {
        CoinIcon(engine, face, icon);
    }
    Caption(engine, face, "Amount", At({-14, 0}, {place.size.x - 60, place.size.y}, {1, 0.5f}), std::to_string(amount),
            28, look::kWhite)
        .align = platform::Label::Align::Right;
    return button;
}

// A card has two layers on one place, "Deselected" and "Selected", and its controller receives
// both to swap them. The first is a single large button that selects the ball; the second holds
// the details and the buttons to own or buy it. The ball's name becomes part of the control names,
// such as "Balls/Card" or "Balls/Buy" plus the name, so renaming a ball renames its controls.
void BuildBallCard(Engine& engine, GameObject& strip, game::BallMenuController& roster, int ballId, Place place) {
    const std::string& name = game::DataCentre::Balls[static_cast<size_t>(ballId)];
    GameObject& card = Widget(engine, strip, name, place);
    auto& controller = card.AddComponent<game::ZoBallMenuBallController>();
    controller.ballID = ballId;
    // Moves the ball's body colour 72 percent of the way to white. A channel of 0.5 becomes 0.5 *
    // 0.28 + 0.72 = 0.86, pale enough for the ball itself to stand out on it.
    glm::vec4 tone = glm::mix(BallPaletteOf(ballId).body, look::kWhite, 0.72f);

    // Deselected: the ball large, faded and padlocked while not owned; the card is its button.
    GameObject& resting = Cover(engine, card, "Deselected");
    auto& background = resting.AddComponent<platform::Image>(Shape::Box(28), tone);
    auto& tap = resting.AddComponent<platform::Button>();
    tap.SetControlName("Balls/Card" + name);
    tap.onClick = On(&controller, [](game::ZoBallMenuBallController& c) { c.Select(); });
    GameObject& ball = BallPicture(engine, resting, "Ball", ballId, At({0, -40}, {150, 150}, {0.5f, 1}));
    Caption(engine, resting, "Name", At({0, 130}, {200, 44}, {0.5f, 0}), name, 34, look::kInk);
    GameObject& padlock = Padlock(engine, resting, At({56, -150}, {54, 64}, {0.5f, 1}));
    // This disc is an Image on the padlock's own root object, and it is what the controller
    // receives as LockSprite below.
    auto& badge = padlock.AddComponent<platform::Image>(Shape::Circle(), Rgb(255, 255, 255, 0.9f));
    // What the ball costs, or that it is owned.
    auto& owned = resting.AddComponent<game::ZoBallUnlockMeta>();
    owned.ballID = ballId;
    // The two tags overlap, and ZoBallUnlockMeta gets both so that it can show one of them. A ball
    // owned from the start still gets a price tag, only an empty one, so LockPanel is set for each
    // ball.
    GameObject& ownedTag = Widget(engine, resting, "Owned", At({0, 40}, {180, 60}, {0.5f, 0}));
    Caption(engine, ownedTag, "Text", Centred({0, 0}, {180, 60}), "Owned", 30, look::kMint);
    GameObject& priceTag = Widget(engine, resting, "Price", At({0, 40}, {190, 60}, {0.5f, 0}));
    owned.UnlockPanel = &ownedTag;
    owned.LockPanel = &priceTag;
    if (ForSale(ballId)) {
        CoinIcon(engine, priceTag, At({0, 0}, {40, 40}, {0, 0.5f}));
        Caption(engine, priceTag, "Amount", At({0, 0}, {140, 60}, {1, 0.5f}), GameShape::PriceText(ballId), 30,
                Rgb(190, 110, 0))
            .align = platform::Label::Align::Right;
    }
    controller.DesectedPanel = &resting;
    controller.BGSprite = &background;
    controller.BallSprite = ball.GetComponent<platform::Image>();
    controller.LockSprite = &badge;

    // Selected: a raised card with the ball's bars and its use or buy buttons.
    GameObject& chosen = Cover(engine, card, "Selected", {16, 24});
    chosen.AddComponent<platform::Image>(Shape::Box(30), look::kSun);
    // The smaller cream panel lies on the gold one and leaves a rim of it visible all round, which
    // marks the selected card.
    GameObject& inner = Cover(engine, chosen, "Inner", {-12, -12});
    inner.AddComponent<platform::Image>(Shape::Box(24), look::kCream);
    BallPicture(engine, inner, "Ball", ballId, At({0, -10}, {80, 80}, {0.5f, 1}));
    Caption(engine, inner, "Name", At({0, -92}, {200, 34}, {0.5f, 1}), name, 30, look::kInk);
    StatBar(engine, inner, "Speed", game::DataCentre::ballSpeed[static_cast<size_t>(ballId)], {14, 250},
            look::kOrange);
    StatBar(engine, inner, "Jump", game::DataCentre::ballJumpPower[static_cast<size_t>(ballId)], {14, 220},
            look::kSky);
    // Which ball rolls is picked in play, on the HUD's ball panel; this button only says the
    // ball is the player's.
    platform::Button& use = PushButton(engine, inner, "Balls/Use" + name, At({0, 16}, {190, 92}, {0.5f, 0}), "Owned",
                                       look::kMint, 28);
    use.onClick = On(&controller, [](game::ZoBallMenuBallController& c) { c.Use(); });
    // This button covers heights 16 to 108 and the gems button below covers 8 to 100, so the owned
    // button and the buy group must not be shown together. The controller has both in order to
    // choose between them.
    controller.UseButton = &use.gameObject();
    // A ball owned from the start gets no buy group, and BuyButton is then not set here. The group
    // is 216 high, which keeps its two buttons just below the bars at 220 and 250.
    if (const GameShape::Ball* offer = ForSale(ballId)) {
        GameObject& buy = Widget(engine, inner, "Buy", At({0, 0}, {200, 216}, {0.5f, 0}));
        platform::Button& coins =
            PriceButton(engine, buy, "Balls/Buy" + name, At({0, 116}, {190, 92}, {0.5f, 0}), offer->coins, false);
        // Buying goes to the roster and not to the card's own controller, since the roster holds
        // the popups for too few coins or gems. The price is copied into the callback, so the
        // amount charged is the one printed on the button.
        coins.onClick =
            On(&roster, [price = offer->coins, ballId](game::BallMenuController& r) { r.BuyBallCoins(price, ballId); });
        platform::Button& gems =
            PriceButton(engine, buy, "Balls/Buy" + name + "Gems", At({0, 8}, {190, 92}, {0.5f, 0}), offer->gems, true);
        gems.onClick =
            On(&roster, [price = offer->gems, ballId](game::BallMenuController& r) { r.BuyBallGems(price, ballId); });
        controller.BuyButton = &buy;
    }
    chosen.SetActive(false);
    controller.SelectedPanel = &chosen;
    // Cards are added in the order in which BuildRoster calls this, by ball id, so the place in
    // the list equals the id.
    roster.balls.emplace_back(&controller);
}

struct GoButton {
    std::string control;
    std::string caption;
    glm::vec4 color;
};

// A popup telling the player that a wallet is short, with a button on to the menu that helps
// (through the presenter's `open`) and one that closes it.
GameObject* ShortWalletPopup(Engine& engine, const MenuStackRoot& stack, const char* name, const std::string& title,
                             const std::string& message, const GoButton& go, const std::string& closeControl,
                             void (game::PopupMenuController::*open)(game::IMenuController*),
                             game::IMenuController* target) {
    // Returns the root for the controller to open. The target menu is kept as a handle and `open`
    // names the presenter's method for it, so one builder serves both the store and the free gems
    // popup.
    Popup popup = MakePopup(engine, stack, name, {600, 360}, title, message);
    platform::Button& button =
        ChoiceButtons(engine, stack, popup, go.control, go.caption, go.color, closeControl, "Later");
    platform::Handle<GameObject> root(popup.root);
    platform::Handle<game::IMenuController> menu(target);
    // Goes through the same two closing steps as ClosePopup and only then opens the menu. Without
    // them the popup and its blur would stay in front of the menu it leads to.
    button.onClick = On(stack.popups, [root, menu, open](game::PopupMenuController& p) {
        p.DisablePopup(root.Get());
        p.Unlock();
        (p.*open)(menu.Get());
    });
    return popup.root;
}

void BuildRoster(Engine& engine, game::BallMenuController& roster, const WorldMapMenus& menus,
                 const MenuStackRoot& stack) {
    GameObject& root = roster.gameObject();
    roster.StoreMenu = menus.store;
    roster.FreeGemsMenu = menus.getGems;
    WalletBar(engine, root);
    TitleCaption(engine, root, "Your Balls", At({0, -24}, {600, 80}, {0.5f, 1}), 62);
    BackButton(engine, root, "Balls/Back", roster);

    GameObject& strip = Widget(engine, root, "Cards", Centred({0, 20}, {1220, 420}));
    // The -2 centres a row of five cards, from -484 to 484, and the outer edges at 593 fit the
    // strip's half width of 610. A sixth ball would be centred at 726, outside the strip, so a
    // longer roster needs a new layout here.
    for (int id = 0; id < static_cast<int>(game::DataCentre::Balls.size()); ++id) {
        BuildBallCard(engine, strip, roster, id, Centred({static_cast<float>(id - 2) * 242, 0}, {218, 400}));
    }

    // The line-up strip: the four balls the level's ball panel offers besides the first, the
    // ones not owned yet padlocked.
    GameObject& team = Panel(engine, root, "Team", At({24, 24}, {540, 96}, {0, 0}), Rgb(255, 255, 255, 0.95f), 24);
    Caption(engine, team, "Label", At({18, 0}, {220, 40}, {0, 0.5f}), "Switch in play", 26, look::kInk).align =
        platform::Label::Align::Left;
    auto& lineUp = team.AddComponent<game::ZoMenuBallMyTeam>();
    std::array<platform::Image*, 4> slots{};
    for (int i = 0; i < 4; ++i) {
        // Each slot starts as a plain grey circle; its look is meant to come from `sprites`,
        // filled below. The eyes are children of the picture, so they stay when its shape or
        // colour is replaced.
        auto& picture =
            Picture(engine, team, "Ball" + std::to_string(i + 1),
                    Centred({static_cast<float>(i) * 70 - 10, 0}, {60, 60}), Shape::Circle(), look::kSlate);
        for (float side : {-1.0f, 1.0f}) {
            Picture(engine, picture.gameObject(), "Eye", Centred({side * 10, 6}, {12, 16}), Shape::Circle(),
                    look::kWhite);
            Picture(engine, picture.gameObject(), "Pupil", Centred({side * 10 + 2, 5}, {6, 6}), Shape::Circle(),
                    look::kInk);
        }
        slots[static_cast<size_t>(i)] = &picture;
        GameObject& lock = Padlock(engine, picture.gameObject(), Centred({18, -16}, {26, 32}));
        lock.SetActive(false);
        lineUp.Locks[static_cast<size_t>(i)] = &lock;
    }
    // The controller has four separate fields for the pictures but an array for the locks. Both
    // follow the same order from the left, so slot i must keep its own lock i.
    lineUp.Ball1 = slots[0];
    lineUp.Ball2 = slots[1];
    lineUp.Ball3 = slots[2];
    lineUp.Ball4 = slots[3];
    // One look for each ball, found by its name. The first ball is included although the strip
    // shows only the others. The names come from DataCentre::Balls, the same list that names the
    // cards above.
    for (int id = 0; id < static_cast<int>(game::DataCentre::Balls.size()); ++id)
        lineUp.sprites.push_back({game::DataCentre::Balls[static_cast<size_t>(id)], Shape::Circle(), BallPaletteOf(id).body});

    platform::Button& store =
        PushButton(engine, root, "Balls/Store", At({-274, 30}, {232, 92}, {1, 0}), "Ball Shop", look::kPink, 30);
    store.onClick = SwitchTo(roster, menus.store);
    platform::Button& freeGems =
        PushButton(engine, root, "Balls/FreeGems", At({-24, 30}, {232, 92}, {1, 0}), "Free Gems", look::kSky, 30);
    freeGems.onClick = SwitchTo(roster, menus.getGems);

    // Opened when a purchase fails for lack of coins, it leads to the shop, where gems can be
    // traded for coins. The one for gems leads to the free gems menu instead.
    roster.OutOfCoinsWithStore =
        ShortWalletPopup(engine, stack, "OutOfCoinsPopup", "Not enough coins",
                         "Finish levels to earn coins, or trade gems for coins in the Ball Shop.",
                         {"OutOfCoins/Store", "Ball Shop", look::kPink}, "OutOfCoins/Close",
                         &game::PopupMenuController::OpenStore, menus.store);
    roster.OutOfGems = ShortWalletPopup(engine, stack, "OutOfGemsPopup", "Not enough gems", GemsHint(),
                                        {"OutOfGems/FreeGems", "Free Gems", look::kSky}, "OutOfGems/Close",
                                        &game::PopupMenuController::OpenGems, menus.getGems);
}

// --- the ball store ---

void BuildStore(Engine& engine, game::StoreMenuController& store, const MenuStackRoot& stack) {
    GameObject& root = store.gameObject();
    store.randomSeed = 5;
    WalletBar(engine, root);
    TitleCaption(engine, root, "Ball Shop", At({0, -24}, {600, 80}, {0.5f, 1}), 62);
    BackButton(engine, root, "Store/Back", store);
    GameObject& board = Panel(engine, root, "Board", Centred({0, -50}, {980, 520}));

    // The tabs: `donuts` is the switch between them; its picture is the currency tab.
    platform::Button& ballsTab =
        PushButton(engine, board, "Store/Balls", At({-125, 30}, {230, 92}, {0.5f, 1}), "Balls", look::kPink, 32);
    ballsTab.onClick = On(&store, [](game::StoreMenuController& s) { s.OpenBalls(); });
    platform::Button& coinsTab =
        PushButton(engine, board, "Store/Coins", At({125, 30}, {230, 92}, {0.5f, 1}), "Coins", look::kOrange, 32);
    coinsTab.onClick = On(&store, [](game::StoreMenuController& s) { s.OpenConsumables(); });

    GameObject& ballView = Cover(engine, board, "BallView");
    GameObject& currencyView = Cover(engine, board, "CurrencyView");
    // This toggle has no size and takes no press; it only holds which tab is open. Its graphic is
    // the currency view, and the callback below shows the ball view when the value is off. One
    // value thus drives both views and they cannot both be chosen. A third tab would not fit into
    // a yes or no value.
    auto& donuts = Widget(engine, board, "Tab", At({0, 0}, {0, 0}, {0.5f, 1})).AddComponent<platform::Toggle>();
    donuts.SetInteractable(false);  // moved by the tab buttons only
    donuts.graphic = &currencyView;
    platform::Handle<GameObject> ballViewHandle(&ballView);
    platform::Handle<platform::Button> ballsTabHandle(&ballsTab), coinsTabHandle(&coinsTab);
    // The callback belongs to the toggle and may run at any time, so it reaches the view and the
    // two tab buttons through handles and skips one that is gone. With `currency` true the Coins
    // tab has its full colour and the Balls tab is mixed 60 percent towards grey; with false it is
    // the other way round.
    donuts.onValueChanged = [ballViewHandle, ballsTabHandle, coinsTabHandle](bool currency) {
        if (GameObject* view = ballViewHandle.Get()) view->SetActive(!currency);
        // The tab that is open stands out; the other one fades.
        if (ballsTabHandle)
            ballsTabHandle->SetDefaultColor(currency ? glm::mix(look::kPink, look::kSlate, 0.6f) : look::kPink);
        if (coinsTabHandle)
            coinsTabHandle->SetDefaultColor(currency ? look::kOrange
                                                     : glm::mix(look::kOrange, look::kSlate, 0.6f));
    };
    store.donuts = &donuts;
    // The callback has not run yet, so the currency view is hidden by hand to match the ball view,
    // which starts out shown.
    currencyView.SetActive(false);

    // The ball view: one ball at a time.
    for (int id = 0; id < static_cast<int>(game::DataCentre::Balls.size()); ++id) {
        // All the balls are made up front on one spot and hidden, so stepping through the shop
        // only switches objects on and off. The index in MenuBalls is the ball's id.
        GameObject& display =
            BallPicture(engine, ballView, "Display" + std::to_string(id), id, Centred({-220, 10}, {250, 250}));
        display.SetActive(false);
        store.MenuBalls.emplace_back(&display);
    }
    store.ballName = &Caption(engine, ballView, "Name", Centred({180, 150}, {400, 70}), "", 56, look::kInk);
    store.Price = &Caption(engine, ballView, "Price", Centred({180, 84}, {400, 56}), "", 40, Rgb(200, 120, 0));
    struct Bar {
        const char* name;
        float y;
        glm::vec4 color;
    };
    std::array<platform::Image*, 2> bars{};
    int b = 0;
    // The order of this list matters: the first bar becomes speedSlider and the second jumpSlider
    // after the loop. The fill is 230 by 24 in a track of 240 by 34, which leaves a border of 5,
    // and starts at 0 until the store sets it for the ball shown.
    for (const Bar& bar : {Bar{"Speed", 10, look::kOrange}, Bar{"Jump", -60, look::kSky}}) {
        Caption(engine, ballView, bar.name, Centred({10, bar.y}, {120, 40}), bar.name, 30, look::kInk).align =
            platform::Label::Align::Left;
        GameObject& track =
            Picture(engine, ballView, "Track", Centred({220, bar.y}, {240, 34}), Shape::Box(17), Rgb(0, 0, 0, 0.12f))
                .gameObject();
        auto& fill = Picture(engine, track, "Fill", Centred({0, 0}, {230, 24}), Shape::Box(12), bar.color);
        fill.fillMethod = platform::ShapeFill::Method::Horizontal;
        fill.SetFillAmount(0);
        bars[static_cast<size_t>(b++)] = &fill;
    }
    store.speedSlider = bars[0];
    store.jumpSlider = bars[1];
    platform::Button& previous = ArrowButton(engine, ballView, "Store/PreviousBall", Centred({-420, 10}, {100, 100}), -1);
    previous.onClick = On(&store, [](game::StoreMenuController& s) { s.PreviuosBall(); });
    platform::Button& next = ArrowButton(engine, ballView, "Store/NextBall", Centred({420, 10}, {100, 100}), 1);
    next.onClick = On(&store, [](game::StoreMenuController& s) { s.NextBall(); });
    Caption(engine, ballView, "Hint", At({0, 34}, {800, 36}, {0.5f, 0}), "Buy balls on the Your Balls screen", 24,
            look::kSlate, false);

    // The currency tab: the gems-for-coins offers two by two, each trade button a thumb's size,
    // opened scrolled to the top.
    Caption(engine, currencyView, "Heading", At({0, -120}, {800, 40}, {0.5f, 1}), "Trade gems for coins", 30,
            look::kInk);
    GameObject& window = Widget(engine, currencyView, "Window", At({0, 20}, {950, 340}, {0.5f, 0}));
    GameObject& scroller = Widget(engine, window, "Offers", Centred({0, -12}, {950, 340}));
    auto& scroll = scroller.AddComponent<platform::ScrollView>();
    scroll.SetClipOffset({0, 12});
    store.CurrencyScroller = &scroller;
    for (size_t i = 0; i < GameShape::kExchanges.size(); ++i) {
        // Copied here and captured by value below, so the trade uses exactly the amounts printed
        // in its row.
        const GameShape::Exchange offer = GameShape::kExchanges[i];
        float column = static_cast<float>(i % 2) - 0.5f, line = static_cast<float>(i / 2);
        GameObject& row = Widget(engine, scroller, "Offer" + std::to_string(i + 1),
                                 At({column * 476, -line * 120 - 40}, {460, 110}, {0.5f, 1}));
        row.AddComponent<platform::Image>(Shape::Box(22), Rgb(255, 238, 200));
        GemIcon(engine, row, At({14, 0}, {40, 38}, {0, 0.5f}));
        Caption(engine, row, "Gems", At({60, 0}, {70, 60}, {0, 0.5f}), std::to_string(offer.gems), 30,
                Rgb(20, 130, 160))
            .align = platform::Label::Align::Left;
        Caption(engine, row, "For", At({128, 0}, {44, 60}, {0, 0.5f}), "for", 24, look::kSlate, false);
        CoinIcon(engine, row, At({172, 0}, {40, 40}, {0, 0.5f}));
        Caption(engine, row, "Coins", At({218, 0}, {100, 60}, {0, 0.5f}), std::to_string(offer.coins), 30,
                Rgb(200, 120, 0))
            .align = platform::Label::Align::Left;
        platform::Button& trade = PushButton(engine, row, "Store/Offer" + std::to_string(i + 1),
                                             At({-8, 0}, {132, 92}, {1, 0.5f}), "Trade", look::kMint, 28);
        trade.onClick = On(&store, [offer](game::StoreMenuController& s) { s.BuyCoins(offer.gems, offer.coins); });
    }

    Popup thanks = MakePopup(engine, stack, "ThankYouPopup", {560, 330}, "Thank you!", "The coins are in your wallet.");
    CoinIcon(engine, *thanks.panel, At({-210, -26}, {56, 56}, {0.5f, 1}));
    OkayButton(engine, stack, thanks, "Thanks/Okay");
    store.ThankYouPopup = thanks.root;
    Popup noGems = MakePopup(engine, stack, "NoGemsPopup", {560, 330}, "Not enough gems", GemsHint());
    OkayButton(engine, stack, noGems, "NoGems/Okay");
    store.OutOfGemsNonStore = noGems.root;
}

// --- settings and free gems ---

// A switch as two buttons of one name: the "on" picture turns the setting off, the "off" one on.
template <class Meta>
void SettingSwitch(Engine& engine, GameObject& panel, game::SettingsMenuController& settings, const char* title,
                   const std::string& control, float y, void (game::SettingsMenuController::*turnOn)(),
                   void (game::SettingsMenuController::*turnOff)()) {
    Caption(engine, panel, title, At({70, y}, {300, 70}, {0, 0.5f}), title, 40, look::kInk).align =
        platform::Label::Align::Left;
    auto& meta = panel.AddComponent<Meta>();
    // Both buttons lie on the same spot and are left active. The Meta receives the pair and has to
    // show the one that matches the setting; with both showing, the second would cover the first.
    platform::Button& on =
        PushButton(engine, panel, control, At({-70, y}, {190, 92}, {1, 0.5f}), "ON", look::kMint, 34);
    on.onClick = On(&settings, [turnOff](game::SettingsMenuController& s) { (s.*turnOff)(); });
    platform::Button& off =
        PushButton(engine, panel, control, At({-70, y}, {190, 92}, {1, 0.5f}), "OFF", look::kSlate, 34);
    off.onClick = On(&settings, [turnOn](game::SettingsMenuController& s) { (s.*turnOn)(); });
    // The Meta types name their fields differently, and `if constexpr` compiles only the branch
    // that fits. A type not named here falls through to the last branch and must have SoundOn and
    // SoundOff, or it does not compile. A further setting needs a branch of its own.
    if constexpr (std::is_same_v<Meta, game::ZoMusicMeta>) {
        meta.MusicOn = &on.gameObject();
        meta.MusicOff = &off.gameObject();
    } else if constexpr (std::is_same_v<Meta, game::PersonalisedAdsMeta>) {
        meta.ConsentOn = &on.gameObject();
        meta.ConsentOff = &off.gameObject();
    } else {
        meta.SoundOn = &on.gameObject();
        meta.SoundOff = &off.gameObject();
    }
}

void BuildSettings(Engine& engine, game::SettingsMenuController& settings) {
    GameObject& root = settings.gameObject();
    TitleCaption(engine, root, "Settings", At({0, -24}, {600, 80}, {0.5f, 1}), 62);
    BackButton(engine, root, "Settings/Back", settings);
    // The three switch rows take the upper 330 of the board's 580: they start at 10, 120 and 230
    // from the top and are 100 high. The two buttons below reach up to 232 from the bottom, so 18
    // are left between the two groups. A fourth row needs a taller board.
    GameObject& panel = Panel(engine, root, "Board", Centred({0, -50}, {760, 580}));
    // Two objects carry the two switches' pictures, so each meta has its own pair.
    GameObject& music = Widget(engine, panel, "Music", At({0, -10}, {760, 100}, {0.5f, 1}));
    SettingSwitch<game::ZoMusicMeta>(engine, music, settings, "Music", "Settings/Music", 0,
                                     &game::SettingsMenuController::TurnOnMusic,
                                     &game::SettingsMenuController::TurnOffMusic);
    GameObject& sound = Widget(engine, panel, "Sound", At({0, -120}, {760, 100}, {0.5f, 1}));
    SettingSwitch<game::ZoSoundMeta>(engine, sound, settings, "Sound", "Settings/Sound", 0,
                                     &game::SettingsMenuController::TurnOnSound,
                                     &game::SettingsMenuController::TurnOffSound);
    // The answer the first start asked for, with the privacy policy beside it.
    GameObject& ads = Widget(engine, panel, "PersonalisedAds", At({0, -230}, {760, 100}, {0.5f, 1}));
    SettingSwitch<game::PersonalisedAdsMeta>(engine, ads, settings, "Ads for you", "Settings/PersonalisedAds", 0,
                                             &game::SettingsMenuController::TurnOnPersonalisedAds,
                                             &game::SettingsMenuController::TurnOffPersonalisedAds);
    // Stands to the left of the switch in the same row. Measured from the right edge, the switch
    // covers 70 to 260 and this button 275 to 405.
    platform::Button& privacy = PushButton(engine, ads, "Settings/Privacy", At({-275, 0}, {130, 92}, {1, 0.5f}),
                                           "Privacy", look::kSky, 26);
    privacy.onClick = On(&settings, [](game::SettingsMenuController& s) { s.OpenPrivacy(); });
    platform::Button& rate = PushButton(engine, panel, "Settings/RateUs", At({0, 140}, {420, 92}, {0.5f, 0}),
                                        "Rate Kippo Roll", look::kOrange, 32);
    rate.onClick = On(&settings, [](game::SettingsMenuController& s) { s.RateUs(); });
    platform::Button& help = PushButton(engine, panel, "Settings/Help", At({0, 28}, {420, 92}, {0.5f, 0}),
                                        "Our website", look::kSky, 32);
    help.onClick = On(&settings, [](game::SettingsMenuController& s) { s.Help(); });
}

void BuildGetGems(Engine& engine, game::GetGemController& getGems) {
    GameObject& root = getGems.gameObject();
    WalletBar(engine, root);
    TitleCaption(engine, root, "Free Gems", At({0, -24}, {600, 80}, {0.5f, 1}), 62);
    BackButton(engine, root, "FreeGems/Back", getGems);
    // The contents are stacked without overlap: from the bottom the button ends at 128, the
    // message covers 150 to 260 and the gems 276 to 324, and the present starts at 540 - 200 =
    // 340. This panel starts shown and the one for no gems starts hidden; the controller gets
    // both.
    GameObject& available = Panel(engine, root, "RewardAvailable", Centred({0, -50}, {700, 540}));
    GiftBox(engine, available, "Gift", At({0, -30}, {170, 170}, {0.5f, 1}));
    for (int i = 0; i < 3; ++i)
        GemIcon(engine, available, At({static_cast<float>(i - 1) * 70, 276}, {52, 48}, {0.5f, 0}));
    platform::Button& watch =
        PushButton(engine, available, "FreeGems/WatchVideo", At({0, 36}, {520, 92}, {0.5f, 0}),
                   "Watch a video: +" + std::to_string(GameShape::kVideoRewardGems) + " gems", look::kMint, 32);
    watch.onClick = On(&getGems, [](game::GetGemController& g) { g.WatchVideo(); });
    auto& text =
        Caption(engine, available, "Message", At({0, 150}, {600, 110}, {0.5f, 0}),
                "A daily gift of " + GameShape::GiftRangeText() + " gems waits for you every day. Come back tomorrow!",
                30, look::kInk, false);
    text.wrap = true;
    getGems.RewardAvailable = &available;
    GameObject& none = Panel(engine, root, "RewardNotAvailable", Centred({0, -40}, {700, 300}));
    Caption(engine, none, "Message", Centred({0, 0}, {600, 100}), "No free gems right now.", 34);
    none.SetActive(false);
    getGems.RewardNotAvailable = &none;
}

}  // namespace

WorldMapMenus BuildWorldMapMenus(Engine& engine, const MenuStackRoot& stack) {
    GameObject& parent = *stack.root;
    // The controllers first, so every menu's buttons can name any other menu. The carousel comes
    // before the level selection: both read the back key in the same frame, and the one on top
    // must be the second to look, or one press would step back twice.
    auto& mainMenu = MakeMenu<game::MainMenuController>(engine, parent, "MainMenu");
    auto& episodes = MakeMenu<game::EpisodeSelectionController>(engine, parent, "Episodes");
    // Goes on the sub-menu layer because the carousel stays visible behind it.
    auto& levels = MakeMenu<game::LevelSelectionMenuController>(engine, parent, "Levels", kSubMenuLayer);
    auto& balls = MakeMenu<game::BallMenuController>(engine, parent, "Balls");
    auto& store = MakeMenu<game::StoreMenuController>(engine, parent, "Store");
    auto& settings = MakeMenu<game::SettingsMenuController>(engine, parent, "Settings");
    auto& getGems = MakeMenu<game::GetGemController>(engine, parent, "FreeGems");
    // Filled by position, so the order must match the members of WorldMapMenus. As they are menu
    // pointers, two swapped entries could still compile and buttons would lead to the wrong menu.
    WorldMapMenus menus{&mainMenu, &episodes, &levels, &balls, &store, &settings, &getGems};

    BuildMainMenu(engine, mainMenu, menus, stack);
    BuildEpisodes(engine, episodes, menus);
    BuildLevels(engine, levels, episodes, stack);
    BuildRoster(engine, balls, menus, stack);
    BuildStore(engine, store, stack);
    BuildSettings(engine, settings);
    // Needs the settings controller and so comes after it. The builders above received `menus`
    // before the two fields below were filled in, so they must not read `options` or `controls`.
    OptionsMenus options = BuildOptionsMenus(engine, parent, settings);
    menus.options = options.options;
    menus.controls = options.controls;
    BuildGetGems(engine, getGems);
    return menus;
}

// Must run after both sets of menus have been built, as the main menu, episodes, balls and the
// stack's manager are dereferenced without a check. The lists match the buttons made above: Play,
// Balls and Settings on the main menu, for example, lead to the three menus of its list. A button
// to another menu needs its target added here as well.
void LinkWorldMapMenus(const WorldMapMenus& worldMap, const LevelMenus& level, const MenuStackRoot& stack) {
    worldMap.mainMenu->LegalMenus = {worldMap.episodes, worldMap.balls, worldMap.settings};
    worldMap.episodes->LegalMenus = {worldMap.levels, worldMap.settings};
    worldMap.balls->LegalMenus = {worldMap.store, worldMap.getGems};
    stack.manager->SubMenus.emplace_back(worldMap.levels);
    // WorldMapMenus keeps the general menu type, while `hud` belongs to the level selection alone,
    // hence the cast. If the cast gives null or there is no level HUD, the level selection is left
    // without both the HUD and its list, and the rest of the linking still takes place.
    auto* levels = dynamic_cast<game::LevelSelectionMenuController*>(worldMap.levels);
    if (levels && level.hud) {
        levels->hud = level.hud;
        levels->LegalMenus = {level.hud};
    }
    // Players expect the back key to offer to quit on the very first main menu too, which the
    // activation by "Initialize" alone would not allow.
    worldMap.mainMenu->IsFocus(true);
}

}  // namespace kippo::content
