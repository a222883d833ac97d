// Renders every sound of the game's sound table to a WAV file, so anyone can listen to the
// effects and the music and measure them with their own tools:
//
//     build/tools/render_sounds out/sounds
//
// It prints each sound's length, sample peak, RMS and loudness, and the loudness heard in the
// game (the sound's table volume applied). Each track's parts alone go to FOLDER/stems, and
// FOLDER/Overlap.wav is the worst a player hears: three effects at once over the boss music,
// through the game's mix.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/MusicTracks.hpp"
#include "content/SoundTable.hpp"
#include "platform/audio/LoudnessMeter.hpp"
#include "platform/audio/OfflineMixer.hpp"

namespace {

using namespace kippo;

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_sounds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "render_sounds: cannot make the folder %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    std::printf("%-20s %7s %8s %8s %9s %9s\n", "sound", "seconds", "peak dB", "RMS dB", "LUFS", "in game");
    for (const game::SoundData& entry : content::SoundTable()) {
        if (!entry.clip) continue;
        const std::filesystem::path path = folder / (entry.Name + ".wav");
        if (!WriteFile(path, entry.clip->EncodeWav())) {
            std::fprintf(stderr, "render_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        platform::AudioLevels levels = platform::LoudnessMeter::Measure(*entry.clip);
        double inGame = levels.loudness + platform::LoudnessMeter::Decibels(entry.volume);
        std::printf("%-20s %7.2f %8.2f %8.2f %9.2f %9.2f\n", entry.Name.c_str(), entry.clip->length(), levels.peak,
                    levels.rms, levels.loudness, inGame);
        for (const auto& stem : content::MusicStems(entry.Name)) {
            std::filesystem::create_directories(folder / "stems", error);
            if (!WriteFile(folder / "stems" / (stem->name() + ".wav"), stem->EncodeWav())) {
                std::fprintf(stderr, "render_sounds: cannot write the part %s\n", stem->name().c_str());
                return 1;
            }
            platform::AudioLevels part = platform::LoudnessMeter::Measure(*stem);
            std::printf("  %-18s %7s %8.2f %8.2f %9.2f\n", stem->name().c_str(), "", part.peak, part.rms, part.loudness);
        }
    }
    platform::OfflineMixer mixer;
    for (const game::SoundData& entry : content::SoundTable()) {
        if (entry.Name == content::kBossMusic) mixer.Add(entry.clip, 0, entry.volume, true);
        if (entry.Name == "CollectStar" || entry.Name == "BallHurt" || entry.Name == "StoneBreak")
            mixer.Add(entry.clip, 1.0, entry.volume);
    }
    auto overlap = mixer.Render("Overlap", 3.0);
    if (!WriteFile(folder / "Overlap.wav", overlap->EncodeWav())) {
        std::fprintf(stderr, "render_sounds: cannot write the overlap\n");
        return 1;
    }
    int clipped = 0;
    for (std::int16_t sample : overlap->samples()) clipped += sample >= 32767 || sample <= -32767;
    platform::AudioLevels levels = platform::LoudnessMeter::Measure(*overlap);
    std::printf("%-20s %7.2f %8.2f %8.2f %9.2f  (%d clipped samples)\n", "Overlap", overlap->length(), levels.peak,
                levels.rms, levels.loudness, clipped);
    return 0;
}
