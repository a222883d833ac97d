/*
 * Fixes the format of the save file and the behaviour of the typed table behind it. Setters change
 * only the table in memory; Flush turns it into one line of text, encrypts it, encodes it as
 * Base64 and replaces the file by way of a temporary one. Restarting the sandbox drops the table
 * and reads the file again, so most tests set values, flush, restart and compare. Deserialize is
 * also called directly, to try plain texts without a file. Bad input is logged and costs at most
 * the entry or the file concerned, while the game goes on with its defaults.
 */
#include "game/state/PlayerPrefs.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/device/Aes128Cbc.hpp"
#include "platform/device/Base64.hpp"
#include "support/ChildProcess.hpp"
#include "support/SaveSandbox.hpp"
#include "support/LogErrors.hpp"

namespace kippo::game {
namespace {

using testing::SaveSandbox;
using Table = PlayerPrefs::Table;

TEST(PlayerPrefsTest, WritesTheTypedEntriesAsTheFileTextWithFloatsInvariant) {
    SaveSandbox sandbox;
    PlayerPrefs::SetInt("Coins", -100);
    PlayerPrefs::SetBool("Rated", false);
    PlayerPrefs::SetString("LastGiftingTime", "12/17/2026 5:39:42 PM");
    PlayerPrefs::SetFloat("speed", 0.7f);
    PlayerPrefs::SetDouble("ratio", 0.1);
    PlayerPrefs::Flush();

    std::string line = sandbox.Read();
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line and a line feed";
    // The line feed belongs to the file and not to the Base64 text, so it comes off before
    // Decrypt.
    line.pop_back();
    std::string error;
    auto text = PlayerPrefs::Decrypt(line, error);
    ASSERT_TRUE(text) << error;
    // The entries follow the byte order of their keys and not the order of the calls, so capitals
    // come first and "Rated" stands before "ratio". A colon inside a text gets a backslash,
    // because a bare one separates the fields.
    EXPECT_EQ(*text,
              "Coins : -100 : System.Int32 ; LastGiftingTime : 12/17/2026 5\\:39\\:42 PM : System.String ; "
              "Rated : False : System.Boolean ; ratio : 0.1 : System.Double ; speed : 0.7 : System.Single");
    // The size logged is that of the plain text, not of the longer encoded file.
    EXPECT_TRUE(sandbox.log.Contains("Bytes: " + std::to_string(text->size())));
}

TEST(PlayerPrefsTest, GetterWithDefaultAddsTheKeySoTheNextFlushWritesIt) {
    SaveSandbox sandbox;
    PlayerPrefs::Flush();
    EXPECT_FALSE(std::filesystem::exists(sandbox.File())) << "an unchanged table writes nothing";

    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 100), 100);
    // The call above has stored 100, so this default of 5 is not used.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 5), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("Gems")) << "the getter without a default adds nothing";
    PlayerPrefs::Flush();
    EXPECT_EQ(sandbox.ReadTable(), (Table{{"Coins", 100}}));
}

TEST(PlayerPrefsTest, FlushesWithoutChangeRewriteTheSameBytes) {
    SaveSandbox sandbox;
    PlayerPrefs::SetString("LastGiftingTime", "1/2/2027 1:02:03 AM");
    PlayerPrefs::SetInt("Coins", 7);
    PlayerPrefs::Flush();
    std::string first = sandbox.Read();
    // Without the old file, equal content can come only from the second flush.
    std::filesystem::remove(sandbox.File());
    PlayerPrefs::Flush();
    EXPECT_EQ(sandbox.Read(), first) << "every flush after a change rewrites the whole file";
    sandbox.Restart();
    // Sets the value that was just read, so the order, the types and the escapes must all come out
    // as before.
    PlayerPrefs::SetInt("Coins", 7);
    PlayerPrefs::Flush();
    EXPECT_EQ(sandbox.Read(), first) << "reading and writing back changes nothing";
}

TEST(PlayerPrefsTest, KeysAndTextsWithSeparatorsAndBackslashesRoundTrip) {
    const char* texts[] = {
        "12/17/2026 5:39:42 PM",  // the saved date
        "a;b:c",
        "blank separators a : b ; c",
        "backslash before colon \\: and semicolon \\;",
        "doubled \\\\: \\\\;",
        "ends with a backslash \\",
        "",
        "ünïcødé ☃",
    };
    SaveSandbox sandbox;
    // Each text serves as a key and as a value, because both are escaped. The prefix keeps the key
    // from being empty when the text is.
    for (const char* text : texts) PlayerPrefs::SetString(std::string("key ") + text, text);
    PlayerPrefs::Flush();
    sandbox.Restart();
    for (const char* text : texts) {
        EXPECT_EQ(PlayerPrefs::GetString(std::string("key ") + text), std::string(text)) << "text: " << text;
    }
    // Warnings about entries carry this name, so none of the texts was split in the wrong place.
    EXPECT_EQ(sandbox.LogLinesWith("Deserialize()"), 0);
}

