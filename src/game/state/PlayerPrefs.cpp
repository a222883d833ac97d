/*
 * Keeps a table of typed values in one process-wide State and moves it between memory and an
 * encrypted line of text. Calls that use the table go through Ready(), which loads the file the
 * first time: decode, decrypt, check the text, split it into entries. Setters, and getters that
 * store a default, mark the table as changed; Flush() acts on that mark and runs the path
 * backwards through Serialize() and Encrypt(). Loading also leaves notes in State that decide
 * whether Flush() may write and whether the original must be copied first. Reload() and
 * KeepInMemory() discard the table, unsaved changes included.
 */
#include "game/state/PlayerPrefs.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/device/Aes128Cbc.hpp"
#include "platform/device/Base64.hpp"
#include "platform/device/DataFolder.hpp"
#include "platform/device/LocalDateTime.hpp"
#include "platform/device/TextFile.hpp"
#include "platform/device/Utf8.hpp"
#include "platform/scene/Log.hpp"
#include "platform/scene/Trace.hpp"

#ifndef KIPPO_PREFS_KEY_DEFAULT
#error "KIPPO_PREFS_KEY_DEFAULT (the save file's key text) comes from the build settings"
#endif
// sizeof counts the literal's closing NUL, so 16 bytes of text give 17.
static_assert(sizeof(KIPPO_PREFS_KEY_DEFAULT) == 17, "the save file's key text must be 16 bytes");

namespace kippo::game {
namespace {

using platform::Log;

// The spaces belong to the separators. Escape() puts a backslash before each ':' and ';' of a key
// or value, so neither separator can occur inside one: the value "a : b" is written as "a \: b".
constexpr std::string_view kParametersSeperator = " ; ";
constexpr std::string_view kKeyValueSeperator = " : ";
constexpr std::string_view kFile = "a.bin";
// The table's line is a few kilobytes; anything far longer is not a save file of this game.
constexpr size_t kLongestLine = 16 * 1024 * 1024;

// Each load replaces all of this except withoutFile, so failure counts, repair notes and a block
// on saving do not outlive a Reload().
struct State {
    bool initialised = false;
    PlayerPrefs::Table playerPrefsHashtable;
    bool hashTableChanged = false;
    std::string fileName;
    // Why nothing may be written in this run ("" when saving is allowed): a file that could not
    // be read, or an unreadable one that could not be renamed aside. Writing would destroy it.
    std::string savingBlocked;
    // What loading dropped or replaced by a default; before the first save overwrites the file,
    // the original is kept beside it.
    std::vector<std::string> repairs;
    // Stops later flushes from copying the game's own output as if it were the original.
    bool originalKept = false;
    std::string flushProblem;
    int failedFlushes = 0;
    // The table lives in memory only: no file is read, written or even named.
    bool withoutFile = false;
};

// Gives the state without loading anything. KeepInMemory() and Reload() need that, because they
// change the state before a load runs; other calls use Ready().
State& Raw() {
    static State state;
    return state;
}

// A custom key of the wrong length is reported and ignored, not cut or padded.
platform::Aes128Cbc MakeCipher() {
    std::string_view text = KIPPO_PREFS_KEY_DEFAULT;
    if (const char* custom = std::getenv("KIPPO_PREFS_KEY")) {
        if (std::strlen(custom) == 16) {
            text = custom;
        } else {
            Log::Warning("KIPPO_PREFS_KEY is not 16 bytes of text; the save file uses the built-in key");
        }
    }
    platform::Aes128Cbc::Block key{};
    // Both sources were checked to hold 16 bytes, the size of an AES-128 key, so the copy stays
    // inside the text.
    std::memcpy(key.data(), text.data(), key.size());
    return platform::Aes128Cbc(key, key);  // the key doubles as the IV
}

// Built at the first encryption or decryption and kept for the whole process, so a later change of
// the environment variable has no effect, even after Reload().
const platform::Aes128Cbc& Cipher() {
    static const platform::Aes128Cbc cipher = MakeCipher();
    return cipher;
}

// Backslashes themselves are not escaped, yet the round trip holds: each ':' or ';' gains one
// backslash here and loses one in Unescape(). The value a\:b becomes a\\:b and reads back as a\:b.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == ':' || c == ';') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

// Drops every backslash directly before ':' or ';'. Also for texts the writer did not make, so
// a "\:" in a hand-made file reads as ':'.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the backslash right beside the mark goes; one followed by another backslash stays,
        // and so does one at the very end of the text.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == ':' || text[i + 1] == ';')) continue;
        out.push_back(text[i]);
    }
    return out;
}

