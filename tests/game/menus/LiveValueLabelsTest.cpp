/*
 * Checks components that copy a DataCentre value onto the screen: counting coin labels, level
 * tiles with a lock and tint, stars revealed in turn, and an on/off picture pair. Each test builds
 * a small object on the fixture's menu stage, sets the shared value, then runs frames and reads
 * what is displayed. Where a component reacts to being shown, its object is kept inactive until
 * its fields are filled in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/menus/LevelCompleteCoinsMeta.hpp"
#include "game/menus/ZoCoinsMeta.hpp"
#include "game/menus/ZoLevelSelectStarEarnMeta.hpp"
#include "game/menus/ZoLevelUnlockMeta.hpp"
#include "game/menus/ZoMusicMeta.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/render/Color.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "support/MenuStage.hpp"

namespace kippo::game {
namespace {

using testing::MenuStage;

class LiveValueLabelsTest : public ::testing::Test {
protected:
    template <class Meta>
    Meta& CountingLabel(const char* name) {
        platform::GameObject& object = stage.Object(name);
        // The label goes on first, so it is already there when the counting component is added.
        object.AddComponent<platform::Label>();
        return object.AddComponent<Meta>();
    }
    static std::string Text(const CountingValueLabel& meta) { return meta.label->text; }

    MenuStage stage;
};

TEST_F(LiveValueLabelsTest, CoinsCountWithAFloorPerSecondAndStopOnTheExactValue) {
    DataCentre::Coins = 0;
    auto& coins = CountingLabel<ZoCoinsMeta>("Coins");
    stage.Frames(1);
    EXPECT_EQ(Text(coins), "0");

    DataCentre::Coins = 1000;
    stage.Frames(1);
    // The speed is 1000 / 1.25 + 200 = 1000 per second, so one frame adds 16.67 and the label
    // shows 16.
    EXPECT_NEAR(coins.val, (1000 / 1.25 + 200) / 60, 1e-3) << "a fifth of the gap per second plus 200";
    EXPECT_EQ(Text(coins), "16");

    ASSERT_TRUE(stage.stage.session.RunUntil([&] { return Text(coins) == "1000"; }, 10));
    // An exact comparison, because the last step has to land on the target instead of overshooting
    // and swinging back.
    EXPECT_EQ(coins.val, 1000.0f) << "never past it";
    stage.Frames(30);
    EXPECT_EQ(Text(coins), "1000");

    DataCentre::Coins = 400;  // spent: counts down the same way
    stage.Frames(1);
    // A gap of 600 gives 480 + 200 = 680 per second, or 11.33 in a frame: 988.67, shown as 988.
    EXPECT_NEAR(coins.val, 1000 - (600 / 1.25 + 200) / 60, 1e-3);
    EXPECT_EQ(Text(coins), "988");
}

TEST_F(LiveValueLabelsTest, AShownValueIsTruncatedNotRounded) {
    DataCentre::Coins = 100;
    auto& coins = CountingLabel<ZoCoinsMeta>("Coins");
    coins.val = 99.9f;
    stage.stage.engine.time().timeScale = 0;  // a frozen frame keeps the value where it is
    stage.Frames(1);
    EXPECT_EQ(Text(coins), "99");
}

TEST_F(LiveValueLabelsTest, LevelCompleteCoinsRestartFromZeroEachTimeTheirMenuOpens) {
    DataCentre::LevelCompleteCoins = 309;
    auto& award = CountingLabel<LevelCompleteCoinsMeta>("Award");
    ASSERT_TRUE(stage.stage.session.RunUntil([&] { return Text(award) == "309"; }, 10));
    award.gameObject().SetActive(false);
    award.gameObject().SetActive(true);
    // Both the number and the text restart, otherwise the old award would be visible until the
    // first frame.
    EXPECT_EQ(award.val, 0);
    EXPECT_EQ(Text(award), "0") << "before the first frame";
}

TEST_F(LiveValueLabelsTest, ALevelAboveTheUnlockedCountIsLocked) {
    DataCentre::currentEpisode = 2;
    // One count per episode, starting with the first, so episode 2 has 4 levels open.
    DataCentre::UnlockLevels = {9, 4, 1};
    struct Row {
        const char* why;
        int level;
        bool locked;
    };
    for (const Row& row : {Row{"below the count", 3, false}, Row{"the count itself is open", 4, false},
                           Row{"one above is locked", 5, true}}) {
        platform::GameObject& tile = stage.Object("Tile");
        // Kept off while it is put together, since the lock, stars and tint are set when the tile
        // is shown and depend on LevelID and both child objects.
        tile.SetActive(false);
        auto& picture = tile.AddComponent<platform::Image>();
        auto& button = tile.AddComponent<platform::Button>();
        platform::GameObject& lock = stage.Object("Lock", &tile);
        platform::GameObject& stars = stage.Object("Stars", &tile);
        auto& meta = tile.AddComponent<ZoLevelUnlockMeta>();
        meta.LevelID = row.level;
        meta.LockObject = &lock;
        meta.StarsParent = &stars;
        tile.SetActive(true);
        EXPECT_EQ(lock.activeSelf(), row.locked) << row.why;
        EXPECT_EQ(stars.activeSelf(), !row.locked) << row.why;
        // Only the opacity differs: 190 for a locked tile, 255 for an open one.
        glm::vec4 tint = platform::Color::FromBytes(145, 240, 76, row.locked ? 190 : 255);
        EXPECT_EQ(picture.color, tint) << row.why;
        // A frame lets the button apply its own colour, which would overwrite the tint if it had
        // kept a different resting one.
        stage.Frames(1);
        EXPECT_EQ(picture.color, tint) << row.why << ": the button keeps the tint as its resting colour";
        EXPECT_EQ(button.defaultColor(), tint) << row.why;
        tile.SetActive(false);
        EXPECT_FALSE(lock.activeSelf() || stars.activeSelf()) << row.why << ": hidden with the button";
    }
}

TEST_F(LiveValueLabelsTest, EarnedStarsComeOneByOneAfterThePageOpens) {
    // Twenty levels to an episode and a zero-based index: (2 - 1) * 20 + 2 - 1 = 21. LevelStarID
    // below counts from one, hence 22.
    DataCentre::StarEarned[21] = 3;  // episode 2, level 2
    platform::GameObject& tile = stage.Object("Tile");
    tile.SetActive(false);
    auto& meta = tile.AddComponent<ZoLevelSelectStarEarnMeta>();
    meta.LevelStarID = 22;
    for (auto& star : meta.stars) {
        star = &stage.Object("Star", &tile);
        star->SetActive(false);
    }
    auto shown = [&] {
        int count = 0;
        for (auto& star : meta.stars) count += star->activeSelf();
        return count;
    };
    tile.SetActive(true);
    // Pairs placed just before and after a reveal: frames 29 and 31 surround 0.5 s, 53 and 55
    // surround 0.9 s. The last entry checks that the third star is out by 1.32 s.
    const std::pair<double, int> timeline[] = {{0.48, 0}, {0.52, 1}, {0.88, 1}, {0.92, 2}, {1.32, 3}};
    int frames = 0;
    for (auto [at, count] : timeline) {
        int due = static_cast<int>(std::lround(at * 60));
        // Times count from the opening, so only the frames not yet run are added.
        stage.Frames(due - frames);
        frames = due;
        EXPECT_EQ(shown(), count) << "at " << at << " s";
    }
    tile.SetActive(false);
    EXPECT_EQ(shown(), 0);

    // Reopening the same tile also shows that stars from the earlier opening do not come back.
    DataCentre::StarEarned[21] = 0;
    tile.SetActive(true);
    stage.Step(2);
    EXPECT_EQ(shown(), 0) << "no stars earned, none shown";
}

TEST_F(LiveValueLabelsTest, ASwitchPairHidesBothWhenShownThenFollowsItsFlag) {
    platform::GameObject& switchObject = stage.Object("Music");
    switchObject.SetActive(false);
    auto& meta = switchObject.AddComponent<ZoMusicMeta>();
    meta.MusicOn = &stage.Object("On", &switchObject);
    meta.MusicOff = &stage.Object("Off", &switchObject);
    switchObject.SetActive(true);
    EXPECT_FALSE(meta.MusicOn->activeSelf() || meta.MusicOff->activeSelf()) << "until the first frame";
    // Relies on the music flag being on at this point; the test itself only ever turns it off.
    stage.Frames(1);
    EXPECT_TRUE(meta.MusicOn->activeSelf());
    EXPECT_FALSE(meta.MusicOff->activeSelf());
    DataCentre::MusicOn = false;
    stage.Frames(1);
    EXPECT_FALSE(meta.MusicOn->activeSelf());
    EXPECT_TRUE(meta.MusicOff->activeSelf());
}

}  // namespace
}  // namespace kippo::game
