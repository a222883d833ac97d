#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/EnumUtil.hpp"
#include "game/core/GameShape.hpp"
#include "platform/device/LocalDateTime.hpp"

namespace kippo::game {

// The single store of the game's state: progress and wallet, settings, the tables of the five
// balls and the working values of the level in play. Every part of the game reads and writes
// these class-wide fields directly by name (DataCentre::Coins += 50); display components poll
// them each frame. Save() writes the saved fields (those with a key below) through PlayerPrefs;
// Load() reads them back once at start-up. Main thread only.
//
// Lists have fixed lengths, except RequiredBalls, which the ball panel replaces whole. A ball
// id 0-4 indexes every per-ball list.
class DataCentre {
public:
    template <class T>
    using PerBall = std::array<T, GameShape::kBallCount>;
    template <class T>
    using PerEpisode = std::array<T, GameShape::kEpisodeCount>;

    // Every field with its initial value, in declaration order. The public fields below are
    // the fields of one instance of it.
    struct Fields {
        bool MusicOn = true;
        bool SoundOn = true;
        bool DailyGiftisReady = false;
        bool Login_GameCentre_GooglePlay = false;
        bool AcheivmentRewardReady = false;
        int currentEpisode = 1;  // 1 "DerezIdude", 2 "Desert", 3 "Forest"
        int currentLevel = 0;    // 0-based within the episode
        int clearedCheckPoints = 0;
        int clearLevelStarEarned = 0;
        int currentBallID = 0;
        int BallHurtLives = 3;
        std::vector<int> RequiredBalls{-1};  // the single -1: the level needs no particular ball
        bool SpecailPowerPressed = false;
        int LevelLostCounter = 0;
        int ConsecutiveCompleteCount = 0;
        int LevelCompleteCoins = 0;
        EnumUtil::LevelType LevelType = EnumUtil::NORMAL;
        // The time-attack attempt in play: seconds of play since its start (a pause stops the
        // clock), and whether its finish beat the level's best time.
        double timeAttackTime = 0;
        bool timeAttackNewBest = false;
        PerBall<std::string> Balls = BallNames();
        PerEpisode<std::string> EpisodeNames = EpisodeTitles();
        PerBall<float> ballSpeed{0.7f, 0.3f, 0.9f, 0.5f, 0.6f};      // roster display only
        PerBall<float> ballJumpPower{0.8f, 0.1f, 0.7f, 1.0f, 0.6f};  // roster display only
        PerBall<std::string> BallPrice = PriceTexts();
        PerBall<int> SelectedBall{0, 1, 2, 3, 4};  // ball panel slot to ball id
        // Saved fields: key "LastGiftingTime", "Gems", "Coins", "Rated", "clearedLevels" + i,
        // "IntroTutorial", "unlockBall" + i, "StarEarned" + i, and "TimeAttackBest" + i for the
        // time-attack levels finished so far only.
        std::string LastGiftingTime = platform::LocalDateTime::Now().ToText();
        int Gems = 10;
        int Coins = 100;
        bool Rated = false;
        PerEpisode<int> UnlockLevels{1, 1, 1};  // per episode, the highest playable level (1-based)
        bool IntroTutorial = true;
        PerBall<bool> unlockBall = OwnedAtStart();
        std::array<int, GameShape::kLevelCount> StarEarned{};  // best stars 0-3, slot GameShape::StarSlot
        // Best finishing time in milliseconds per star slot; 0: the level was never finished
        // against the clock. Only slots with a time have a key, so older files simply lack them.
        std::array<int, GameShape::kLevelCount> TimeAttackBest{};
    };

private:
    // The initial per-ball and per-episode lists, from the game's one table.
    static PerBall<std::string> BallNames();
    static PerEpisode<std::string> EpisodeTitles();
    static PerBall<std::string> PriceTexts();
    static PerBall<bool> OwnedAtStart();

