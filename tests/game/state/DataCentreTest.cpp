/*
 * Checks which game state survives a restart and under which keys it is stored. A test sets the
 * static DataCentre fields or writes raw keys through PlayerPrefs, saves, lets the sandbox restart
 * the game, and loads again. Scalars have one key each, while a list has one key per element, made
 * of a tag and the index. An element without a key keeps its initial value, which lets shorter
 * files from older builds load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

#include "game/state/DataCentre.hpp"
#include "game/state/PlayerPrefs.hpp"
#include "platform/scene/Log.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::game {
namespace {

using testing::SaveSandbox;

TEST(DataCentreTest, FirstStartWritesEverySavedKeyWithItsInitialValue) {
    SaveSandbox sandbox;
    DataCentre::Load();
    DataCentre::Save();

    PlayerPrefs::Table file = sandbox.ReadTable();
    // 60 stars, 3 level counts and 5 balls make 68 keys; the date, Coins, Gems, Rated and
    // IntroTutorial make 73. A new saved field changes this number here and in the other tests
    // that check it.
    EXPECT_EQ(file.size(), 73u);
    EXPECT_EQ(file.at("LastGiftingTime"), PlayerPrefs::Value(std::string("12/17/2026 5:39:42 PM")));
    EXPECT_EQ(file.at("Coins"), PlayerPrefs::Value(100));
    EXPECT_EQ(file.at("Gems"), PlayerPrefs::Value(10));
    EXPECT_EQ(file.at("Rated"), PlayerPrefs::Value(false));
    EXPECT_EQ(file.at("IntroTutorial"), PlayerPrefs::Value(true));
    // The key's tag need not be the field's name: the clearedLevels keys hold the elements of
    // UnlockLevels. The index follows the tag without a separator.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(file.at("clearedLevels" + std::to_string(i)), PlayerPrefs::Value(1));
    const bool owned[] = {true, true, false, false, true};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(file.at("unlockBall" + std::to_string(i)), PlayerPrefs::Value(owned[i]));
    for (int i = 0; i < 60; ++i) EXPECT_EQ(file.at("StarEarned" + std::to_string(i)), PlayerPrefs::Value(0));
}

TEST(DataCentreTest, SavedFieldsComeBackAtTheNextStartAndTheOthersDoNot) {
    SaveSandbox sandbox;
    DataCentre::Load();
    DataCentre::Coins = 4321;
    DataCentre::Gems = 3;
    DataCentre::Rated = true;
    DataCentre::IntroTutorial = false;
    // Indexes 59 and 2 are the last of their lists, so a loop that stops too early would be
    // noticed. Ball 3 is not owned at the start, so true can come only from the file.
    DataCentre::StarEarned[59] = 3;
    DataCentre::UnlockLevels[2] = 20;
    DataCentre::unlockBall[3] = true;
    DataCentre::LastGiftingTime = "1/1/2027 12:00:00 AM";
    // MusicOn and currentLevel have no key in the save, so both are back at their initial values
    // after the restart.
    DataCentre::MusicOn = false;
    DataCentre::currentLevel = 7;
    DataCentre::Save();

    sandbox.Restart();
    DataCentre::Load();
    EXPECT_EQ(DataCentre::Coins, 4321);
    EXPECT_EQ(DataCentre::Gems, 3);
    EXPECT_TRUE(DataCentre::Rated);
    EXPECT_FALSE(DataCentre::IntroTutorial);
    EXPECT_EQ(DataCentre::StarEarned[59], 3);
    EXPECT_EQ(DataCentre::UnlockLevels[2], 20);
    EXPECT_TRUE(DataCentre::unlockBall[3]);
    EXPECT_EQ(DataCentre::LastGiftingTime, "1/1/2027 12:00:00 AM");
    EXPECT_TRUE(DataCentre::MusicOn) << "music returns on every start";
    EXPECT_EQ(DataCentre::currentLevel, 0);
}

TEST(DataCentreTest, FileOfAnOlderBuildWithFewerElementsKeepsTheRestAtTheirInitialValues) {
    SaveSandbox sandbox;
    // Stands for a file with 20 stars, indexes 0 to 19. Only some of its keys are given, and those
    // that are absent count as never saved.
    PlayerPrefs::SetInt("StarEarned0", 2);
    PlayerPrefs::SetInt("StarEarned19", 3);
    PlayerPrefs::SetInt("StarEarned60", 3);  // beyond the list: ignored
    PlayerPrefs::SetInt("clearedLevels0", 5);
    PlayerPrefs::SetBool("unlockBall2", true);
    PlayerPrefs::Flush();
    sandbox.Restart();

    DataCentre::Load();
    EXPECT_EQ(DataCentre::StarEarned[0], 2);
    EXPECT_EQ(DataCentre::StarEarned[19], 3);
    EXPECT_EQ(DataCentre::StarEarned[20], 0);
    EXPECT_EQ(DataCentre::StarEarned.size(), 60u);
    EXPECT_EQ(DataCentre::UnlockLevels, (std::array<int, 3>{5, 1, 1}));
    // Only ball 2 came from the file; the other four show the initial true, true, false, true.
    EXPECT_EQ(DataCentre::unlockBall, (std::array<bool, 5>{true, true, true, false, true}));
    EXPECT_EQ(DataCentre::Coins, 100);
    EXPECT_EQ(DataCentre::LastGiftingTime, "12/17/2026 5:39:42 PM") << "a missing date is the time of this start";
}

// Looks for the prefix, so one call covers every index from 0 to 59.
bool HasBestTimeKey(const PlayerPrefs::Table& table) {
    return std::any_of(table.begin(), table.end(),
                       [](const auto& entry) { return std::string_view(entry.first).starts_with("TimeAttackBest"); });
}

// A file from before the time-attack clock has no best times: it loads and saves as it was,
// and only a level finished against the clock gets its key.
TEST(DataCentreTest, BestTimesHaveAKeyOnlyOnceALevelWasFinishedAgainstTheClock) {
    SaveSandbox sandbox;
    PlayerPrefs::SetInt("Coins", 777);
    PlayerPrefs::SetInt("StarEarned19", 3);
    PlayerPrefs::Flush();
    sandbox.Restart();
    DataCentre::Load();
    EXPECT_EQ(DataCentre::Coins, 777);
    EXPECT_EQ(DataCentre::TimeAttackBest, (std::array<int, 60>{}));
    DataCentre::Save();
    PlayerPrefs::Table older = sandbox.ReadTable();
    // A time of 0 means that there is none and gets no key, so the count stays at 73. The two
    // times set below bring it to 75.
    EXPECT_EQ(older.size(), 73u);
    EXPECT_FALSE(HasBestTimeKey(older));

    DataCentre::TimeAttackBest[19] = 42170;
    DataCentre::TimeAttackBest[39] = 55001;
    DataCentre::Save();
    PlayerPrefs::Table file = sandbox.ReadTable();
    EXPECT_EQ(file.size(), 75u);
    EXPECT_EQ(file.at("TimeAttackBest19"), PlayerPrefs::Value(42170));
    EXPECT_EQ(file.at("TimeAttackBest39"), PlayerPrefs::Value(55001));

    sandbox.Restart();
    DataCentre::Load();
    EXPECT_EQ(DataCentre::TimeAttackBest[19], 42170);
    EXPECT_EQ(DataCentre::TimeAttackBest[39], 55001);
    EXPECT_EQ(DataCentre::TimeAttackBest[0], 0);
    EXPECT_EQ(DataCentre::StarEarned[19], 3);
}

// A damaged time no run can give is read as none, with a warning, and not written back.
TEST(DataCentreTest, ANegativeBestTimeIsReadAsNoneAndDropped) {
    SaveSandbox sandbox;
    // Written through PlayerPrefs, because the damaged value has to be in the file before
    // DataCentre reads it.
    PlayerPrefs::SetInt("TimeAttackBest19", -5);
    PlayerPrefs::Flush();
    sandbox.Restart();
    // The capture must exist before Load, which is where the warning is logged.
    platform::LogCapture log;
    DataCentre::Load();
    EXPECT_EQ(DataCentre::TimeAttackBest[19], 0);
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const platform::LogCapture::Line& line) {
        return line.text.find("\"TimeAttackBest19\" was -5") != std::string::npos;
    }));
    // Skipping the key would not be enough, since reading the file has put it into the table: it
    // must be taken out before the table is written.
    DataCentre::Save();
    EXPECT_FALSE(HasBestTimeKey(sandbox.ReadTable()));
}

TEST(DataCentreTest, SaveTwiceWithoutChangeRewritesTheSameFile) {
    SaveSandbox sandbox;
    DataCentre::Load();
    DataCentre::Save();
    const std::string first = sandbox.Read();
    // With the first file removed, the text compared below must come from the second Save. It can
    // be equal only if the order of the entries and the encryption are the same each time.
    std::filesystem::remove(sandbox.File());
    DataCentre::Save();
    EXPECT_EQ(sandbox.Read(), first);
}

TEST(DataCentreTest, ListsOfEveryElementTypeSaveAndLoadByTagAndIndex) {
    SaveSandbox sandbox;
    std::array<float, 2> floats{0.7f, 0.25f};
    std::array<double, 2> doubles{1.5, 2.5};
    std::array<std::string, 2> strings{"a:b", "c"};
    std::array<bool, 2> bools{true, false};
    std::array<int, 2> ints{-1, 7};
    DataCentre::SaveArray(floats, "f");
    DataCentre::SaveArray(doubles, "d");
    DataCentre::SaveArray(strings, "s");
    DataCentre::SaveArray(bools, "b");
    DataCentre::SaveArray(ints, "i");
    EXPECT_EQ(PlayerPrefs::GetString("s1"), "c");
    EXPECT_EQ(PlayerPrefs::GetFloat("f0"), 0.7f);

    // Some lengths differ from the saved ones on purpose: the third float finds no key and stays
    // 0, and the single int takes i0 and leaves i1 unread.
    std::array<float, 3> floatsBack{};
    std::array<double, 2> doublesBack{};
    std::array<std::string, 2> stringsBack{};
    // Starts as the opposite of the saved values, so an element that was not loaded would show.
    std::array<bool, 2> boolsBack{false, true};
    std::array<int, 1> intsBack{};
    DataCentre::LoadArray(floatsBack, "f");
    DataCentre::LoadArray(doublesBack, "d");
    DataCentre::LoadArray(stringsBack, "s");
    DataCentre::LoadArray(boolsBack, "b");
    DataCentre::LoadArray(intsBack, "i");
    EXPECT_EQ(floatsBack, (std::array<float, 3>{0.7f, 0.25f, 0.0f}));
    // This works because the doubles are still in the table in memory. After a flush and a restart
    // they would be refused, as PlayerPrefs does not read System.Double from a file.
    EXPECT_EQ(doublesBack, doubles);
    EXPECT_EQ(stringsBack, strings);
    EXPECT_EQ(boolsBack, bools);
    EXPECT_EQ(intsBack, (std::array<int, 1>{-1}));
}

TEST(DataCentreTest, JsonNamesEveryField) {
    SaveSandbox sandbox;
    DataCentre::Coins = 55;
    DataCentre::LevelType = EnumUtil::TIME_ATTACK;
    nlohmann::json state = nlohmann::json::parse(DataCentre::ToJson());
    // Counts fields and not keys: a list is one member here, and fields that are never saved, such
    // as LevelType, are included.
    EXPECT_EQ(state.size(), 34u);
    EXPECT_EQ(state["Coins"], 55);
    // An enum is written as its number, and TIME_ATTACK is 1.
    EXPECT_EQ(state["LevelType"], 1);
    EXPECT_EQ(state["RequiredBalls"], nlohmann::json::array({-1}));
    EXPECT_EQ(state["Balls"][4], "Aqua");
    EXPECT_EQ(state["StarEarned"].size(), 60u);
    EXPECT_EQ(state["TimeAttackBest"].size(), 60u);
    EXPECT_FLOAT_EQ(state["ballSpeed"][0].get<float>(), 0.7f);
}

}  // namespace
}  // namespace kippo::game
