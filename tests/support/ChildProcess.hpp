#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempFolder.hpp"

extern char** environ;

namespace kippo::testing {

struct ChildResult {
    int exitCode = -1;  // -1 when it could not start or did not exit normally
    std::string out;
    std::string err;
};

// What a child runs with besides its arguments.
struct ChildSetup {
    std::vector<std::string> environment;  // extra entries "NAME=value", ahead of this process's own
    std::vector<std::string> unset;        // names of this process's entries that the child goes without
    std::string input;                     // its standard input
    std::filesystem::path workDir;         // its working folder (made if missing); this one's when empty
};

// Runs a program (looked up on PATH) with `args`, waits for it and returns what it printed.
// No shell is involved, so no argument is ever read as shell syntax.
inline ChildResult RunChild(const std::vector<std::string>& args, const ChildSetup& setup = {}) {
    TempFolder scratch("child");
    const std::string inPath = scratch.File("in"), outPath = scratch.File("out"), errPath = scratch.File("err");
    std::ofstream(inPath, std::ios::binary) << setup.input;

    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> entries(setup.environment);
    for (char** e = environ; *e; ++e) {  // earlier entries win in getenv
        std::string_view entry(*e);
        bool dropped = false;
        for (const std::string& name : setup.unset) dropped = dropped || entry.substr(0, entry.find('=')) == name;
        if (!dropped) entries.emplace_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!setup.workDir.empty()) {
        std::filesystem::create_directories(setup.workDir);
        posix_spawn_file_actions_addchdir_np(&actions, setup.workDir.c_str());
    }
    pid_t pid = 0;
    ChildResult result;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = TempFolder::Read(outPath);
    result.err = TempFolder::Read(errPath);
    return result;
}

// The built program with `flags`; relative paths in them are relative to setup.workDir.
inline ChildResult RunProgram(const std::vector<std::string>& flags, const ChildSetup& setup = {}) {
    std::vector<std::string> args{KIPPO_BINARY};
    args.insert(args.end(), flags.begin(), flags.end());
    return RunChild(args, setup);
}

// A trace file's lines, or only those of one kind ("event", "input", "save"...).
inline std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file, const std::string& kind = {}) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json entry = nlohmann::json::parse(line);
        if (kind.empty() || entry["kind"] == kind) lines.push_back(std::move(entry));
    }
    return lines;
}

// A fresh folder for one run of the program, removed when the test ends.
struct ScratchDir {
    explicit ScratchDir(const std::string& name) : folder(name), path(folder.path) {}
    TempFolder folder;
    std::filesystem::path path;
};

}  // namespace kippo::testing
