/*
 * Starts a child process, waits for it to end and returns its exit code with what it printed. Both
 * output streams go to files in the work folder, so a full pipe cannot hold the child up while the
 * parent waits. A trace is read separately, once the run is over.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/TempFolder.hpp"

namespace kippo::testing {

// Runs the built program (headless work only) with arguments and no shell, and reads its trace.
struct ProgramRun {
    int exitCode = -1;
    std::string errorOutput;
    std::string output;  // what it printed on its standard output

    static ProgramRun Run(const std::vector<std::string>& args, const std::filesystem::path& workDir) {
        ProgramRun result;
        std::filesystem::create_directories(workDir);
        std::filesystem::path errFile = workDir / "stderr.txt";
        std::filesystem::path outFile = workDir / "stdout.txt";
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(workDir.c_str()) != 0) _exit(127);
            FILE* err = std::freopen(errFile.c_str(), "w", stderr);
            FILE* out = std::freopen(outFile.c_str(), "w", stdout);
            (void)err;
            (void)out;
            std::vector<char*> argv;
            std::string program = KIPPO_BINARY;
            argv.push_back(program.data());
            std::vector<std::string> copy = args;
            for (std::string& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            // Reached only if execv fails; _exit skips the exit handlers and stdio buffers
            // inherited from the test process.
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal has no exit code of its own: signal 11 gives 139.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::ifstream in(errFile);
        result.errorOutput.assign(std::istreambuf_iterator<char>(in), {});
        std::ifstream printed(outFile);
        result.output.assign(std::istreambuf_iterator<char>(printed), {});
        return result;
    }

    static std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        // A blank or malformed line throws; a file that cannot be opened gives an empty vector.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

// A fresh folder for one run of the program, removed when the test ends.
struct ScratchDir {
    // folder is declared first, so path can be read from it.
    explicit ScratchDir(const std::string& name) : folder(name), path(folder.path) {}
    TempFolder folder;
    std::filesystem::path path;
};

}  // namespace kippo::testing
