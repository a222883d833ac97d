/*
 * Keeps one folder path for the whole process, set explicitly or found on the first call to Path,
 * and builds file names inside it.
 */
#include "platform/device/DataFolder.hpp"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

}  // namespace

bool DataFolder::Set(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path)) {
        Log::Error("the data folder \"" + path + "\" cannot be made: " + error.message());
        return false;
    }
    // Assigned only after success, so a failed Set leaves the earlier folder in use.
    Folder() = path;
    return true;
}

const std::string& DataFolder::Path() {
    std::string& folder = Folder();
    if (folder.empty()) {
        if (char* pref = SDL_GetPrefPath("KippoRoll", "KippoRoll")) {
            // SDL's path ends in a separator; the loop below strips it because File adds its own.
            folder = pref;
            SDL_free(pref);
            while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        } else {
            folder = ".";
        }
    }
    return folder;
}

std::string DataFolder::File(const std::string& name) { return Path() + "/" + name; }

}  // namespace kippo::platform
