/*
 * Keeps settings in one JSON object in memory, loaded once at construction and written out whole
 * after each change. Reads are served from memory and never touch the file. An empty path turns
 * both loading and writing off.
 */
#include "platform/device/SettingsStore.hpp"

#include "platform/device/DataFolder.hpp"
#include "platform/device/TextFile.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

constexpr size_t kLongestFile = 64 * 1024;

// Read only when a store is built for the engine: stores that already exist, and those given a
// path, keep theirs.
bool& InMemory() {
    static bool inMemory = false;
    return inMemory;
}

}  // namespace

void SettingsStore::KeepInMemory(bool inMemory) {
    InMemory() = inMemory;
}

// The data folder is asked for only when a file is wanted; in memory the path stays empty.
SettingsStore::SettingsStore(Engine&) : path_(InMemory() ? std::string() : DataFolder::File(kFileName)) {
    Load();
}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    Load();
}

void SettingsStore::Load() {
    // A missing file is the normal first start, so it gives no warning.
    if (path_.empty() || !TextFile::Exists(path_)) return;
    std::string error;
    std::optional<std::string> line = TextFile::ReadFirstLine(path_, kLongestFile, error);
    std::string fault;
    if (!line) {
        fault = error.empty() ? "it is longer than " + std::to_string(kLongestFile) + " bytes" : error;
    } else {
        // The false turns exceptions off: broken text yields a discarded value, which is not an
        // object and so is handled like a valid `[1,2]`.
        nlohmann::json parsed = nlohmann::json::parse(*line, nullptr, false);
        if (parsed.is_object()) {
            values_ = std::move(parsed);
            return;
        }
        fault = "it is not one JSON object";
    }
    std::optional<std::string> aside = TextFile::MoveAside(path_, ".unreadable", error);
    Log::Warning("settings file " + path_ + " cannot be read (" + fault + "); starting with no settings" +
                 (aside ? ", the old file is kept as " + *aside : ""));
}

void SettingsStore::Write() {
    if (path_.empty()) return;
    std::string error;
    // dump() without indentation puts everything on one line, as ReadFirstLine needs. After a
    // failure the values stay in memory, and the next change tries to write them all again.
    if (!TextFile::WriteAtomically(path_, values_.dump() + "\n", error))
        Log::Error("settings file " + path_ + " cannot be written: " + error);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    // A stored 2.5 or "3" also gives the fallback; nothing is converted.
    if (it == values_.end() || !it->is_number_integer()) return fallback;
    return it->get<int>();
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

void SettingsStore::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    Write();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = value;
    Write();
}

void SettingsStore::DeleteKey(std::string_view key) {
    // Deleting a missing key leaves the file untouched.
    if (values_.erase(std::string(key)) > 0) Write();
}

}  // namespace kippo::platform
