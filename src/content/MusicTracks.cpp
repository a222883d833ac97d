#include "content/MusicTracks.hpp"

#include <array>
#include <string>

#include "content/GameContent.hpp"
#include "platform/audio/SoundSynth.hpp"

namespace kippo::content {
namespace {

using platform::Envelope;
using platform::Instrument;
using platform::SoundSynth;
using platform::Waveform;

constexpr int kBars = 8;
constexpr int kStepsPerBar = 8;  // eighth notes

// One bar of each part, as synthesiser patterns of eight steps.
struct Bar {
    const char* melody;
    const char* bass;
    const char* chord;  // played on the off-beats
    const char* chord2 = nullptr;  // for a bar that changes chord halfway
};

struct Band {
    Instrument lead{.wave = Waveform::Square, .envelope = {0.006, 0.12, 0.55, 0.09}, .volume = 0.26, .duty = 0.25,
                    .vibratoDepth = 0.12, .lowPass = 5200};
    Instrument leadBody{.wave = Waveform::Triangle, .envelope = {0.006, 0.15, 0.6, 0.1}, .volume = 0.22};
    Instrument bass{.wave = Waveform::Triangle, .envelope = {0.004, 0.18, 0.65, 0.05}, .volume = 0.55};
    Instrument chord{.wave = Waveform::Square, .envelope = {0.003, 0.07, 0.25, 0.05}, .volume = 0.055,
                     .lowPass = 2400};
    Instrument kick{.wave = Waveform::Sine, .envelope = {0.001, 0.16, 0, 0.02}, .volume = 0.95, .glideTime = 0.09,
                    .hitFrequency = 150, .hitEndFrequency = 45};
    Instrument snare{.wave = Waveform::Noise, .envelope = {0.001, 0.13, 0, 0.04}, .volume = 0.3, .lowPass = 8000,
                     .highPass = 900};
    Instrument snareBody{.wave = Waveform::Triangle, .envelope = {0.001, 0.07, 0, 0.02}, .volume = 0.25,
                         .hitFrequency = 190};
    Instrument hat{.wave = Waveform::Noise, .envelope = {0.001, 0.03, 0, 0.015}, .volume = 0.1, .highPass = 7000};
};

std::string OffBeats(const char* chord, int from, int to) {
    std::string steps;
    for (int step = 0; step < kStepsPerBar; ++step) {
        if (!steps.empty()) steps += ' ';
        steps += (step % 2 == 1 && step >= from && step < to) ? chord : "-";
    }
    return steps;
}

std::shared_ptr<const platform::AudioClip> Play(const char* name, const std::array<Bar, kBars>& bars, double bpm,
                                                const char* fillSnare) {
    const double step = 60.0 / bpm / 2;
    const double barLength = step * kStepsPerBar;
    Band band;
    SoundSynth synth(barLength * kBars, true);
    for (int i = 0; i < kBars; ++i) {
        const Bar& bar = bars[static_cast<size_t>(i)];
        double at = i * barLength;
        synth.Pattern(band.lead, bar.melody, at, step);
        synth.Pattern(band.leadBody, bar.melody, at, step, -12);
        synth.Pattern(band.bass, bar.bass, at, step);
        if (bar.chord2) {
            synth.Pattern(band.chord, OffBeats(bar.chord, 0, 4), at, step);
            synth.Pattern(band.chord, OffBeats(bar.chord2, 4, 8), at, step);
        } else {
            synth.Pattern(band.chord, OffBeats(bar.chord, 0, 8), at, step);
        }
        const char* snare = i == kBars - 1 ? fillSnare : "- - x - - - x -";
        synth.Pattern(band.kick, "x - - - x - - -", at, step);
        synth.Pattern(band.snare, snare, at, step);
        synth.Pattern(band.snareBody, snare, at, step);
        synth.Pattern(band.hat, "x x x x x x x x x x x x x x x x", at, step / 2);
    }
    return synth.Render(name, 0.85);
}

}  // namespace

std::shared_ptr<const platform::AudioClip> MenuMusic() {
    static constexpr const char* kC = "E4+G4+C5";
    static constexpr const char* kAm = "C4+E4+A4";
    static constexpr const char* kF = "C4+F4+A4";
    static constexpr const char* kG = "D4+G4+B4";
    const std::array<Bar, kBars> bars{{
        {"E5 . G5 . C6 . B5 C6", "C3 . C4 . G2 . G3 .", kC},
        {"A5 . E5 . A5 . G5 .", "A2 . A3 . E3 . E2 .", kAm},
        {"F5 . A5 . C6 . A5 F5", "F2 . F3 . C3 . C4 .", kF},
        {"G5 . . D5 G5 . B5 .", "G2 . G3 . D3 . D4 .", kG},
        {"C6 . G5 . E5 . G5 .", "C3 . C4 . G2 . G3 .", kC},
        {"A5 . C6 . E6 . D6 C6", "A2 . A3 . E3 . E2 .", kAm},
        {"A5 . C6 A5 B5 . G5 D5", "F2 . F3 . G2 . G3 .", kF, kG},
        {"C6 . . . . - G5 .", "C3 . C4 . G2 . B2 .", kC},
    }};
    return Play(kMenuScene, bars, 120, "- - x - x - x x");
}

std::shared_ptr<const platform::AudioClip> LevelMusic() {
    static constexpr const char* kF = "F4+A4+C5";
    static constexpr const char* kC = "E4+G4+C5";
    static constexpr const char* kDm = "D4+F4+A4";
    static constexpr const char* kBb = "D4+F4+Bb4";
    const std::array<Bar, kBars> bars{{
        {"C5 . F5 . A5 . G5 F5", "F2 . F3 F2 - F2 F3 .", kF},
        {"E5 . G5 . C6 . G5 E5", "C3 . C4 C3 - C3 C4 .", kC},
        {"F5 . D5 F5 A5 . F5 .", "D3 . D4 D3 - D3 D4 .", kDm},
        {"D6 . C6 Bb5 A5 . F5 .", "Bb2 . Bb3 Bb2 - Bb2 Bb3 .", kBb},
        {"C6 . A5 . F5 A5 C6 .", "F2 . F3 F2 - F2 F3 .", kF},
        {"E6 . D6 C6 G5 . E5 G5", "C3 . C4 C3 - C3 C4 .", kC},
        {"F5 . D5 F5 E5 . G5 .", "Bb2 . Bb3 . C3 . C4 .", kBb, kC},
        {"F5 . A5 C6 F6 . . -", "F2 . F3 . C3 . E3 .", kF},
    }};
    return Play(kLevelScene, bars, 144, "- - x - x x x x");
}

}  // namespace kippo::content
