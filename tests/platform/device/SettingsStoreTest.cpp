/*
 * Runs a settings store against a real file in a temporary folder. Each check of what was saved
 * builds another store on the same path, so values must have travelled through the disk and not
 * just through memory. A damaged file must be logged, moved aside and replaced by the next write.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/SettingsStore.hpp"
#include "platform/scene/Log.hpp"
#include "support/TempFolder.hpp"

namespace kippo::platform {
namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() { Log::SetEchoToStderr(false); }
    ~SettingsStoreTest() override { Log::SetEchoToStderr(true); }

    testing::TempFolder temp{"settings"};
    // Built from temp, so it must stay declared after it.
    std::string path = temp.File(SettingsStore::kFileName);
};

TEST_F(SettingsStoreTest, ChangesAreWrittenAtOnceAndReadBackByTheNextStart) {
    {
        // The block ends this store before the next one opens the same file.
        SettingsStore store(path);
        EXPECT_FALSE(store.HasKey("GDPR"));
        EXPECT_EQ(store.GetInt("firstTime", 1), 1) << "a missing key gives the fallback";
        store.SetInt("GDPR", 1);
        store.SetInt("firstTime", 0);
        store.SetString("name", "Kippo");
        store.DeleteKey("firstTime");
    }
    SettingsStore next(path);
    EXPECT_EQ(next.GetInt("GDPR", 0), 1);
    EXPECT_FALSE(next.HasKey("firstTime"));
    EXPECT_EQ(next.GetString("name"), "Kippo");
    EXPECT_EQ(next.GetInt("name", 7), 7) << "a text is no number";
    EXPECT_EQ(testing::TempFolder::Read(path), "{\"GDPR\":1,\"name\":\"Kippo\"}\n") << "a plain file a person can read";
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsKeptAsideAndTheStoreStartsEmpty) {
    // The second text is valid JSON but an array, so being parseable is not enough.
    for (const char* content : {"not json\n", "[1, 2]\n"}) {
        std::ofstream(path, std::ios::trunc) << content;
        // A fresh capture for each round, so the count of one line below covers this round alone.
        LogCapture log;
        SettingsStore store(path);
        EXPECT_FALSE(store.HasKey("GDPR"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text.rfind("settings file " + path + " cannot be read (", 0), 0u) << content;
        EXPECT_EQ(testing::TempFolder::Read(path + ".unreadable"), content);
        // Frees the name, so the next round's check reads that round's own content.
        std::filesystem::remove(path + ".unreadable");
        store.SetInt("GDPR", 0);
        // The fallback 5 differs from the stored 0, so a lost write would show.
        EXPECT_EQ(SettingsStore(path).GetInt("GDPR", 5), 0) << "a new file replaces the bad one";
    }
}

}  // namespace
}  // namespace kippo::platform