// Plain texts as they may come out of a file, and the table and log they must give.
struct ReadCase {
    const char* name;
    const char* text;
    Table table;
    const char* logLine;  // a line the log must contain, or null for no warning at all
    // Set for a line that is logged as an error and not as a warning; the test has to announce
    // such a line beforehand.
    bool logLineIsAnError = false;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class PlayerPrefsReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PlayerPrefsReadTest, ReadsTheEntriesItCanAndNamesTheRest) {
    const ReadCase& c = GetParam();
    // Comes before Deserialize, which is what logs the error.
    if (c.logLineIsAnError) testing::ExpectLogError(c.logLine);
    platform::LogCapture log;
    // The bad texts log on purpose, so the echo is off just around the call; the capture still
    // receives the lines.
    platform::Log::SetEchoToStderr(false);
    Table table;
    PlayerPrefs::Deserialize(c.text, table);
    platform::Log::SetEchoToStderr(true);
    EXPECT_EQ(table, c.table);
    if (c.logLine) {
        // The message asks for the last line only if there is one, since back() on an empty list
        // is undefined.
        EXPECT_TRUE(log.Contains(c.logLine)) << (log.lines().empty() ? "no log" : log.lines().back().text);
    } else {
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    }
}

// Entry numbers in the log count from 1, and an empty piece still counts as one element. In the
// case of unreadable numbers "1x" has a letter left over, 99999999999 exceeds the 32-bit limit of
// 2147483647, "0,7" has a comma and "yes" is no boolean; each is skipped and the entry after them
// is still read. A double is treated differently from these: its key stays in the table, without a
// value.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlayerPrefsReadTest,
    ::testing::Values(
        ReadCase{"EmptyTextGivesAnEmptyTable", "", {}, nullptr},
        ReadCase{"AllFourReadTypes",
                 "s : x : System.String ; i : -42 : System.Int32 ; b : True : System.Boolean ; f : 0.7 : System.Single",
                 {{"s", std::string("x")}, {"i", -42}, {"b", true}, {"f", 0.7f}},
                 nullptr},
        ReadCase{"BooleansIgnoreCase",
                 "a : true : System.Boolean ; b : FALSE : System.Boolean",
                 {{"a", true}, {"b", false}},
                 nullptr},
        ReadCase{"EscapesInAHandMadeTextAreDropped", "k\\;1 : a\\:b : System.String", {{"k;1", std::string("a:b")}}, nullptr},
        ReadCase{"DoubleIsRefusedAndLeavesTheKeyWithoutValue",
                 "d : 0.5 : System.Double ; i : 1 : System.Int32",
                 {{"d", PlayerPrefs::NoValue{}}, {"i", 1}},
                 "Unsupported type: System.Double",
                 true},
        ReadCase{"KeyGivenTwiceTheLastWins", "c : 1 : System.Int32 ; c : 2 : System.Int32", {{"c", 2}}, nullptr},
        ReadCase{"EntryWithTooFewFieldsIsSkipped",
                 "c : 1 : System.Int32 ; broken : 5 ; g : 2 : System.Int32",
                 {{"c", 1}, {"g", 2}},
                 "PlayerPrefs:Deserialize() entry 2 has 2 elements; skipped"},
        ReadCase{"EmptyPieceIsSkipped", "c : 1 : System.Int32 ;  ; g : 2 : System.Int32", {{"c", 1}, {"g", 2}},
                 "PlayerPrefs:Deserialize() entry 2 has 1 elements; skipped"},
        ReadCase{"NumberThatDoesNotParseIsSkipped",
                 "c : 1x : System.Int32 ; g : 99999999999 : System.Int32 ; f : 0,7 : System.Single ; "
                 "b : yes : System.Boolean ; r : 1 : System.Int32",
                 {{"r", 1}},
                 "PlayerPrefs:Deserialize() entry 1 (\"c\"): the value is not a System.Int32; skipped"},
        ReadCase{"ExtraFieldsAreDroppedWithTheWarning",
                 "c : 1 : System.Int32 : extra",
                 {{"c", 1}},
                 "PlayerPrefs:Deserialize() parameterContent has 4 elements"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPrefsTest, DoubleIsWrittenButNotReadBackAtTheNextStart) {
    testing::ExpectLogError("Unsupported type: System.Double");
    SaveSandbox sandbox;
    PlayerPrefs::SetDouble("ratio", 2.5);
    PlayerPrefs::Flush();
    sandbox.Restart();
    // The error is there before any getter is called, so the restart itself reads the file.
    EXPECT_TRUE(sandbox.log.Contains("Unsupported type: System.Double"));
    EXPECT_TRUE(PlayerPrefs::HasKey("ratio"));
    EXPECT_EQ(PlayerPrefs::GetDouble("ratio"), 0.0);
    // The string getter can give any value as text, but this key has no value to give.
    EXPECT_EQ(PlayerPrefs::GetString("ratio"), std::nullopt);
    EXPECT_EQ(PlayerPrefs::GetDouble("ratio", 1.5), 1.5) << "a key without value takes the default";
    // The getter above stored its default of 1.5 under the key, so a double goes into the file
    // again and ReadTable meets the same refusal.
    PlayerPrefs::Flush();
    EXPECT_EQ(sandbox.ReadTable(), (Table{{"ratio", PlayerPrefs::NoValue{}}})) << "written again, refused again";
}

TEST(PlayerPrefsTest, TypedGetterOnAValueOfAnotherTypeTakesTheDefault) {
    SaveSandbox sandbox;
    PlayerPrefs::SetString("Coins", "many");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
    // Without a default the getter leaves the stored text alone. With one it replaces the text, so
    // from here on the key holds the number 100.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 100), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
    EXPECT_EQ(PlayerPrefs::GetString("Coins", "x"), "100") << "a string getter gives any value's text";
}

// Files that exist but cannot be read are kept under another name, and the game starts afresh.
struct UnreadableCase {
    const char* name;
    // A function and not a finished string, so the content is encrypted when the test runs and not
    // while the cases are being registered.
    std::string (*content)();
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

// Makes the content of a save file under a chosen key, which also serves as the initial vector.
// The key text must have at least 16 characters, because a whole block is copied from it whatever
// its length.
std::string EncryptWith(const char* keyText, std::string_view plain) {
    platform::Aes128Cbc::Block key{};
    std::memcpy(key.data(), keyText, key.size());
    return platform::Base64::Encode(*platform::Aes128Cbc(key, key).Encrypt(plain)) + "\n";
}

class PlayerPrefsUnreadableTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(PlayerPrefsUnreadableTest, IsRenamedAsideAndTheGameGoesOnWithTheDefaults) {
    SaveSandbox sandbox;
    // Built once and kept, since the renamed file is later compared with exactly these bytes.
    const std::string content = GetParam().content();
    sandbox.Write(content);
    sandbox.Restart();

    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    // The name is made from the date and time of the sandbox's clock, so it is known in advance.
    const std::string aside = "a.bin.unreadable-2026-12-17_17-39-42";
    EXPECT_EQ(sandbox.Read(aside), content) << "the unreadable file is kept as it was";
    EXPECT_EQ(sandbox.LogLinesWith("cannot be read"), 1);
    EXPECT_EQ(sandbox.LogLinesWith(aside), 1);

    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 100), 100);
    PlayerPrefs::Flush();
    // The new file takes the ordinary name, and the check after this one shows that the file set
    // aside is not touched by it.
    EXPECT_EQ(sandbox.ReadTable(), (Table{{"Coins", 100}}));
    EXPECT_EQ(sandbox.Read(aside), content);
}

