#include "game/state/DataCentre.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/scene/Log.hpp"

#include "game/core/GameShape.hpp"
#include "game/state/PlayerPrefs.hpp"

namespace kippo::game {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DataCentre::Fields, MusicOn, SoundOn, DailyGiftisReady, Login_GameCentre_GooglePlay,
                                   AcheivmentRewardReady, currentEpisode, currentLevel, clearedCheckPoints,
                                   clearLevelStarEarned, currentBallID, BallHurtLives, RequiredBalls,
                                   SpecailPowerPressed, LevelLostCounter, ConsecutiveCompleteCount, LevelCompleteCoins,
                                   LevelType, timeAttackTime, timeAttackNewBest, Balls, EpisodeNames, ballSpeed,
                                   ballJumpPower, BallPrice, SelectedBall, LastGiftingTime, Gems, Coins, Rated,
                                   UnlockLevels, IntroTutorial, unlockBall, StarEarned, TimeAttackBest)

namespace {

void Put(std::string_view key, bool value) { PlayerPrefs::SetBool(key, value); }
void Put(std::string_view key, int value) { PlayerPrefs::SetInt(key, value); }
void Put(std::string_view key, float value) { PlayerPrefs::SetFloat(key, value); }
void Put(std::string_view key, double value) { PlayerPrefs::SetDouble(key, value); }
void Put(std::string_view key, const std::string& value) { PlayerPrefs::SetString(key, value); }

bool Take(std::string_view key, bool current) { return PlayerPrefs::GetBool(key, current); }
int Take(std::string_view key, int current) { return PlayerPrefs::GetInt(key, current); }
float Take(std::string_view key, float current) { return PlayerPrefs::GetFloat(key, current); }
double Take(std::string_view key, double current) { return PlayerPrefs::GetDouble(key, current); }
std::string Take(std::string_view key, const std::string& current) { return PlayerPrefs::GetString(key, current); }

std::string ElementKey(std::string_view tag, size_t index) { return std::string(tag) + std::to_string(index); }

template <class T>
void SaveElements(std::span<const T> list, std::string_view tag) {
    for (size_t i = 0; i < list.size(); ++i) Put(ElementKey(tag, i), list[i]);
}

constexpr std::string_view kBestTimeTag = "TimeAttackBest";

// Only the levels finished against the clock have a best time, and only they get a key: a file
// that never saw a time-attack finish loads and saves exactly as before.
void SaveBestTimes(std::span<const int> best) {
    for (size_t i = 0; i < best.size(); ++i) {
        std::string key = ElementKey(kBestTimeTag, i);
        if (best[i] > 0) {
            PlayerPrefs::SetInt(key, best[i]);
        } else if (PlayerPrefs::HasKey(key)) {
            PlayerPrefs::DeleteKey(key);  // a damaged time read as none is not written back
        }
    }
}

void LoadBestTimes(std::span<int> best) {
    for (size_t i = 0; i < best.size(); ++i) {
        std::string key = ElementKey(kBestTimeTag, i);
        if (PlayerPrefs::HasKey(key)) best[i] = PlayerPrefs::GetInt(key, best[i]);
    }
}

template <class T>
void LoadElements(std::span<T> list, std::string_view tag) {
    for (size_t i = 0; i < list.size(); ++i) list[i] = Take(ElementKey(tag, i), list[i]);
}

}  // namespace

void DataCentre::Save() {
    PlayerPrefs::SetString("LastGiftingTime", LastGiftingTime);
    PlayerPrefs::SetInt("Gems", Gems);
    PlayerPrefs::SetInt("Coins", Coins);
    PlayerPrefs::SetBool("IntroTutorial", IntroTutorial);
    PlayerPrefs::SetBool("Rated", Rated);
    SaveArray(StarEarned, "StarEarned");
    SaveArray(UnlockLevels, "clearedLevels");
    SaveArray(unlockBall, "unlockBall");
    SaveBestTimes(TimeAttackBest);
    PlayerPrefs::Flush();
}

void DataCentre::Load() {
    // A missing date is the moment of this start, not the field's value from the start of the run.
    LastGiftingTime = PlayerPrefs::GetString("LastGiftingTime", platform::LocalDateTime::Now().ToText());
    IntroTutorial = PlayerPrefs::GetBool("IntroTutorial", IntroTutorial);
    Rated = PlayerPrefs::GetBool("Rated", Rated);
    Coins = PlayerPrefs::GetInt("Coins", Coins);
    Gems = PlayerPrefs::GetInt("Gems", Gems);
    LoadArray(StarEarned, "StarEarned");
    LoadArray(UnlockLevels, "clearedLevels");
    LoadArray(unlockBall, "unlockBall");
    LoadBestTimes(TimeAttackBest);
    BringIntoRange();
}

// A hand-edited or damaged file may hold numbers no play can reach; the game trusts the fields
// from here on, so each is brought into its range with a warning, and the original file is kept.
void DataCentre::BringIntoRange() {
    auto bound = [](int& value, int least, int most, const std::string& key) {
        int kept = std::clamp(value, least, most);
        if (kept == value) return;
        std::string what = "\"" + key + "\" was " + std::to_string(value) + ", outside " + std::to_string(least) + " to " +
                           std::to_string(most);
        platform::Log::Warning("DataCentre: " + what + "; it is read as " + std::to_string(kept));
        PlayerPrefs::NoteRepair(what);
        value = kept;
    };
    constexpr int kMost = std::numeric_limits<int>::max();
    bound(Coins, 0, kMost, "Coins");
    bound(Gems, 0, kMost, "Gems");
    for (size_t i = 0; i < StarEarned.size(); ++i) bound(StarEarned[i], 0, 3, ElementKey("StarEarned", i));
    // The highest level that may be played: one past the last once an episode's last level is cleared.
    for (size_t i = 0; i < UnlockLevels.size(); ++i)
        bound(UnlockLevels[i], 1, GameShape::kLevelsPerEpisode + 1, ElementKey("clearedLevels", i));
    // A negative time cannot be beaten fairly: it is read as no best time yet.
    for (size_t i = 0; i < TimeAttackBest.size(); ++i) bound(TimeAttackBest[i], 0, kMost, ElementKey(kBestTimeTag, i));
}

void DataCentre::SaveArray(std::span<const bool> list, std::string_view tag) { SaveElements(list, tag); }
void DataCentre::SaveArray(std::span<const int> list, std::string_view tag) { SaveElements(list, tag); }
void DataCentre::SaveArray(std::span<const float> list, std::string_view tag) { SaveElements(list, tag); }
void DataCentre::SaveArray(std::span<const double> list, std::string_view tag) { SaveElements(list, tag); }
void DataCentre::SaveArray(std::span<const std::string> list, std::string_view tag) { SaveElements(list, tag); }
void DataCentre::LoadArray(std::span<bool> list, std::string_view tag) { LoadElements(list, tag); }
void DataCentre::LoadArray(std::span<int> list, std::string_view tag) { LoadElements(list, tag); }
void DataCentre::LoadArray(std::span<float> list, std::string_view tag) { LoadElements(list, tag); }
void DataCentre::LoadArray(std::span<double> list, std::string_view tag) { LoadElements(list, tag); }
void DataCentre::LoadArray(std::span<std::string> list, std::string_view tag) { LoadElements(list, tag); }

std::string DataCentre::ToJson() { return nlohmann::json(fields_).dump(2); }

}  // namespace kippo::game
