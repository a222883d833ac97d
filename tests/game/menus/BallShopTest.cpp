// The ball roster, the ball store and the daily gift: what the player's coins and gems buy.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/menus/BallMenuController.hpp"
#include "game/menus/StoreMenuController.hpp"
#include "game/menus/ZoBallMenuBallController.hpp"
#include "game/menus/ZoDailyGiftMenuController.hpp"
#include "game/menus/ZoMenuBallMyTeam.hpp"
#include "game/session/SessionManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Toggle.hpp"
#include "support/MenuStage.hpp"

namespace kippo::game {
namespace {

using testing::MenuStage;

TEST(BallRosterTest, BuyingTakesThePriceOnlyWhenTheWalletHoldsItAndAlwaysSaves) {
    struct Row {
        const char* why;
        // Picks the currency for the row, and with it the buying method, the wallet that pays and
        // the popup that is checked.
        bool gems;
        int wallet;
        bool owned;
        int walletAfter;
        bool ownedAfter;
        bool popup;
    };
    const Row rows[] = {
        {"coins exactly the price", false, 8000, false, 0, true, false},
        {"one coin short", false, 7999, false, 7999, false, true},
        {"gems exactly the price", true, 60, false, 0, true, false},
        {"gems short", true, 59, false, 59, false, true},
        // A second tap before the card swaps its buy button away must not pay twice.
        {"already owned", false, 9000, true, 9000, true, false},
    };
    for (const Row& row : rows) {
        MenuStage stage;
        auto& roster = stage.Menu<BallMenuController>("Balls");
        roster.OutOfCoinsWithStore = &stage.Popup("OutOfCoins");
        roster.OutOfGems = &stage.Popup("OutOfGems");
        // Both names are references to the global wallets, so the assignments below set what the
        // purchase reads, and the checks afterwards see what it left.
        int& wallet = row.gems ? DataCentre::Coins : DataCentre::Gems;  // the other wallet, untouched
        int& spent = row.gems ? DataCentre::Gems : DataCentre::Coins;
        wallet = 123;
        spent = row.wallet;
        // Index 2 is the same ball whose id is passed to the purchase and whose key, unlockBall2,
        // is looked up in the save.
        DataCentre::unlockBall[2] = row.owned;
        if (row.gems) {
            roster.BuyBallGems(60, 2);
        } else {
            roster.BuyBallCoins(8000, 2);
        }
        EXPECT_EQ(spent, row.walletAfter) << row.why;
        EXPECT_EQ(wallet, 123) << row.why;
        EXPECT_EQ(DataCentre::unlockBall[2], row.ownedAfter) << row.why;
        platform::GameObject& popup = row.gems ? *roster.OutOfGems : *roster.OutOfCoinsWithStore;
        EXPECT_EQ(popup.activeSelf(), row.popup) << row.why;
        // Only the presence of the key is checked, so a refused purchase must write the save as
        // well.
        EXPECT_EQ(stage.save.ReadTable().count("unlockBall2"), 1u) << row.why << ": saved either way";
    }
}

TEST(BallRosterTest, ACardShowsItsBuyButtonUntilTheBallIsBoughtAndFadesItWhileLocked) {
    MenuStage stage;
    auto& roster = stage.Menu<BallMenuController>("Balls");
    platform::GameObject& card = stage.Object("Flash", &roster.gameObject());
    auto& controller = card.AddComponent<ZoBallMenuBallController>();
    controller.ballID = 2;
    controller.SelectedPanel = &stage.Object("Selected", &card);
    controller.DesectedPanel = &stage.Object("Deselected", &card);
    // The use and buy buttons hang under the selected panel, the ball picture and the padlock
    // under the deselected one. The checks read each object's own active flag, which does not
    // depend on whether its panel is showing.
    controller.UseButton = &stage.Object("Use", controller.SelectedPanel.Get());
    controller.BuyButton = &stage.Object("Buy", controller.SelectedPanel.Get());
    controller.BallSprite = &stage.Object("Ball", controller.DesectedPanel.Get())
                                 .AddComponent<platform::Image>(platform::Shape::Circle(), glm::vec4(1, 0.3f, 0.3f, 1));
    controller.LockSprite = &stage.Object("Lock", controller.DesectedPanel.Get()).AddComponent<platform::Image>();
    // The roster must know the card, because closing the roster is expected to deselect the cards
    // in this list.
    roster.balls = {&controller};
    controller.SelectedPanel->SetActive(false);
    // The roster is switched on only after every part is assigned, so the card does not run with
    // empty references.
    roster.gameObject().SetActive(true);

    stage.Frames(1);
    // 215 / 255 is about 0.843. Only the alpha changes; the next check makes sure that red, green
    // and blue stay as they were.
    EXPECT_NEAR(controller.BallSprite->color.a, 215 / 255.0f, 1e-3) << "a locked ball is faded";
    EXPECT_EQ(glm::vec3(controller.BallSprite->color), glm::vec3(1, 0.3f, 0.3f)) << "a tint keeps the ball's colour";
    controller.Select();
    stage.Frames(1);
    EXPECT_TRUE(controller.BuyButton->activeSelf());
    EXPECT_FALSE(controller.UseButton->activeSelf());
    DataCentre::Coins = 8000;
    // The purchase changes only the shared unlock data. The card picks that up on its next step,
    // which is why a frame runs before the buttons are checked.
    roster.BuyBallCoins(8000, 2);
    stage.Frames(1);
    EXPECT_FALSE(controller.BuyButton->activeSelf()) << "the next physics step shows the purchase";
    EXPECT_TRUE(controller.UseButton->activeSelf());
    roster.gameObject().SetActive(false);
    EXPECT_TRUE(controller.DesectedPanel->activeSelf()) << "leaving the roster deselects every card";
    roster.gameObject().SetActive(true);
    // The padlock and the full alpha are also brought up to date by a step, so reopening the
    // roster needs one frame before they are read.
    stage.Frames(1);
    EXPECT_FALSE(controller.LockSprite->gameObject().activeSelf());
    EXPECT_EQ(controller.BallSprite->color.a, 1.0f);
}

TEST(BallRosterTest, TheLineUpStripShowsPanelSlotsOneToFourAndWhichAreNotOwned) {
    MenuStage stage;
    platform::GameObject& strip = stage.Object("Team");
    auto& team = strip.AddComponent<ZoMenuBallMyTeam>();
    // Pointers to the handles let one loop fill all four separately named fields.
    std::array<platform::Handle<platform::Image>*, 4> slots{&team.Ball1, &team.Ball2, &team.Ball3, &team.Ball4};
    for (auto* slot : slots) *slot = &stage.Object("Slot", &strip).AddComponent<platform::Image>();
    // Sprites are added in id order, so team.sprites[3] belongs to ball 3. The red value of 0.1 *
    // id gives every ball its own colour, and a picture in the wrong slot shows up.
    for (size_t id = 0; id < DataCentre::Balls.size(); ++id)
        team.sprites.push_back({DataCentre::Balls[id], platform::Shape::Circle(), glm::vec4(0.1f * id, 0, 0, 1)});
    for (auto& lock : team.Locks) lock = &stage.Object("Lock", &strip);
    // Balls 0, 1 and 3 are owned, 2 and 4 are not. The strip shows balls 1 to 4 here, so its
    // second and fourth slots must carry the padlock.
    DataCentre::unlockBall = {true, true, false, true, false};
    stage.Frames(1);
    EXPECT_EQ(team.shown(), (std::array<std::string, 4>{"Dodido", "Flash", "Piranha", "Aqua"}));
    EXPECT_EQ(team.Ball3->color, team.sprites[3].color);
    // Flash and Aqua are not owned: faded and padlocked, not shown as if in the team.
    EXPECT_LT(team.Ball2->color.a, 0.5f);
    EXPECT_EQ((std::array<bool, 4>{team.Locks[0]->activeSelf(), team.Locks[1]->activeSelf(),
                                   team.Locks[2]->activeSelf(), team.Locks[3]->activeSelf()}),
              (std::array<bool, 4>{false, true, false, true}));
    // The exact colour must come back after the purchase, so the fade may not be written into the
    // stored sprite colour.
    DataCentre::unlockBall[2] = true;  // bought
    stage.Frames(1);
    EXPECT_EQ(team.Ball2->color, team.sprites[2].color);
    EXPECT_FALSE(team.Locks[1]->activeSelf());
    // The first entry, ball 1, is left out of the strip. The remaining 0, 4, 3, 2 are Kippo, Aqua,
    // Piranha and Flash, in that order.
    DataCentre::SelectedBall = {1, 0, 4, 3, 2};
    stage.Frames(1);
    EXPECT_EQ(team.shown(), (std::array<std::string, 4>{"Kippo", "Aqua", "Piranha", "Flash"}));
}

// Wires a store menu with plain parts and leaves it closed. Each test opens it by switching the
// object on, which is also what resets the page, so the parts must be in place before that.
class BallStoreTest : public ::testing::Test {
protected:
    BallStoreTest() {
        store = &stage.Menu<StoreMenuController>("Store");
        platform::GameObject& root = store->gameObject();
        for (size_t id = 0; id < 5; ++id) store->MenuBalls.emplace_back(&stage.Object("Ball", &root));
        store->speedSlider = &stage.Object("Speed", &root).AddComponent<platform::Image>();
        store->jumpSlider = &stage.Object("Jump", &root).AddComponent<platform::Image>();
        store->Price = &stage.Object("Price", &root).AddComponent<platform::Label>();
        store->ballName = &stage.Object("Name", &root).AddComponent<platform::Label>();
        store->donuts = &stage.Object("Tab", &root).AddComponent<platform::Toggle>();
        store->ThankYouPopup = &stage.Popup("Thanks");
        store->OutOfGemsNonStore = &stage.Popup("NoGems");
    }
    float Speed() const { return store->speedSlider->fillAmount(); }
    float Jump() const { return store->jumpSlider->fillAmount(); }

