// DataCentre.Save() in its parts: the table's text, the cipher and Base64, and the file write.
// Goal: text + cipher of the game's 73-key table under 50 us (median).
//   build/bench/SaveBench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "game/state/DataCentre.hpp"
#include "game/state/PlayerPrefs.hpp"
#include "platform/device/DataFolder.hpp"
#include "platform/device/TextFile.hpp"
#include "platform/scene/Log.hpp"

namespace {

using kippo::game::DataCentre;
using kippo::game::PlayerPrefs;

// The whole saved game of a first start, in a folder of its own.
struct SavedGame {
    // The process id keeps two benchmark runs at the same time in separate folders, and clearing
    // the folder first drops files left by an earlier process with the same id. The folder has to
    // be set before Reload, Load and Save, so that they work on this empty folder.
    SavedGame() {
        folder = (std::filesystem::temp_directory_path() / ("kippo-bench-save-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(folder);
        kippo::platform::DataFolder::Set(folder);
        kippo::platform::Log::SetEchoToStderr(false);
        PlayerPrefs::Reload();
        DataCentre::Load();
        DataCentre::Save();
        std::string error;
        auto line = kippo::platform::TextFile::ReadFirstLine(PlayerPrefs::fileName(), 1 << 20, error);
        PlayerPrefs::Deserialize(PlayerPrefs::Decrypt(*line, error).value(), table);
    }
    // Game() holds the object as a static, so this runs at normal program exit, after the last
    // benchmark, and takes bench.bin with it.
    ~SavedGame() { std::filesystem::remove_all(folder); }

    std::string folder;
    PlayerPrefs::Table table;
};

SavedGame& Game() {
    static SavedGame game;
    return game;
}

// Baseline: the text alone.
void BM_Serialize(benchmark::State& state) {
    // Calling Game() ahead of the loop keeps its one-time setup out of the measured time.
    const auto& table = Game().table;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::Serialize(table));
    state.counters["keys"] = static_cast<double>(table.size());
}

void BM_SerializeEncrypt(benchmark::State& state) {
    const auto& table = Game().table;
    // The time above BM_Serialize is the cost of the cipher and Base64.
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::Encrypt(PlayerPrefs::Serialize(table)));
}

void BM_FileWrite(benchmark::State& state) {
    // The line is built once, so the loop times the write alone.
    const std::string line = PlayerPrefs::Encrypt(PlayerPrefs::Serialize(Game().table)) + "\n";
    const std::string path = Game().folder + "/bench.bin";
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(kippo::platform::TextFile::WriteAtomically(path, line, error));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}

void BM_DataCentreSave(benchmark::State& state) {
    // Called for its effect: with a filter that runs only this benchmark, nothing else would have
    // set the folder and loaded the data.
    Game();
    for (auto _ : state) DataCentre::Save();
}

BENCHMARK(BM_Serialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SerializeEncrypt)->Unit(benchmark::kMicrosecond);
// Waiting for the disk uses no processor time, so the wall clock is what counts here.
BENCHMARK(BM_FileWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DataCentreSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
