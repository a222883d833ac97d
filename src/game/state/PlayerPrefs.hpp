#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kippo::game {

// The game's own key-value store behind DataCentre: a table of typed values kept in memory,
// read from the encrypted file "a.bin" of the data folder on first use and written back whole,
// encrypted, by every Flush(). Only DataCentre uses it.
//
// File: one line of standard Base64 of AES-128-CBC (PKCS#7) cipher text, then a line feed. Key
// and IV are the same 16 bytes: the key text, a build setting (the CMake cache variable
// KIPPO_PREFS_KEY), which the environment variable KIPPO_PREFS_KEY overrides at start. The
// plain text is UTF-8: entries "key : value : type" joined by " ; ", with ':' and ';' inside a
// key or value escaped as "\:" and "\;".
//
// A file that was read but cannot be decoded (not Base64, wrong key or padding, not UTF-8) is
// renamed aside to "a.bin.unreadable-<date>" with a warning, and the table starts empty. A file
// that cannot be read at all (no permission, an I/O error) stays where it is, and nothing is
// saved over it in that run. A bad entry is skipped with a warning and the rest loads; when
// loading dropped or defaulted anything, the original file is kept as "a.bin.repaired-<date>"
// before the first save replaces it. A failed write leaves the old file as it was.
class PlayerPrefs {
public:
    // No value at all: what an entry with an unsupported type name leaves under its key.
    using NoValue = std::monostate;
    using Value = std::variant<NoValue, std::string, std::int32_t, float, double, bool>;
    using Table = std::map<std::string, Value, std::less<>>;

    static bool HasKey(std::string_view key);

    // Replace the key's value, or add the key.
    static void SetString(std::string_view key, std::string value);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetDouble(std::string_view key, double value);
    static void SetBool(std::string_view key, bool value);

    // The key's value; when the key is missing (or holds no value of this type) the default is
    // stored under it and returned, so the next Flush() writes it.
    static std::string GetString(std::string_view key, std::string defaultValue);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static double GetDouble(std::string_view key, double defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);

    // The value's text whatever its type; none when the key is missing or holds no value.
    static std::optional<std::string> GetString(std::string_view key);
    // The key's value, or 0, 0, 0, false when it is missing or of another type. Adds nothing.
    static std::int32_t GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static double GetDouble(std::string_view key);
    static bool GetBool(std::string_view key);

    // Neither counts as a change that Flush() would write.
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file when the table was ever changed in this run (every flush after the first
    // change rewrites it, changed or not). A failed write logs a warning; the table stays and
    // the next Flush() tries again.
    static void Flush();

    // Full path of the file: the data folder + "/a.bin".
    static const std::string& fileName();

    // Records that loading replaced something of the file by a default (a value out of range),
    // so the original is kept before the first save overwrites it.
    static void NoteRepair(std::string what);
    // Why the last Flush() wrote nothing ("" once one wrote the file again), and how many
    // flushes of this run failed: the game tells the player.
    static const std::string& FlushProblem();
    static int FailedFlushes();

    // Forgets the table and reads the file again as at start-up, from the data folder as it is
    // set now. For tests and tools; the game reads the file once.
    static void Reload();
    // With true, the table starts empty and stays in memory: nothing is read from or written to
    // the data folder (a run that only prints, such as --list-ui). False goes back to the file.
    static void KeepInMemory(bool inMemory);

    // --- the file format, for tools, tests and benchmarks ---
    // The plain text of a table.
    static std::string Serialize(const Table& table);
    // Adds the entries of a plain text to `table`, skipping bad entries with a warning. Returns
    // how many entries were dropped or left without a value.
    static int Deserialize(std::string_view text, Table& table);
    // The file's line for a plain text (Base64 of the cipher text, no line feed).
    static std::string Encrypt(std::string_view text);
    // The plain text of a file's line; none, with the reason in `error`, when it is not Base64,
    // does not decrypt with the key or is not UTF-8.
    static std::optional<std::string> Decrypt(std::string_view line, std::string& error);
    // The type name written for a value ("System.Int32"...).
    static std::string_view TypeName(const Value& value);
};

}  // namespace kippo::game
