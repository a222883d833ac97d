// A save must never be reset or overwritten by a passing fault: a file the game could not read,
// a damaged entry, a number out of range, a full disk, a planted link, a file-size limit.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "game/state/DataCentre.hpp"
#include "game/state/PlayerPrefs.hpp"
#include "game/state/Wallet.hpp"
#include "support/LogErrors.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::game {
namespace {

namespace fs = std::filesystem;
using testing::SaveSandbox;

const std::string kRepaired = "a.bin.repaired-2026-12-17_17-39-42";

void WritePlain(SaveSandbox& sandbox, const std::string& plain) {
    sandbox.Write(PlayerPrefs::Encrypt(plain) + "\n");
    sandbox.Restart();
    DataCentre::Load();
}

// Each row is a file with one bad entry among good ones. The bad value is read as its default
// (or brought into range), the rest loads, and the first save keeps the original beside it.
TEST(SaveFaultsTest, AMendedFileKeepsItsOriginalBesideItBeforeTheFirstSave) {
    struct Case {
        const char* why;
        std::string bad;  // the entry that is not right
        std::function<void()> expect;
    };
    const Case cases[] = {
        {"coins past an int", "Coins : 99999999999 : System.Int32", [] { EXPECT_EQ(DataCentre::Coins, 100); }},
        {"a plus sign", "Coins : +203 : System.Int32", [] { EXPECT_EQ(DataCentre::Coins, 100); }},
        {"a doubled blank", "Coins  :  203 : System.Int32", [] { EXPECT_EQ(DataCentre::Coins, 100); }},
        {"an unsupported type", "Coins : 203 : System.Decimal", [] { EXPECT_EQ(DataCentre::Coins, 100); }},
        {"a NUL in a key", std::string("Co\0ins : 203 : System.Int32", 27), [] { EXPECT_EQ(DataCentre::Coins, 100); }},
        {"debt", "Coins : -5 : System.Int32", [] { EXPECT_EQ(DataCentre::Coins, 0); }},
        {"negative gems", "Gems : -1 : System.Int32", [] { EXPECT_EQ(DataCentre::Gems, 0); }},
        {"seven stars", "StarEarned3 : 7 : System.Int32", [] { EXPECT_EQ(DataCentre::StarEarned[3], 3); }},
        {"level 0 unlocked", "clearedLevels1 : 0 : System.Int32", [] { EXPECT_EQ(DataCentre::UnlockLevels[1], 1); }},
        {"level 99 unlocked", "clearedLevels2 : 99 : System.Int32",
         [] { EXPECT_EQ(DataCentre::UnlockLevels[2], 21); }},
    };
    testing::ExpectLogError("Unsupported type: System.Decimal");  // the row that has one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SaveSandbox sandbox;
        WritePlain(sandbox, "Gems : 42 : System.Int32 ; " + c.bad + " ; StarEarned0 : 2 : System.Int32");
        const std::string original = sandbox.Read();
        c.expect();
        EXPECT_EQ(DataCentre::StarEarned[0], 2) << "the good entries load";
        DataCentre::Save();
        EXPECT_EQ(sandbox.Read(kRepaired), original);
        EXPECT_EQ(sandbox.LogLinesWith("the original is kept as " + sandbox.File(kRepaired)), 1);
        DataCentre::Save();
        EXPECT_FALSE(fs::exists(sandbox.File(kRepaired + "-2"))) << "one copy per run";
    }
}

TEST(SaveFaultsTest, AFileThatReadsWellGetsNoCopy) {
    SaveSandbox sandbox;
    WritePlain(sandbox, "Coins : 203 : System.Int32");
    DataCentre::Save();
    EXPECT_EQ(DataCentre::Coins, 203);
    EXPECT_FALSE(fs::exists(sandbox.File(kRepaired)));
}

// Not read at all is not damage: the file stays, nothing is saved over it, the player is told.
TEST(SaveFaultsTest, AFileThatCannotBeReadStaysWhereItIsAndNothingIsSavedOverIt) {
    SaveSandbox sandbox;
    fs::create_directory(sandbox.File());  // reading fails with an I/O error, even as root
    sandbox.Restart();
    DataCentre::Load();
    DataCentre::Save();
    DataCentre::Save();
    EXPECT_TRUE(fs::is_directory(sandbox.File()));
    for (const auto& entry : fs::directory_iterator(sandbox.folder))
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
    EXPECT_EQ(PlayerPrefs::FailedFlushes(), 2);
    EXPECT_NE(PlayerPrefs::FlushProblem().find("cannot be read"), std::string::npos) << PlayerPrefs::FlushProblem();
}

TEST(SaveFaultsTest, AFailedSaveIsToldAndTheNextOneThatWorksClearsIt) {
    SaveSandbox sandbox;
    fs::create_directory(sandbox.File("a.bin.tmp"));  // a write that fails, even as root
    DataCentre::Save();
    EXPECT_EQ(PlayerPrefs::FailedFlushes(), 1);
    EXPECT_FALSE(PlayerPrefs::FlushProblem().empty());
    fs::remove(sandbox.File("a.bin.tmp"));
    DataCentre::Save();
    EXPECT_EQ(PlayerPrefs::FailedFlushes(), 1);
    EXPECT_EQ(PlayerPrefs::FlushProblem(), "");
    EXPECT_EQ(sandbox.ReadTable().size(), 73u);
}

TEST(SaveFaultsTest, ALinkPlantedAsTheTemporaryFileIsNotFollowed) {
    SaveSandbox sandbox;
    const std::string victim = sandbox.File("victim.txt");
    sandbox.Write("precious\n", "victim.txt");
    fs::create_symlink(victim, sandbox.File("a.bin.tmp"));
    DataCentre::Save();
    EXPECT_EQ(sandbox.Read("victim.txt"), "precious\n");
    EXPECT_EQ(sandbox.ReadTable().size(), 73u);
    struct stat info {};
    ASSERT_EQ(::lstat(sandbox.File().c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SaveFaultsTest, AFileSizeLimitFailsTheSaveInsteadOfKillingTheGame) {
    SaveSandbox sandbox;
    DataCentre::Save();
    const std::string before = sandbox.Read();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{100, 100};  // bytes: far less than a save
        ::setrlimit(RLIMIT_FSIZE, &limit);
        DataCentre::Coins = 5;
        DataCentre::Save();
        ::_exit(PlayerPrefs::FailedFlushes() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the short write is a failed save";
    EXPECT_EQ(sandbox.Read(), before);
}

TEST(SaveFaultsTest, TheDecryptedSaveStaysOutOfTheLogUnlessDebugIsAskedFor) {
    SaveSandbox sandbox;
    WritePlain(sandbox, "Coins : 4321 : System.Int32");
    EXPECT_EQ(DataCentre::Coins, 4321);
    EXPECT_EQ(sandbox.LogLinesWith("4321"), 0);
}

TEST(SaveFaultsTest, WalletsStayFullOrEmptyInsteadOfWrappingRound) {
    struct Case {
        const char* why;
        int wallet;
        std::int64_t amount;
        int expected;
    };
    const Case cases[] = {
        {"an award to a nearly full wallet", 2147483600, 2101, 2147483647},
        {"the largest award to a full wallet", 2147483647, 2147483647, 2147483647},
        {"a price above what is held", 5, -10, 0},
        {"a plain award", 100, 2101, 2201},
    };
    for (const Case& c : cases) EXPECT_EQ(Wallet::Add(c.wallet, c.amount), c.expected) << c.why;
}

}  // namespace
}  // namespace kippo::game