    static Fields fields_;  // defined below the class, once Fields' initialisers can be used

public:
    static inline bool& MusicOn = fields_.MusicOn;
    static inline bool& SoundOn = fields_.SoundOn;
    static inline bool& DailyGiftisReady = fields_.DailyGiftisReady;
    static inline bool& Login_GameCentre_GooglePlay = fields_.Login_GameCentre_GooglePlay;
    static inline bool& AcheivmentRewardReady = fields_.AcheivmentRewardReady;
    static inline int& currentEpisode = fields_.currentEpisode;
    static inline int& currentLevel = fields_.currentLevel;
    static inline int& clearedCheckPoints = fields_.clearedCheckPoints;
    static inline int& clearLevelStarEarned = fields_.clearLevelStarEarned;
    static inline int& currentBallID = fields_.currentBallID;
    static inline int& BallHurtLives = fields_.BallHurtLives;
    static inline std::vector<int>& RequiredBalls = fields_.RequiredBalls;
    static inline bool& SpecailPowerPressed = fields_.SpecailPowerPressed;
    static inline int& LevelLostCounter = fields_.LevelLostCounter;
    static inline int& ConsecutiveCompleteCount = fields_.ConsecutiveCompleteCount;
    static inline int& LevelCompleteCoins = fields_.LevelCompleteCoins;
    static inline EnumUtil::LevelType& LevelType = fields_.LevelType;
    static inline double& timeAttackTime = fields_.timeAttackTime;
    static inline bool& timeAttackNewBest = fields_.timeAttackNewBest;
    static inline PerBall<std::string>& Balls = fields_.Balls;
    static inline PerEpisode<std::string>& EpisodeNames = fields_.EpisodeNames;
    static inline PerBall<float>& ballSpeed = fields_.ballSpeed;
    static inline PerBall<float>& ballJumpPower = fields_.ballJumpPower;
    static inline PerBall<std::string>& BallPrice = fields_.BallPrice;
    static inline PerBall<int>& SelectedBall = fields_.SelectedBall;
    static inline std::string& LastGiftingTime = fields_.LastGiftingTime;
    static inline int& Gems = fields_.Gems;
    static inline int& Coins = fields_.Coins;
    static inline bool& Rated = fields_.Rated;
    static inline PerEpisode<int>& UnlockLevels = fields_.UnlockLevels;
    static inline bool& IntroTutorial = fields_.IntroTutorial;
    static inline PerBall<bool>& unlockBall = fields_.unlockBall;
    static inline std::array<int, GameShape::kLevelCount>& StarEarned = fields_.StarEarned;
    static inline std::array<int, GameShape::kLevelCount>& TimeAttackBest = fields_.TimeAttackBest;

    // Writes every saved field into the preferences table and flushes the file.
    static void Save();
    // Reads every saved field from the preferences table; a missing key keeps the field's value
    // (and is added to the table, so the next Save() writes it).
    static void Load();
    // Brings loaded values the game cannot hold into range (wallets at least 0, stars 0 to 3,
    // unlocked levels 1 to 21, best times not below 0), with a warning each; Load() ends with it.
    static void BringIntoRange();

    // Element i under the key tag + i ("StarEarned7"). Loading never changes a list's length:
    // keys beyond it are ignored and missing keys leave their elements as they are.
    static void SaveArray(std::span<const bool> list, std::string_view tag);
    static void SaveArray(std::span<const int> list, std::string_view tag);
    static void SaveArray(std::span<const float> list, std::string_view tag);
    static void SaveArray(std::span<const double> list, std::string_view tag);
    static void SaveArray(std::span<const std::string> list, std::string_view tag);
    static void LoadArray(std::span<bool> list, std::string_view tag);
    static void LoadArray(std::span<int> list, std::string_view tag);
    static void LoadArray(std::span<float> list, std::string_view tag);
    static void LoadArray(std::span<double> list, std::string_view tag);
    static void LoadArray(std::span<std::string> list, std::string_view tag);

    // Every field as JSON, keyed by field name (for --dump-state).
    static std::string ToJson();
    // Every field back to its initial value, LastGiftingTime to the clock's time now. For tests.
    static void ResetToInitialValues() { fields_ = Fields{}; }
};

inline DataCentre::PerBall<std::string> DataCentre::BallNames() {
    PerBall<std::string> names;
    for (size_t id = 0; id < names.size(); ++id) names[id] = GameShape::kBalls[id].name;
    return names;
}

inline DataCentre::PerEpisode<std::string> DataCentre::EpisodeTitles() {
    PerEpisode<std::string> names;
    for (size_t e = 0; e < names.size(); ++e) names[e] = GameShape::kEpisodeNames[e];
    return names;
}

inline DataCentre::PerBall<std::string> DataCentre::PriceTexts() {
    PerBall<std::string> texts;
    for (size_t id = 0; id < texts.size(); ++id) texts[id] = GameShape::PriceText(static_cast<int>(id));
    return texts;
}

inline DataCentre::PerBall<bool> DataCentre::OwnedAtStart() {
    PerBall<bool> owned;
    for (size_t id = 0; id < owned.size(); ++id) owned[id] = GameShape::kBalls[id].ownedAtStart;
    return owned;
}

inline DataCentre::Fields DataCentre::fields_;

}  // namespace kippo::game