    MenuStage stage;
    StoreMenuController* store = nullptr;
};

TEST_F(BallStoreTest, EveryVisitOpensOnBallZeroWithTheBarsRisingFromEmpty) {
    // The second round starts after the first has left the store on ball 2 with its bars risen, so
    // anything not reset on opening fails there.
    for (int visit = 0; visit < 2; ++visit) {
        store->gameObject().SetActive(true);
        EXPECT_EQ(store->index, 0) << visit;
        EXPECT_EQ(Speed(), 0) << visit;
        EXPECT_EQ(Jump(), 0) << visit;
        EXPECT_TRUE(store->donuts->isOn()) << visit << ": the currency tab first";
        EXPECT_EQ(store->ballName->text, "Kippo");
        EXPECT_EQ(store->Price->text, "Owned");
        // The pace is drawn anew within 0.3 to 0.7 of a bar per second, so the test reads the
        // drawn value instead of expecting a fixed one.
        EXPECT_GE(store->speedFillOffSet, 0.3f);
        EXPECT_LE(store->speedFillOffSet, 0.7f);
        stage.Frames(1);
        // One frame is 1/60 s: a pace of 0.6 would fill 0.01.
        EXPECT_NEAR(Speed(), store->speedFillOffSet / 60, 1e-5) << visit << ": at the drawn pace";
        // Even the slowest pace of 0.3 covers 1.2 in four seconds, more than a full bar, so both
        // bars have reached their values. The comparison is exact, so the last step must end on
        // the value and not run past it.
        stage.Step(4);
        EXPECT_EQ(Speed(), DataCentre::ballSpeed[0]) << visit << ": to the exact value";
        EXPECT_EQ(Jump(), DataCentre::ballJumpPower[0]) << visit;
        // Two steps forward lead from ball 0 to ball 2, which is not owned and therefore shows its
        // price instead of "Owned".
        store->NextBall();
        store->NextBall();
        EXPECT_EQ(store->Price->text, "8000");
        store->gameObject().SetActive(false);
        EXPECT_FALSE(store->donuts->isOn());
    }
}

TEST_F(BallStoreTest, AnExchangeTakesGemsOnlyWhenThereAreEnough) {
    store->gameObject().SetActive(true);
    DataCentre::Gems = 25;
    DataCentre::Coins = 100;
    // Having exactly the price is enough: 25 gems go down to 0 and 100 coins grow by 2750 to 2850.
    store->BuyCoins(25, 2750);
    EXPECT_EQ(DataCentre::Gems, 0);
    EXPECT_EQ(DataCentre::Coins, 2850);
    EXPECT_TRUE(store->ThankYouPopup->activeSelf());
    // With no gems left the second exchange must be refused, leaving the coins at 2850.
    store->BuyCoins(10, 1000);
    EXPECT_EQ(DataCentre::Coins, 2850);
    EXPECT_TRUE(store->OutOfGemsNonStore->activeSelf());
    EXPECT_FALSE(std::filesystem::exists(stage.save.File())) << "the next save keeps it, not the exchange";
}

class DailyGiftTest : public ::testing::Test {
protected:
    DailyGiftTest() {
        popup = &stage.Popup("Gift");
        gift = &popup->AddComponent<ZoDailyGiftMenuController>();
        // These five fields are object handles of the same type, so one loop can give each its own
        // part. The label is a component and is set separately.
        for (auto* part : {&gift->ClaimButton, &gift->OkayButton, &gift->GiftIntro, &gift->GiftClaim, &gift->Gifts})
            *part = &stage.Object("Part", popup);
        gift->TotalReward = &stage.Object("Reward", popup).AddComponent<platform::Label>();
        // Opened last, when every reference the menu uses has been assigned.
        popup->SetActive(true);
    }

