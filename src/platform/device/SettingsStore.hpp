#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/EngineService.hpp"

namespace kippo::platform {

// The engine's own small key-value settings (whole numbers and texts by key), kept apart from
// the game's encrypted save in a plain file of the data folder, "settings.json": one JSON
// object on one line, which a player or a packager may read. Every change is written at once,
// atomically. A file that cannot be read is kept aside as "settings.json.unreadable" and the
// store starts empty, with one log line naming the file and the fault.
class SettingsStore : public EngineService {
public:
    static constexpr const char* kFileName = "settings.json";

    // Reads the file of the data folder in force when the store is first used.
    explicit SettingsStore(Engine&);
    // A store over another file (none: kept in memory only); for tests and tools.
    explicit SettingsStore(std::string path);

    bool HasKey(std::string_view key) const;
    // The stored number, or `fallback` when the key is missing or holds a text.
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    const std::string& path() const { return path_; }

    // From now on new stores read and write no file and make no data folder (printing the
    // controls' names touches no player's data).
    static void KeepInMemory(bool inMemory);

private:
    void Load();
    void Write();

    std::string path_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace kippo::platform
