#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace kippo::platform {

// Small text files that must survive crashes: the save file and its kin. POSIX underneath.
// Each failure comes back with `error` set to the system's reason.
class TextFile {
public:
    static bool Exists(const std::string& path);

    // The first line without its line feed (and without a carriage return before it). None when
    // the file cannot be read or its first line is longer than `maxBytes`; `tooLong`, when given,
    // tells the second (the file was read and is not what was expected) from the first.
    static std::optional<std::string> ReadFirstLine(const std::string& path, size_t maxBytes, std::string& error,
                                                    bool* tooLong = nullptr);

    // Makes `text` the whole content of `path`: it goes into a temporary file in the same folder,
    // which is flushed and synced, then renamed over `path`, and the folder is synced. A crash, a
    // kill or a full disk at any moment leaves either the old file or the new one, and a failed
    // write leaves the old file as it was. The temporary file is made afresh, owner-only (0600),
    // and never through a link planted in its place; a file-size limit fails the write instead
    // of stopping the program.
    static bool WriteAtomically(const std::string& path, std::string_view text, std::string& error);

    // Renames `path` to `path + suffix`, or, when that is taken, `path + suffix + "-2"`, "-3"...
    // Returns the new path.
    static std::optional<std::string> MoveAside(const std::string& path, const std::string& suffix,
                                                std::string& error);
    // Keeps the content of `path` as it is now under the first free name of the same pattern,
    // while `path` itself stays. Returns the copy's path.
    static std::optional<std::string> KeepCopy(const std::string& path, const std::string& suffix, std::string& error);

    // Creates or truncates `path` for a log: owner-only, and closed in programs the game starts.
    // Null with `error` set when it cannot be opened.
    static std::FILE* OpenPrivateLog(const std::string& path, std::string& error);
};

}  // namespace kippo::platform
