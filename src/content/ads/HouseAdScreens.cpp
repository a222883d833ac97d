/*
 * Builds the game's own ads as UI trees: two full-screen kinds and a strip. Both full-screen
 * builders choose a promotion by serial number, have AdCard lay out the veil, card, picture and
 * text, then add corner buttons that carry the caller's callbacks. They return handles to the
 * parts that change while an ad runs, with the close button hidden, so the caller has to show it
 * when the time comes. The strip skips the promotions and sums up the game's content in one line.
 * Each tree is built inside one engine batch.
 */
#include "content/ads/HouseAdScreens.hpp"

#include <array>
#include <string>

#include "content/BallLook.hpp"
#include "content/MenuLook.hpp"
#include "content/ads/HouseAdNetwork.hpp"
#include "game/core/GameShape.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/render/Shape.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressBar.hpp"

namespace kippo::content {
namespace {

using game::GameShape;
using platform::GameObject;
using platform::Shape;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kCardSize{920, 500};

// What the house ads promote, in turn: the episodes and the balls of the game itself.
struct Promotion {
    // Chooses which table id indexes: GameShape::kBalls when true, GameShape::kEpisodeNames when
    // false. An id past the end of its table would be read out of bounds in TitleOf.
    bool ball;
    int id;  // episode index or ball id
    const char* line;
};
constexpr std::array<Promotion, 7> kPromotions{{
    {false, 0, "Hills, stars and donuts: roll through every level and earn all three stars."},
    {true, 2, "A new ball for your team. Tap Balls to unlock it!"},
    {false, 1, "Hot sand, deep pits and tricky platforms. Tap Play and choose the Desert!"},
    {true, 4, "Aqua swims where the other balls sink."},
    {false, 2, "Ropes, rails and tall trees wait in the woods."},
    {true, 3, "A ball with a bite. Tap Balls to unlock it!"},
    {true, 1, "Dodido dashes across the widest gaps."},
}};

// Wraps round the table, so the serial may grow without limit: with seven entries, serial 9 gives
// entry 2, the Desert line. The table must not be empty, or the modulo would divide by zero.
const Promotion& PromotionFor(int serial) {
    return kPromotions[static_cast<size_t>(serial) % kPromotions.size()];
}

// Ball ids are used as they are, but episode indices count from 0 and are shown from 1, so id 2
// reads "Episode 3: " and then that episode's name.
std::string TitleOf(const Promotion& promotion) {
    if (promotion.ball) return "Meet " + std::string(GameShape::kBalls[static_cast<size_t>(promotion.id)].name) + "!";
    return "Episode " + std::to_string(promotion.id + 1) + ": " +
           std::string(GameShape::kEpisodeNames[static_cast<size_t>(promotion.id)]);
}

// A little landscape of the episode: sky, sun and hills in a rounded frame.
void EpisodePicture(platform::Engine& engine, GameObject& parent, int episode, glm::vec2 offset) {
    static const std::array<glm::vec4, 3> kGround{look::kMint, look::kSun, look::OnCard(look::kMint, 0.6f)};
    // The modulo keeps an episode beyond the third from reading past the colours; episode 3 would
    // get the first ground again.
    glm::vec4 ground = kGround[static_cast<size_t>(episode) % kGround.size()];
    GameObject& frame =
        look::Picture(engine, parent, "Picture", Shape::Box(30), look::kSky, {0, 0.5f}, {300, 300}, offset)
            .gameObject();
    // Everything stays inside the frame: nothing clips a picture.
    look::Picture(engine, frame, "Sun", Shape::Circle(), look::kSun, {0.75f, 0.75f}, {70, 70});
    // The hills are ellipses whose lower parts the ground hides. This one is 120 high and centred
    // 110 above the frame's bottom, so it spans 50 to 170, while the ground fills 0 to 80.
    look::Picture(engine, frame, "FarHill", Shape::Circle(), glm::mix(ground, look::kInk, 0.2f), {0.35f, 0}, {200, 120},
                  {0, 110});
    look::Picture(engine, frame, "NearHill", Shape::Circle(), glm::mix(ground, look::kWhite, 0.15f), {0.65f, 0},
                  {200, 120}, {0, 100});
    look::Picture(engine, frame, "Ground", Shape::Box(30), ground, {0.5f, 0}, {300, 80}, {0, 40});
    // At 50 across and centred at 105, the ball spans 80 to 130 and so rests exactly on the
    // ground's top edge. Move the two together.
    look::Picture(engine, frame, "Ball", Shape::Circle(), look::kCoral, {0.3f, 0}, {50, 50}, {0, 105});
}

// Both kinds of picture are centred on the same spot, 190 from the card's left edge and 10 below
// its middle, so AdCard can place the text without knowing which one it got.
void PromotedPicture(platform::Engine& engine, GameObject& card, const Promotion& promotion) {
    if (!promotion.ball) {
        EpisodePicture(engine, card, promotion.id, {190, -10});
        return;
    }
    GameObject& ball =
        BallPicture(engine, card, "Picture", promotion.id, look::Centred({190, -10}, {240, 240}, {0, 0.5f}));
    // Ping-pong swings the ball 8 degrees over and back again, so it rocks rather than drifting
    // further round.
    platform::Tween::RotateBy(ball, {0, 0, 8}, {.time = 0.6, .loopType = platform::LoopType::PingPong});
}

// The small mark that tells an ad from the game's own screens.
void AdMark(platform::Engine& engine, GameObject& card) {
    GameObject& mark =
        look::Picture(engine, card, "AdMark", Shape::Box(14), look::kSlate, {0, 1}, {86, 44}, {70, -40}).gameObject();
    look::Text(engine, mark, "Text", "AD", 28, look::kWhite, kCentre, {86, 44});
}

// The card of a full-screen house ad over a dark veil, with its promotion on it.
GameObject& AdCard(platform::Engine& engine, GameObject& screen, const std::string& ribbon, glm::vec4 color,
                   const Promotion& promotion, float textTop) {
    look::Veil(engine, screen, 0.8f);
    GameObject& card = look::Card(engine, screen, "Card", kCardSize, ribbon, color, {0, -10});
    AdMark(engine, card);
    PromotedPicture(engine, card, promotion);
    // The text column is 520 wide and centred 295 from the card's right edge, so on the 920 card
    // it runs from 365 to 885. A picture of 300 ends at 340, which leaves a gap of 25.
    look::Text(engine, card, "Title", TitleOf(promotion), 40, look::kInk, {1, 0.5f}, {520, 70}, {-295, textTop}).align =
        platform::Label::Align::Left;
    // The 95 is half the title's height plus half the line's, 35 + 60, so the two boxes meet
    // without overlapping. Changing either height means changing this too.
    auto& line = look::Text(engine, card, "Line", promotion.line, 32, look::OnCard(look::kInk, 0.8f), {1, 0.5f},
                            {520, 120}, {-295, textTop - 95});
    line.wrap = true;
    line.bold = false;
    line.align = platform::Label::Align::Left;
    return card;
}

// Anchored to the screen's top right corner rather than to the card. Every button made here lands
// on the same spot, so two of them on one screen must not be shown together.
platform::Button& CornerButton(platform::Engine& engine, GameObject& screen, const std::string& control,
                               const std::string& caption, glm::vec4 color, std::function<void()> onClick) {
    return look::CaptionButton(engine, screen, control, caption, color, {1, 1}, {220, 100}, {-140, -74},
                               std::move(onClick));
}

}  // namespace

void SetHouseAdButtonShown(platform::Button& button, bool shown) {
    // The button sits on the holder of its face and lip, so all of it goes.
    button.gameObject().SetActive(shown);
}

// Fills only root and close; the skip, countdown and progress handles stay unset, so code that
// handles both kinds of screen has to check them.
HouseAdScreen BuildHouseInterstitial(platform::Engine& engine, GameObject& parent, int serial,
                                     std::function<void()> onClose) {
    HouseAdScreen screen;
    // The lambda works on locals by reference and moves the callback out, so it has to run once,
    // before the batch call returns.
    engine.BuildBatch([&] {
        GameObject& root = look::Screen(engine, &parent, "HouseInterstitial", HouseAdNetwork::kAdCanvasOrder);
        const Promotion& promotion = PromotionFor(serial);
        AdCard(engine, root, "KIPPO ROLL", look::kGrape, promotion, 40);
        platform::Button& close = CornerButton(engine, root, "Ad/Close", "CLOSE", look::kCoral, std::move(onClose));
        SetHouseAdButtonShown(close, false);
        screen.root = &root;
        screen.close = &close;
    });
    return screen;
}

HouseAdScreen BuildHouseRewardedVideo(platform::Engine& engine, GameObject& parent, int serial, int rewardGems,
                                      std::function<void()> onClose, std::function<void()> onSkip) {
    HouseAdScreen screen;
    engine.BuildBatch([&] {
        GameObject& root = look::Screen(engine, &parent, "HouseRewardedVideo", HouseAdNetwork::kAdCanvasOrder);
        const Promotion& promotion = PromotionFor(serial);
        // The title sits 80 higher than on the interstitial, which frees the lower part of the
        // card for the countdown, the prize and the bar.
        GameObject& card = AdCard(engine, root, "FREE GEMS", look::kSky, promotion, 120);
        // The prize, at the end of the countdown's line.
        GameObject& prize = look::Widget(engine, card, "Prize", {1, 0}, {170, 70}, {-125, 150});
        look::GemIcon(engine, prize, look::At({0, 0}, {56, 52}, {0, 0.5f}));
        look::Text(engine, prize, "Amount", "+" + std::to_string(rewardGems), 44, look::kInk, {1, 0.5f}, {100, 70},
                   {-50, 0});
        // Starts empty; whoever runs the ad writes the remaining time through the returned handle.
        auto& countdown = look::Text(engine, card, "Countdown", "", 34, look::kInk, {1, 0}, {360, 60}, {-380, 150});
        countdown.align = platform::Label::Align::Left;
        // The bar is 34 high and centred 70 above the card's bottom, so its top is at 87, just
        // under the picture, whose lower edge is at 90.
        GameObject& holder = look::Widget(engine, card, "Progress", {0.5f, 0}, {780, 34}, {0, 70});
        auto& bar = holder.AddComponent<platform::ProgressBar>();
        bar.trackColor = look::OnCard(look::kInk, 0.18f);
        bar.fillColor = look::kSun;
        // Half of the bar's height of 34, which makes its ends fully round.
        bar.cornerRadius = 17;
        bar.padding = 5;
        platform::Button& skip = CornerButton(engine, root, "Ad/Skip", "SKIP", look::kSlate, std::move(onSkip));
        platform::Button& close = CornerButton(engine, root, "Ad/Close", "COLLECT", look::kMint, std::move(onClose));
        // Skip and close share one corner. The screen starts with skip showing, and the caller has
        // to swap them when the reward is earned.
        SetHouseAdButtonShown(close, false);
        screen.root = &root;
        screen.close = &close;
        screen.skip = &skip;
        screen.countdown = &countdown;
        screen.progress = &bar;
    });
    return screen;
}

GameObject& BuildHouseBanner(platform::Engine& engine, GameObject& parent, float top, float height,
                             bool mediumRectangle) {
    GameObject* made = nullptr;
    engine.BuildBatch([&] {
        // One order below the full-screen ads, so an interstitial or a rewarded video covers a
        // strip that is still up.
        GameObject& root = look::Screen(engine, &parent, mediumRectangle ? "HouseMrec" : "HouseBanner",
                                        HouseAdNetwork::kAdCanvasOrder - 1);
        glm::vec2 size = mediumRectangle ? glm::vec2(300, height) : glm::vec2(960, height);
        // The offset is to the strip's middle, hence half the height off the top: top 120 and
        // height 100 put the centre at 70, and the strip spans 20 to 120.
        GameObject& strip =
            look::Picture(engine, root, "Strip", Shape::Box(18), look::kGrape, {0.5f, 0}, size, {0, top - height / 2})
                .gameObject();
        AdMark(engine, strip);
        std::string text = std::to_string(GameShape::kEpisodeCount) + " episodes, " +
                           std::to_string(GameShape::kLevelCount) + " levels, " +
                           std::to_string(GameShape::kBallCount) + " balls: keep rolling!";
        // On the wide strip the text is 760 across and moved 40 right, so it starts at 140, clear
        // of the ad mark that ends at 113. The rectangle is too narrow for that and wraps its text
        // instead.
        auto& label = look::Text(engine, strip, "Text", text, mediumRectangle ? 30 : 32, look::kWhite, kCentre,
                                 size - glm::vec2(mediumRectangle ? 30 : 200, 10), {mediumRectangle ? 0.0f : 40.0f, 0});
        label.wrap = mediumRectangle;
        made = &root;
    });
    return *made;
}

}  // namespace kippo::content