// The pieces are views into `text`, which must outlive them. There is one piece more than there
// are separators, so the result is never empty: "k :  : System.String" gives "k", an empty value
// and the type name.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size())
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

// The shortest form of a double needs about 24 characters, so 64 are ample and the "0" is only a
// fallback.
template <class Number>
std::string NumberText(Number value) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::string("0");
}

// The whole text must be one number: "12abc", " 5" and "+5" fail, and so does 3000000000 as an
// Int32, being out of range. On failure `value` may be left as it was, so callers check the result
// before using it.
template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Floats and doubles in the shortest text that reads back to the same number, never in the
// device's locale: "0.7", whatever the language of the phone.
std::optional<std::string> ValueText(const PlayerPrefs::Value& value) {
    // One overload for each alternative of Value, so a bool gives "True" and not "1". Having no
    // text for NoValue is what makes Serialize() leave such an entry out.
    struct {
        std::optional<std::string> operator()(PlayerPrefs::NoValue) const { return std::nullopt; }
        std::optional<std::string> operator()(const std::string& v) const { return v; }
        std::optional<std::string> operator()(std::int32_t v) const { return std::to_string(v); }
        std::optional<std::string> operator()(float v) const { return NumberText(v); }
        std::optional<std::string> operator()(double v) const { return NumberText(v); }
        std::optional<std::string> operator()(bool v) const { return std::string(v ? "True" : "False"); }
    } visitor;
    return std::visit(visitor, value);
}

// Malformed makes Deserialize() skip the entry; Unsupported keeps its key without a value.
enum class Parsed { Ok, Unsupported, Malformed };

// On Malformed `value` is not touched. Type names must match letter for letter, while the text of
// a Boolean may be in either case.
Parsed GetTypeValue(std::string_view typeName, const std::string& text, PlayerPrefs::Value& value) {
    if (typeName == "System.String") {
        value = text;
    } else if (typeName == "System.Int32") {
        std::int32_t number;
        if (!ParseNumber(text, number)) return Parsed::Malformed;
        value = number;
    } else if (typeName == "System.Boolean") {
        if (EqualsIgnoringCase(text, "True")) {
            value = true;
        } else if (EqualsIgnoringCase(text, "False")) {
            value = false;
        } else {
            return Parsed::Malformed;
        }
    } else if (typeName == "System.Single") {
        float number;
        if (!ParseNumber(text, number)) return Parsed::Malformed;
        value = number;
    } else {
        // Doubles are written but never read back, as the format always had it.
        Log::Error("Unsupported type: " + std::string(typeName));
        value = PlayerPrefs::NoValue{};
        return Parsed::Unsupported;
    }
    return Parsed::Ok;
}

// A successful move frees the file name, so saving stays allowed. If the move fails, savingBlocked
// makes later flushes of a changed table fail instead of overwriting the file.
void SetAside(State& state, const std::string& reason) {
    std::string error;
    std::string suffix = ".unreadable-" + platform::LocalDateTime::Now().ToFileStamp();
    if (auto moved = platform::TextFile::MoveAside(state.fileName, suffix, error)) {
        Log::Warning("PlayerPrefs: the save file " + state.fileName + " cannot be read (" + reason + "); it is kept as " +
                     *moved + " and the game starts from the defaults");
    } else {
        state.savingBlocked = "the unreadable save file is kept where it is";
        Log::Warning("PlayerPrefs: the save file " + state.fileName + " cannot be read (" + reason +
                     ") nor renamed aside (" + error + "); it is left as it is and nothing is saved in this run");
    }
}