    MenuStage stage;
    platform::GameObject* popup = nullptr;
    ZoDailyGiftMenuController* gift = nullptr;
};

TEST_F(DailyGiftTest, TheGiftIsFiveToTwentyGemsASecondAfterTheClaim) {
    DataCentre::DailyGiftisReady = true;
    // 90000 s are 25 hours, so the clock stands more than a day later than before. The claim must
    // store this new time at once, before any gems are paid.
    stage.save.now = stage.save.now.AddSeconds(90000);
    gift->Claim();
    EXPECT_FALSE(DataCentre::DailyGiftisReady);
    EXPECT_EQ(DataCentre::LastGiftingTime, stage.save.now.ToText());
    EXPECT_TRUE(gift->GiftClaim->activeSelf());
    // The two steps lie on either side of the full second: at 0.98 s the wallet still holds its 10
    // gems, at 1.02 s the gift has been added.
    stage.Step(0.98);
    EXPECT_EQ(DataCentre::Gems, 10);
    stage.Step(0.04);
    int won = DataCentre::Gems - 10;
    EXPECT_EQ(gift->TotalReward->text, "+" + std::to_string(won));
    EXPECT_TRUE(gift->OkayButton->activeSelf());
    EXPECT_FALSE(gift->GiftClaim->activeSelf());

    std::set<int> amounts;
    // Each round draws for a time one day later. From 5 to 20 there are 20 - 5 + 1 = 16 amounts,
    // and all must turn up in the 2000 draws while none falls outside.
    for (int day = 0; day < 2000; ++day)
        amounts.insert(gift->DrawAmount(stage.save.now.AddSeconds(86400LL * day).ToText()));
    EXPECT_EQ(*amounts.begin(), 5) << "never below 5";
    EXPECT_EQ(*amounts.rbegin(), 20) << "never above 20";
    EXPECT_EQ(amounts.size(), 16u) << "every amount between comes up";
    EXPECT_TRUE(amounts.count(won));
}

TEST_F(DailyGiftTest, QuittingWithinTheSecondKeepsTheClaimWithoutTheGems) {
    platform::Engine& engine = stage.stage.engine;
    // The session manager is what writes the save on quitting, so it has to exist before the quit
    // is sent.
    engine.BuildBatch([&] { engine.CreateObject("SessionManager").AddComponent<SessionManager>(); });
    DataCentre::DailyGiftisReady = true;
    stage.save.now = stage.save.now.AddSeconds(90000);
    gift->Claim();
    stage.Step(0.5);
    // The order matters: the save is written half a second after the claim, when the time is
    // stored but the gems are not yet paid. Only then is the popup destroyed, and the next step
    // runs past the moment of payment to show that nothing arrives late.
    engine.SendApplicationQuit();  // the session's last save
    engine.Destroy(*popup);
    stage.Step(1);
    auto table = stage.save.ReadTable();
    // std::get throws if the stored value has another type, so these lines also fix the save
    // format: the time as text, the gems as a 32-bit integer.
    EXPECT_EQ(std::get<std::string>(table["LastGiftingTime"]), stage.save.now.ToText()) << "claimed";
    EXPECT_EQ(std::get<std::int32_t>(table["Gems"]), 10) << "without the gems";
    EXPECT_EQ(DataCentre::Gems, 10);
    EXPECT_FALSE(DataCentre::DailyGiftisReady);
}

}  // namespace
}  // namespace kippo::game
