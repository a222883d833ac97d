/*
 * Builds the closing screen from the page table: each row becomes one inactive card under a single
 * screen object, and the controller on that object gets the cards in table order. The title and
 * the skip button belong to the screen and not to a card, so they stay while pages change. The
 * stars go on the last card collected, so the table must keep at least one row and its closing
 * page last.
 */
#include "content/CreditsScreen.hpp"

#include <string>

#include "content/LevelHud.hpp"
#include "content/MenuLook.hpp"
#include "game/menus/CreditsMenuController.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/FocusGroup.hpp"
#include "platform/ui/Label.hpp"

namespace kippo::content {
namespace {

using platform::Engine;
using platform::GameObject;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kPageSize{740, 380};
constexpr glm::vec2 kPageAt{0, -20};

struct Page {
    const char* name;
    const char* title;
    glm::vec4 ribbon;
    const char* text;
    float textY = -10;  // lower on a page with pictures over its text
};

// Each page a card of the game's own kind; what the team wants to say, in the game's words.
const Page kPages[] = {
    {"Beaten", "YOU DID IT!", look::kCoral,
     "You rolled through the DerezIdude, the Desert and the Forest, and the Donut King is beaten.\n\nThank you "
     "for playing!"},
    {"Team", "THE TEAM", look::kSky,
     "Made by the Kippo Roll team.\n\nEvery level, every picture and every sound of the game was made by the team, "
     "drawn and played by the game itself."},
    {"Thanks", "THANKS TO", look::kMint,
     "Box2D, SDL2, GLM, OpenSSL, nlohmann-json, CLI11, GoogleTest and the DejaVu fonts,\n\nand to you, for rolling "
     "all the way!"},
    {"End", "THE END", look::kGrape, "See you on the next roll!", -90},
};

}  // namespace

// Adds the controller before the cards, because the loop fills its page list and the skip button
// calls back into it.
game::CreditsMenuController& BuildCredits(Engine& engine, GameObject& root) {
    GameObject& screen = look::Screen(engine, &root, "Credits", kLevelMenuCanvasOrder);
    screen.AddComponent<platform::FocusGroup>();
    auto& credits = screen.AddComponent<game::CreditsMenuController>();
    look::Veil(engine, screen, 0.75f);
    look::TitleCaption(engine, screen, look::kGameName, look::Centred({0, -75}, {900, 110}, {0.5f, 1}), 80);
    for (const Page& page : kPages) {
        GameObject& card = look::Card(engine, screen, page.name, kPageSize, page.title, page.ribbon, kPageAt);
        auto& text = look::Text(engine, card, "Text", page.text, 34, look::kInk, kCentre, {660, 250}, {0, page.textY});
        text.wrap = true;
        // Every card starts inactive, so the pages don't lie on top of each other at the same
        // place.
        card.SetActive(false);
        credits.pages.emplace_back(card);
    }
    // The last page's stars, the game's one gold, as on a level's result.
    GameObject& end = *credits.pages.back();
    // The three badges stand at x -150, 0 and 150; the middle one is larger (110 against 84) and
    // 20 higher than its neighbours.
    for (int i = 0; i < 3; ++i) {
        look::StarBadge(engine, end, "Star" + std::to_string(i + 1), look::kSun, kCentre, i == 1 ? 110 : 84,
                        {-150.0f + 150.0f * static_cast<float>(i), i == 1 ? 40.0f : 20.0f});
    }
    // The callback holds a reference to the controller and no copy, so the button must not outlive
    // the screen object that carries it.
    look::CaptionButton(engine, screen, "Credits/Skip", "SKIP", look::kSlate, {1, 0}, {220, 100}, {-150, 80},
                        [&credits] { credits.Skip(); });
    return credits;
}

}  // namespace kippo::content
