#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "game/state/DataCentre.hpp"
#include "game/state/PlayerPrefs.hpp"
#include "platform/device/DataFolder.hpp"
#include "platform/device/LocalDateTime.hpp"
#include "platform/scene/Log.hpp"
#include "support/TempFolder.hpp"

namespace kippo::testing {

// The save file's key as the openssl tool takes it (-K and -iv): hex of the key text in force.
inline std::string PrefsKeyHex() {
    std::string text = KIPPO_PREFS_KEY_DEFAULT;
    if (const char* custom = std::getenv("KIPPO_PREFS_KEY"); custom && std::string(custom).size() == 16) text = custom;
    std::string hex;
    for (unsigned char c : text) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", c);
        hex += pair;
    }
    return hex;
}

// A fresh, empty data folder for one test, with the save state started anew in it: the
// preferences table read from the (missing) file, DataCentre at its initial values and the
// clock fixed at `now`, which tests move. Everything is undone when it goes.
class SaveSandbox {
public:
    explicit SaveSandbox(platform::LocalDateTime start = *platform::LocalDateTime::FromFields(2026, 12, 17, 17, 39, 42))
        : now(start) {
        platform::DataFolder::Set(folder);
        platform::Log::SetEchoToStderr(false);
        platform::LocalDateTime::SetClock([this] { return now; });
        Restart();
    }
    ~SaveSandbox() {
        platform::LocalDateTime::SetClock({});
        platform::Log::SetEchoToStderr(true);
    }
    SaveSandbox(const SaveSandbox&) = delete;
    SaveSandbox& operator=(const SaveSandbox&) = delete;

    // As a new start of the game: the file is read again and DataCentre starts from its
    // initial values.
    void Restart() {
        game::PlayerPrefs::Reload();
        game::DataCentre::ResetToInitialValues();
    }

    std::string File(const std::string& name = "a.bin") const { return temp.File(name); }
    std::string Read(const std::string& name = "a.bin") const { return TempFolder::Read(File(name)); }
    void Write(const std::string& content, const std::string& name = "a.bin") const {
        std::ofstream(File(name), std::ios::binary | std::ios::trunc) << content;
    }
    // The save file as it would be read: the entries of its decrypted text.
    game::PlayerPrefs::Table ReadTable() const {
        std::string line = Read();
        if (!line.empty() && line.back() == '\n') line.pop_back();
        std::string error;
        game::PlayerPrefs::Table table;
        if (auto text = game::PlayerPrefs::Decrypt(line, error)) game::PlayerPrefs::Deserialize(*text, table);
        return table;
    }

    // Log lines that contain `part`.
    int LogLinesWith(std::string_view part) const {
        int count = 0;
        for (const auto& line : log.lines()) count += line.text.find(part) != std::string::npos;
        return count;
    }

    TempFolder temp{"save"};
    const std::string& folder = temp.path;
    platform::LocalDateTime now;
    platform::LogCapture log;
};

}  // namespace kippo::testing
