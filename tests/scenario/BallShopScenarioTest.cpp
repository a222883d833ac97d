// The whole program: a player buys balls with coins and with gems, runs short of coins, trades
// gems for coins, and finds everything again after a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/state/PlayerPrefs.hpp"
#include "platform/device/LocalDateTime.hpp"
#include "support/ChildProcess.hpp"
#include "support/TempFolder.hpp"

namespace kippo {
namespace {

using nlohmann::json;

// Each test gets a temporary folder of its own and deals with the game only through files in it:
// save, script, trace, log and state dump. Since every Play is a separate process, what a second
// run knows of the first can only have come from the data folder.
class BallShopScenarioTest : public ::testing::Test {
protected:
    std::string In(const std::string& name) const { return temp.File(name); }

    // A save from an earlier session: enough coins for Flash, gems for Piranha, no gift waiting.
    void WriteSave() {
        // 9000 coins pay for Flash at 8000 and leave 1000, too few for Piranha at 10000, so this
        // one save leads to both a purchase and a refusal.
        game::PlayerPrefs::Table table{{"Coins", std::int32_t{9000}},
                                       {"Gems", std::int32_t{150}},
                                       {"LastGiftingTime", platform::LocalDateTime::Now().ToText()},
                                       {"IntroTutorial", false}};
        std::filesystem::create_directories(In("data"));
        // The table goes through the game's own Serialize and Encrypt, so the child meets a save
        // in the game's format. The temporary stream closes at the end of the statement, before
        // any run starts.
        std::ofstream(In("data/a.bin")) << game::PlayerPrefs::Encrypt(game::PlayerPrefs::Serialize(table)) << '\n';
    }
    testing::ChildResult Play(std::vector<std::string> flags) {
        // The shared flags go in front of the test's own; the same data folder in every run is
        // what carries the purchases over.
        flags.insert(flags.begin(), {"--headless", "--data-dir", In("data")});
        return testing::RunProgram(flags);
    }
    json State(const std::string& file) const { return json::parse(testing::TempFolder::Read(In(file))); }
    std::vector<json> Trace(const std::string& kind) const { return testing::ReadTrace(In("trace.jsonl"), kind); }

    testing::TempFolder temp{"ballshop"};
};

TEST_F(BallShopScenarioTest, BallsBoughtWithCoinsAndGemsAndATradeAreKeptAcrossARestart) {
    WriteSave();
    std::ofstream(In("shop.script")) << "4.5 tap MainMenu/Balls\n"
                                        "5.0 tap Balls/CardFlash\n"
                                        "5.3 tap Balls/BuyFlash\n"  // 9000 - 8000 coins
                                        "5.6 tap Balls/CardPiranha\n"
                                        "5.9 tap Balls/BuyPiranha\n"      // 10000 coins: too few
                                        "6.2 tap OutOfCoins/Close\n"      // the popup is there to close
                                        "6.5 tap Balls/BuyPiranhaGems\n"  // 150 - 80 gems
                                        "6.8 tap Balls/Store\n"
                                        "7.3 tap Store/Offer3\n"  // 50 gems for 6000 coins
                                        "7.6 tap Thanks/Okay\n"
                                        "8 quit\n";
    auto run = Play({"--script", In("shop.script"), "--trace", In("trace.jsonl"), "--log", In("run.log"),
                     "--dump-state", In("first.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<std::string> pressed;
    // Only presses are kept, in trace order, so comparing the whole list catches a missing press
    // as well as an extra one.
    for (const json& input : Trace("input")) {
        if (input["action"] == "press") pressed.push_back(input["name"]);
    }
    EXPECT_EQ(pressed, (std::vector<std::string>{"MainMenu/Balls", "Balls/CardFlash", "Balls/BuyFlash",
                                                 "Balls/CardPiranha", "Balls/BuyPiranha", "OutOfCoins/Close",
                                                 "Balls/BuyPiranhaGems", "Balls/Store", "Store/Offer3", "Thanks/Okay"}))
        << "every press reached a control on screen:\n"
        << testing::TempFolder::Read(In("run.log"));

    json first = State("first.json");
    EXPECT_EQ(first["Coins"], 1000 + 6000);
    EXPECT_EQ(first["Gems"], 150 - 80 - 50);
    // Only Flash and Piranha are bought here, so the other three balls must be open without a
    // purchase.
    EXPECT_EQ(first["unlockBall"], json::array({true, true, true, true, true}));

    // The trade saved nothing itself; the quit's save came after it.
    double trade = 7.3, lastSave = 0;
    // Each record overwrites the one before, which leaves the time of the last save; with no save
    // at all it stays 0 and the check fails.
    for (const json& save : Trace("save")) lastSave = save["t"];
    EXPECT_GT(lastSave, trade);

    // No script this time: nothing is tapped, so the dump shows what was loaded from the first
    // run's save.
    auto again = Play({"--until", "4", "--dump-state", In("second.json")});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    json second = State("second.json");
    EXPECT_EQ(second["Coins"], 7000);
    EXPECT_EQ(second["Gems"], 20);
    EXPECT_EQ(second["unlockBall"], first["unlockBall"]);
}

}  // namespace
}  // namespace kippo