// Sets initialised before any reading, so a load that fails is not tried again by the next call. A
// missing file is an ordinary first start: the table stays empty and no repair is noted.
void Initialise(State& state) {
    bool withoutFile = state.withoutFile;
    state = State{};
    state.initialised = true;
    state.withoutFile = withoutFile;
    if (withoutFile) return;
    state.fileName = platform::DataFolder::File(std::string(kFile));
    if (!platform::TextFile::Exists(state.fileName)) return;
    std::string error;
    bool tooLong = false;
    // A missing line has two causes, told apart by tooLong. An overlong file goes on to SetAside()
    // like one that does not decrypt; a failed read leaves the file in place.
    std::optional<std::string> line = platform::TextFile::ReadFirstLine(state.fileName, kLongestLine, error, &tooLong);
    if (!line && !tooLong) {
        // Not read at all (no permission, an I/O error, no descriptors left): the file may be
        // whole, so it stays where it is and this run saves nothing over it.
        state.savingBlocked = "the save file " + state.fileName + " cannot be read (" + error + ")";
        Log::Warning("PlayerPrefs: " + state.savingBlocked + "; it is left as it is, the game starts from the "
                     "defaults and nothing is saved in this run");
        return;
    }
    std::optional<std::string> text = line ? PlayerPrefs::Decrypt(*line, error) : std::nullopt;
    if (!text) {
        SetAside(state, error);
        return;
    }
    // The whole saved state in the clear: only for a developer who asks for it.
    Log::Debug(*text);
    // The entries that could be read are already in the table. The note alone does not mark the
    // table as changed, so the file stays untouched until something is set.
    if (int dropped = PlayerPrefs::Deserialize(*text, state.playerPrefsHashtable); dropped > 0)
        state.repairs.push_back(std::to_string(dropped) + (dropped == 1 ? " entry" : " entries") + " not readable");
}

// Before the first write over a file that loading had to mend, the original is kept beside it
// (a.bin.repaired-<date>), so that a fault of this build never costs the player their progress.
bool KeepRepairedOriginal(State& state, std::string& error) {
    // True also means that there was nothing to keep: no repairs, a copy made earlier, or no file
    // on disk.
    if (state.repairs.empty() || state.originalKept || !platform::TextFile::Exists(state.fileName)) return true;
    std::string suffix = ".repaired-" + platform::LocalDateTime::Now().ToFileStamp();
    std::optional<std::string> copy = platform::TextFile::KeepCopy(state.fileName, suffix, error);
    if (!copy) {
        // Returning false makes Flush() stop before it writes. originalKept is still false, so the
        // next flush tries the copy again.
        error = "the original of the mended save file cannot be kept (" + error + ")";
        return false;
    }
    state.originalKept = true;
    std::string what;
    for (const std::string& repair : state.repairs) what += (what.empty() ? "" : ", ") + repair;
    Log::Warning("PlayerPrefs: loading the save file dropped or replaced values (" + what + "); the original is kept as " +
                 *copy);
    return true;
}

// Even a Set() loads first: if it did not, a later load would wipe the new value.
State& Ready() {
    State& state = Raw();
    if (!state.initialised) Initialise(state);
    return state;
}

// The new value may have another type than the old one. The table counts as changed even when the
// value is equal.
void Set(std::string_view key, PlayerPrefs::Value value) {
    State& state = Ready();
    state.playerPrefsHashtable.insert_or_assign(std::string(key), std::move(value));
    state.hashTableChanged = true;
}

// The stored T under key; else the default is stored (the first start fills the table this way).
template <class T>
T GetOrAdd(std::string_view key, T defaultValue) {
    State& state = Ready();
    auto it = state.playerPrefsHashtable.find(key);
    if (it != state.playerPrefsHashtable.end()) {
        // There is no conversion between types: GetFloat() on a stored Int32 5 logs a warning and
        // overwrites the 5 with its default. The repair note makes Flush() keep a copy of the file
        // first, unless it already has one.
        if (const T* stored = std::get_if<T>(&it->second)) return *stored;
        std::string what = "\"" + std::string(key) + "\" holds no " +
                           std::string(PlayerPrefs::TypeName(PlayerPrefs::Value(defaultValue)));
        Log::Warning("PlayerPrefs: " + what + "; its default is used");
        PlayerPrefs::NoteRepair(what);
    }
    Set(key, defaultValue);
    return defaultValue;
}

// Unlike GetOrAdd(), this neither reports nor replaces a value of another type, and the table does
// not count as changed.
template <class T>
T GetOrZero(std::string_view key) {
    State& state = Ready();
    auto it = state.playerPrefsHashtable.find(key);
    if (it == state.playerPrefsHashtable.end()) return T{};
    const T* stored = std::get_if<T>(&it->second);
    return stored ? *stored : T{};
}

}  // namespace

