#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kippo::game {

// The game's shape and economy in one place: the episodes and their levels, where a level's
// best stars are kept, the balls and what they cost, the gems-for-coins trades, the daily gift
// and what a completed level pays. The rules read these numbers and the menus format their
// texts from them, so a change here reaches every screen and every rule alike.
class GameShape {
public:
    // --- episodes and levels ---
    static constexpr std::array<std::string_view, 3> kEpisodeNames{"DerezIdude", "Desert", "Forest"};
    static constexpr int kEpisodeCount = static_cast<int>(kEpisodeNames.size());
    static constexpr int kLevelsPerEpisode = 20;
    static constexpr int kLevelCount = kEpisodeCount * kLevelsPerEpisode;

    // The StarEarned slot of level `level` (1 to 20) of episode `episode` (1 to 3), counted from
    // 0 across the episodes: the number behind "StarEarned" in its save key. Each episode owns
    // twenty slots in a row, so episode 2's level 1 is slot 20. The scene's StartingLevelID and
    // LevelStarID fields count the same slots from 1.
    static constexpr int StarSlot(int episode, int level) { return (episode - 1) * kLevelsPerEpisode + level - 1; }

    // --- the balls, by ball id ---
    // A ball the player does not start with is unlocked in the roster for `coins` or for `gems`;
    // the roster's price text shows the coin price. A completed level pays (level number) x
    // (stars + 100) on top of everything the run paid before, so one sitting through levels 1
    // to 7 with all stars earns about 8,650 coins and levels 1 to 10 about 22,700: Flash within
    // the first half of the first episode, Piranha soon after. The daily gift's 5 to 20 gems a
    // day make the gem prices about a week's worth.
    struct Ball {
        std::string_view name;  // also the tag of its scene object and its template "Balls/<name>"
        bool ownedAtStart;
        int coins;  // the prices mean nothing for a ball owned from the start
        int gems;
    };
    static constexpr std::array<Ball, 5> kBalls{{
        {"Kippo", true, 0, 0},
        {"Dodido", true, 0, 0},
        {"Flash", false, 8000, 60},
        {"Piranha", false, 10000, 80},
        {"Aqua", true, 0, 0},
    }};
    static constexpr int kBallCount = static_cast<int>(kBalls.size());

    // The roster's price text of ball `ballId` while it is locked: its coin price ("8000"), or
    // "Owned" for a ball the player starts with.
    static std::string PriceText(int ballId) {
        const Ball& ball = kBalls[static_cast<size_t>(ballId)];
        return ball.ownedAtStart ? "Owned" : std::to_string(ball.coins);
    }

    // --- gems for coins, in the ball store; bigger trades give a little more per gem ---
    struct Exchange {
        int gems;
        int coins;
    };
    static constexpr std::array<Exchange, 4> kExchanges{{{10, 1000}, {25, 2750}, {50, 6000}, {100, 13000}}};

    // --- the daily gift: a whole number of gems, both ends included ---
    static constexpr int kLeastGiftGems = 5;
    static constexpr int kMostGiftGems = 20;
    // "5 to 20", for the texts that promise the gift.
    static std::string GiftRangeText() {
        return std::to_string(kLeastGiftGems) + " to " + std::to_string(kMostGiftGems);
    }

    // --- the free-gems screen: a rewarded video watched to its end pays this many gems ---
    static constexpr int kVideoRewardGems = 3;

    // What completing level `level` (1 to 20 within its episode) with `rating` stars (0 to 3)
    // adds to the run's running total of awards.
    static constexpr int CoinAward(int level, int rating) { return level * (rating + 100); }
};

}  // namespace kippo::game
