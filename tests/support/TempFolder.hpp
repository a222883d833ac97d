#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace kippo::testing {

// A new, empty folder under the system's temporary folder, removed with everything in it
// when it goes. Names are unique per process and per instance.
class TempFolder {
public:
    explicit TempFolder(const std::string& purpose) {
        namespace fs = std::filesystem;
        static int serial = 0;
        path = (fs::temp_directory_path() /
                ("kippo-" + purpose + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial)))
                   .string();
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return path + "/" + name; }
    // A file's whole content; empty when it cannot be read.
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string path;
};

}  // namespace kippo::testing