// Also true for a key that was loaded with an unsupported type, although GetString() finds no text
// for it.
bool PlayerPrefs::HasKey(std::string_view key) { return Ready().playerPrefsHashtable.contains(key); }

void PlayerPrefs::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void PlayerPrefs::SetDouble(std::string_view key, double value) { Set(key, value); }
void PlayerPrefs::SetBool(std::string_view key, bool value) { Set(key, value); }

// A number or bool is returned as text and stays as it is: a stored Int32 5 gives "5". The default
// is stored only when the key is missing or holds no value.
std::string PlayerPrefs::GetString(std::string_view key, std::string defaultValue) {
    if (auto text = GetString(key)) return *text;
    return GetOrAdd<std::string>(key, std::move(defaultValue));
}
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return GetOrAdd(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return GetOrAdd(key, defaultValue); }
double PlayerPrefs::GetDouble(std::string_view key, double defaultValue) { return GetOrAdd(key, defaultValue); }
bool PlayerPrefs::GetBool(std::string_view key, bool defaultValue) { return GetOrAdd(key, defaultValue); }

std::optional<std::string> PlayerPrefs::GetString(std::string_view key) {
    State& state = Ready();
    auto it = state.playerPrefsHashtable.find(key);
    if (it == state.playerPrefsHashtable.end()) return std::nullopt;
    return ValueText(it->second);
}
std::int32_t PlayerPrefs::GetInt(std::string_view key) { return GetOrZero<std::int32_t>(key); }
float PlayerPrefs::GetFloat(std::string_view key) { return GetOrZero<float>(key); }
double PlayerPrefs::GetDouble(std::string_view key) { return GetOrZero<double>(key); }
bool PlayerPrefs::GetBool(std::string_view key) { return GetOrZero<bool>(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    State& state = Ready();
    // find() takes the string_view directly because the table compares with std::less<>; erasing
    // through the iterator then needs no std::string for the key.
    if (auto it = state.playerPrefsHashtable.find(key); it != state.playerPrefsHashtable.end())
        state.playerPrefsHashtable.erase(it);
}

void PlayerPrefs::DeleteAll() { Ready().playerPrefsHashtable.clear(); }

void PlayerPrefs::Flush() {
    State& state = Ready();
    // Skipping the write is not a failure, so FlushProblem() and FailedFlushes() keep what they
    // said before.
    if (!state.hashTableChanged || state.withoutFile) return;
    std::string serializedOutput = Serialize(state.playerPrefsHashtable);
    Log::Info("Bytes: " + std::to_string(serializedOutput.size()));
    std::string error;
    bool written = false;
    // The first step that fails leaves its reason in `error` and the rest do not run. The copy of
    // a mended file has to come before the write, which replaces the original.
    if (!state.savingBlocked.empty()) {
        error = state.savingBlocked;
    } else if (!KeepRepairedOriginal(state, error)) {
    } else if (std::string line = Encrypt(serializedOutput); line.empty()) {
        // An empty line can only mean failure: even the empty text of an empty table is padded to
        // one 16-byte block, which gives 24 characters of Base64.
        error = "the cipher failed";
    } else {
        written = platform::TextFile::WriteAtomically(state.fileName, line + "\n", error);
    }
    if (!written) {
        // The table stays in memory: the next Flush() tries again.
        Log::Warning("PlayerPrefs:Flush() opening file for writing failed: " + state.fileName);
        Log::Info("PlayerPrefs: " + error);
        state.flushProblem = error;
        ++state.failedFlushes;
        return;
    }
    // Only the reason is cleared; failedFlushes keeps its count until the next load.
    state.flushProblem.clear();
    platform::Trace::Write("save", {{"bytes", serializedOutput.size()}});
}

// The reference stays valid after a Reload(), but the text behind it may change. It is empty while
// the table is kept in memory only.
const std::string& PlayerPrefs::fileName() { return Ready().fileName; }

void PlayerPrefs::NoteRepair(std::string what) { Ready().repairs.push_back(std::move(what)); }

const std::string& PlayerPrefs::FlushProblem() { return Ready().flushProblem; }

int PlayerPrefs::FailedFlushes() { return Ready().failedFlushes; }

// Loads at once, not at the next use.
void PlayerPrefs::Reload() {
    Raw().initialised = false;
    Ready();
}

// Goes through Raw() so that the file is not read first when this is the run's first call.
// Initialise() carries the flag over its reset.
void PlayerPrefs::KeepInMemory(bool inMemory) {
    Raw().withoutFile = inMemory;
    Reload();
}

// Entries come out in key order, because Table is a sorted map. An Int32 5 under "coins" gives
// "coins : 5 : System.Int32".
std::string PlayerPrefs::Serialize(const Table& table) {
    std::string out;
    for (const auto& [key, value] : table) {
        std::optional<std::string> text = ValueText(value);
        if (!text) continue;  // a key left without a value by an unsupported type has nothing to write
        if (!out.empty()) out += kParametersSeperator;
        out += Escape(key);
        out += kKeyValueSeperator;
        out += Escape(*text);
        out += kKeyValueSeperator;
        out += TypeName(value);
    }
    return out;
}

int PlayerPrefs::Deserialize(std::string_view text, Table& table) {
    // This is the text of an empty table. Split() would turn it into one empty piece, which would
    // count as a bad entry.
    if (text.empty()) return 0;
    int dropped = 0;
    std::vector<std::string_view> pieces = Split(text, kParametersSeperator);
    for (size_t index = 0; index < pieces.size(); ++index) {
        std::vector<std::string_view> fields = Split(pieces[index], kKeyValueSeperator);
        std::string where = "PlayerPrefs:Deserialize() entry " + std::to_string(index + 1);
        if (fields.size() < 3) {
            Log::Warning(where + " has " + std::to_string(fields.size()) + " elements; skipped");
            ++dropped;
            continue;
        }
        // Unescaping has to wait until both splits are done; earlier, it would bring back
        // separators that belong to a key or value.
        std::string key = Unescape(fields[0]);
        // The game's keys are plain names; a control character (a NUL...) is damage, and the
        // entry would only hide the real key's absence.
        if (std::any_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
            Log::Warning(where + ": the key holds a control character; skipped");
            ++dropped;
            continue;
        }
        Value value;
        Parsed parsed = GetTypeValue(fields[2], Unescape(fields[1]), value);
        if (parsed == Parsed::Malformed) {
            Log::Warning(where + " (\"" + key + "\"): the value is not a " + std::string(fields[2]) + "; skipped");
            ++dropped;
            continue;
        }
        // Serialize() will leave this key out, so it counts as dropped and the original file gets
        // kept.
        if (parsed == Parsed::Unsupported) ++dropped;
        // Extra fields are ignored and the first three still load. One entry can count more than
        // once: an unsupported type with a fourth field adds 2.
        if (fields.size() > 3) {
            Log::Warning("PlayerPrefs:Deserialize() parameterContent has " + std::to_string(fields.size()) +
                         " elements");
            ++dropped;
        }
        // A key given twice: the last one wins, and the first counts as dropped.
        if (!table.insert_or_assign(std::move(key), std::move(value)).second) ++dropped;
    }
    return dropped;
}

std::string PlayerPrefs::Encrypt(std::string_view text) {
    std::optional<std::string> cipher = Cipher().Encrypt(text);
    return cipher ? platform::Base64::Encode(*cipher) : std::string{};
}

std::optional<std::string> PlayerPrefs::Decrypt(std::string_view line, std::string& error) {
    std::optional<std::string> cipher = platform::Base64::Decode(line);
    if (!cipher) {
        error = "the text is not Base64";
        return std::nullopt;
    }
    std::optional<std::string> text = Cipher().Decrypt(*cipher);
    if (!text) {
        error = "it does not decrypt with the game's key";
        return std::nullopt;
    }
    // A wrong key can leave valid padding by chance. This check then stops the resulting bytes
    // from being read as entries, unless they happen to form UTF-8.
    if (!platform::Utf8::IsValid(*text)) {
        error = "the decrypted text is not UTF-8";
        return std::nullopt;
    }
    return text;
}

std::string_view PlayerPrefs::TypeName(const Value& value) {
    // Indexed by the variant's alternative, so the order must follow Value: a float is alternative
    // 3 and gives "System.Single". The names are part of the file format, and changing one makes
    // older entries unsupported.
    static constexpr std::string_view kNames[] = {"", "System.String", "System.Int32", "System.Single",
                                                  "System.Double", "System.Boolean"};
    return kNames[value.index()];
}

}  // namespace kippo::game