// Each case fails at another stage. The empty text encrypts to one 16-byte block, which is 24
// Base64 characters, so position 8 puts the carriage return well inside them. Fifteen bytes decode
// but do not fill an AES block of 16. The last case decrypts without trouble and fails only
// because the bytes ff fe are not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerPrefsUnreadableTest,
    ::testing::Values(
        UnreadableCase{"NotBase64", [] { return std::string("this is not base64!\n"); }},
        UnreadableCase{"Base64WithALineBreakInside", [] { return EncryptWith(KIPPO_PREFS_KEY_DEFAULT, "").insert(8, "\r"); }},
        UnreadableCase{"Empty", [] { return std::string(); }},
        UnreadableCase{"WrongKey", [] { return EncryptWith("AnotherKeyOf16By", "Coins : 5 : System.Int32"); }},
        UnreadableCase{"NotAWholeBlock", [] { return platform::Base64::Encode("fifteen bytes!!") + "\n"; }},
        UnreadableCase{"NotUtf8", [] { return EncryptWith(KIPPO_PREFS_KEY_DEFAULT, "Coins : \xff\xfe : System.String"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPrefsTest, SecondUnreadableFileOfTheSameSecondGetsItsOwnName) {
    SaveSandbox sandbox;
    sandbox.Write("junk one");
    sandbox.Restart();
    // The sandbox's clock has not moved, so both files would get the same name; the second gets
    // "-2" added and the first is not overwritten.
    sandbox.Write("junk two");
    sandbox.Restart();
    EXPECT_EQ(sandbox.Read("a.bin.unreadable-2026-12-17_17-39-42"), "junk one");
    EXPECT_EQ(sandbox.Read("a.bin.unreadable-2026-12-17_17-39-42-2"), "junk two");
}

TEST(PlayerPrefsTest, FailedWriteWarnsKeepsTheOldFileAndTheNextFlushTriesAgain) {
    SaveSandbox sandbox;
    PlayerPrefs::SetInt("Coins", 1);
    PlayerPrefs::Flush();
    const std::string old = sandbox.Read();
    // A folder where the temporary file must go makes every write fail, even as root.
    std::filesystem::create_directory(sandbox.File("a.bin.tmp"));
    PlayerPrefs::SetInt("Coins", 2);
    PlayerPrefs::Flush();
    EXPECT_TRUE(sandbox.log.Contains("PlayerPrefs:Flush() opening file for writing failed: " + sandbox.File()));
    // The new content goes to the temporary file first, so a write that fails there leaves the old
    // save whole.
    EXPECT_EQ(sandbox.Read(), old);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 2) << "the table stays in memory";

    std::filesystem::remove(sandbox.File("a.bin.tmp"));
    // No value is set again before this flush: the change from before the failed one is still
    // waiting to be written.
    PlayerPrefs::Flush();
    EXPECT_EQ(sandbox.ReadTable(), (Table{{"Coins", 2}}));
}

TEST(PlayerPrefsTest, FolderThatIsGoneWarnsAndTheGameGoesOn) {
    SaveSandbox sandbox;
    // Flush does not create the folder again, so the write fails and the values live on in memory
    // only.
    std::filesystem::remove_all(sandbox.folder);
    PlayerPrefs::SetInt("Coins", 3);
    PlayerPrefs::Flush();
    EXPECT_TRUE(sandbox.log.Contains("PlayerPrefs:Flush() opening file for writing failed: " + sandbox.File()));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 3);
}

// The format is plain AES-128-CBC and Base64: the openssl tool reads and makes the game's files.
TEST(PlayerPrefsTest, FilesAreInterchangeableWithTheOpensslTool) {
    SaveSandbox sandbox;
    PlayerPrefs::SetString("LastGiftingTime", "12/17/2026 5:39:42 PM");
    PlayerPrefs::SetInt("Coins", 100);
    PlayerPrefs::Flush();
    const std::string key = testing::PrefsKeyHex();
    // The key is passed as the initial vector too, because the format uses the same 16 bytes for
    // both. With -a and -A together openssl takes the Base64 text as one unbroken line, which is
    // how the game writes it.
    auto decrypted = testing::RunChild(
        {"openssl", "enc", "-d", "-aes-128-cbc", "-K", key, "-iv", key, "-a", "-A", "-in", sandbox.File()});
    ASSERT_EQ(decrypted.exitCode, 0) << decrypted.err;
    EXPECT_EQ(decrypted.out, "Coins : 100 : System.Int32 ; LastGiftingTime : 12/17/2026 5\\:39\\:42 PM : System.String");

    // Differs from what the game would write: the keys are not sorted and the boolean is in lower
    // case. With -A openssl also ends the file without a line feed. The reader has to accept all
    // of this.
    const std::string text = "Gems : 42 : System.Int32 ; unlockBall3 : true : System.Boolean ; s : a\\;b : System.String";
    auto encrypted = testing::RunChild(
        {"openssl", "enc", "-e", "-aes-128-cbc", "-K", key, "-iv", key, "-a", "-A", "-out", sandbox.File()}, {.input = text});
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.err;
    sandbox.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 42);
    EXPECT_TRUE(PlayerPrefs::GetBool("unlockBall3"));
    EXPECT_EQ(PlayerPrefs::GetString("s"), "a;b");
}

}  // namespace
}  // namespace kippo::game
