// A save interrupted at any moment (a crash, the system killing the game) must leave a file that
// loads completely: either the one from before or the new one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "game/state/DataCentre.hpp"
#include "game/state/PlayerPrefs.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::game {
namespace {

// Every saved field is derived from one generation number, so a file mixing two saves shows.
void FillGeneration(int generation) {
    DataCentre::Coins = generation;
    DataCentre::Gems = generation / 2;
    DataCentre::Rated = generation % 2 == 0;
    DataCentre::LastGiftingTime = "generation " + std::to_string(generation);
    for (size_t i = 0; i < DataCentre::StarEarned.size(); ++i)
        DataCentre::StarEarned[i] = static_cast<int>((generation + i) % 4);
    for (size_t i = 0; i < DataCentre::UnlockLevels.size(); ++i)
        DataCentre::UnlockLevels[i] = static_cast<int>((generation + i) % 20 + 1);
    for (size_t i = 0; i < DataCentre::unlockBall.size(); ++i)
        DataCentre::unlockBall[i] = (generation >> i) % 2 == 1;
}

void ExpectGeneration(int generation) {
    EXPECT_EQ(DataCentre::Gems, generation / 2);
    EXPECT_EQ(DataCentre::Rated, generation % 2 == 0);
    EXPECT_EQ(DataCentre::LastGiftingTime, "generation " + std::to_string(generation));
    for (size_t i = 0; i < DataCentre::StarEarned.size(); ++i)
        ASSERT_EQ(DataCentre::StarEarned[i], static_cast<int>((generation + i) % 4)) << "StarEarned" << i;
    for (size_t i = 0; i < DataCentre::UnlockLevels.size(); ++i)
        ASSERT_EQ(DataCentre::UnlockLevels[i], static_cast<int>((generation + i) % 20 + 1));
    for (size_t i = 0; i < DataCentre::unlockBall.size(); ++i)
        ASSERT_EQ(DataCentre::unlockBall[i], (generation >> i) % 2 == 1);
}

TEST(SaveCrashTest, KilledAtRandomMomentsWhileSavingTheFileAlwaysLoadsWhole) {
    testing::SaveSandbox sandbox;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause(0, 3000);  // microseconds: a few saves' time
    SCOPED_TRACE("random seed " + std::to_string(seed));

    // KIPPO_SAVE_KILLS=1000 runs a longer soak by hand; the suite keeps to 200.
    const char* scale = std::getenv("KIPPO_SAVE_KILLS");
    const int kills = scale && std::atoi(scale) > 0 ? std::atoi(scale) : 200;
    int whole = 0;
    for (int round = 0; round < kills; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            ::alarm(30);  // never outlives a parent that died
            for (int generation = round * 100000;; ++generation) {
                FillGeneration(generation);
                DataCentre::Save();
                if (ready[1] >= 0) {
                    (void)!::write(ready[1], "s", 1);  // the first save of this child is complete
                    ::close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        ::close(ready[1]);
        char saved;
        ASSERT_EQ(::read(ready[0], &saved, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        sandbox.log.Clear();
        sandbox.Restart();
        ASSERT_EQ(sandbox.LogLinesWith("cannot be read"), 0) << "after kill " << round + 1;
        ASSERT_EQ(sandbox.ReadTable().size(), 73u) << "after kill " << round + 1;
        DataCentre::Load();
        ASSERT_GE(DataCentre::Coins, round * 100000) << "the file is one this child wrote";
        ExpectGeneration(DataCentre::Coins);
        if (HasFatalFailure() || HasNonfatalFailure()) return;
        ++whole;
    }
    RecordProperty("WholeFilesAfterKills", whole);
    std::printf("%d kills mid-save, %d whole files\n", kills, whole);
}

}  // namespace
}  // namespace kippo::game
