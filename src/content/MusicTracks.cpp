#include "content/MusicTracks.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "content/GameContent.hpp"
#include "platform/audio/SoundSynth.hpp"

namespace kippo::content {
namespace {

using platform::Envelope;
using platform::Instrument;
using platform::SoundSynth;
using platform::Waveform;

constexpr int kBars = 16;         // an A section of eight bars, then a B section of eight
constexpr int kSectionBars = 8;   // the drums play their fill in the last bar of each section
constexpr int kBeatsPerBar = 4;
constexpr double kLowCut = 120;   // Hz: below it small speakers only rattle

// The middle of the chords: every chord is voiced within the octave from here, under the
// melody (which sits from C5 up) and over the bass (which sits in the octave from A2).
constexpr int kChordFloor = 55;  // G3, as a MIDI note
constexpr int kBassFloor = 45;   // A2

// One track: the tune, its harmony and its band. A bar's patterns give one token a step and
// are spread evenly over the bar, so a part may run in eighths, triplets or sixteenths.
//   melody: notes as SoundSynth::Pattern reads them.
//   chords: one chord symbol for each equal part of the bar ("F", "Gm C", "A7", "Dm7", "E5").
//   comp:   the chord part's rhythm: x the whole chord, 1 to 4 one of its notes from the
//           lowest, . hold, - rest.
//   bass:   R the chord's root, 3 its third, 5 its fifth, 8 the root an octave up, . and -.
//   drums:  x a hit; the fills replace snare and perc in a section's last bar.
struct Track {
    const char* name;
    double bpm;
    std::array<const char*, kBars> melody;
    std::array<const char*, kBars> chords;
    const char* comp;
    const char* bass;
    const char* kick;
    const char* snare;
    const char* hat;
    const char* perc;
    const char* snareFill;
    const char* percFill;
    Instrument lead;
    Instrument comping;
    Instrument bassLine;
    Instrument kickDrum;
    Instrument snareDrum;
    Instrument hatDrum;
    Instrument percDrum;
    // A second voice doubling the melody an octave up (0: none), for a brighter or thicker lead.
    Instrument leadDouble{.volume = 0};
};

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

std::string NoteName(int midi) {
    static constexpr const char* kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return std::string(kNames[midi % 12]) + std::to_string(midi / 12 - 1);
}

struct Chord {
    int root = 0;                // pitch class, C = 0
    std::vector<int> intervals;  // semitones over the root, the root first
};

Chord ParseChord(std::string_view symbol) {
    static constexpr int kPitch[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    Chord chord;
    size_t at = 0;
    if (!symbol.empty() && symbol[0] >= 'A' && symbol[0] <= 'G') chord.root = kPitch[symbol[at++] - 'A'];
    if (at < symbol.size() && (symbol[at] == '#' || symbol[at] == 'b')) {
        chord.root = (chord.root + (symbol[at] == '#' ? 1 : 11)) % 12;
        ++at;
    }
    std::string_view quality = symbol.substr(at);
    if (quality == "m") chord.intervals = {0, 3, 7};
    else if (quality == "7") chord.intervals = {0, 4, 7, 10};
    else if (quality == "m7") chord.intervals = {0, 3, 7, 10};
    else if (quality == "maj7") chord.intervals = {0, 4, 7, 11};
    else if (quality == "5") chord.intervals = {0, 7};
    else chord.intervals = {0, 4, 7};
    return chord;
}

// The chord's notes within the octave from kChordFloor, lowest first.
std::vector<int> Voicing(const Chord& chord) {
    std::vector<int> notes;
    for (int interval : chord.intervals) {
        int pitch = (chord.root + interval) % 12;
        notes.push_back(kChordFloor + ((pitch - kChordFloor) % 12 + 12) % 12);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

// A bar of the comp or bass rhythm turned into notes of the bar's chords.
std::string Realise(std::string_view rhythm, std::string_view chords, bool bass) {
    std::vector<std::string_view> steps = Words(rhythm);
    std::vector<std::string_view> symbols = Words(chords);
    std::string tokens;
    for (size_t i = 0; i < steps.size(); ++i) {
        std::string_view step = steps[i];
        Chord chord = ParseChord(symbols.empty() ? "C" : symbols[i * symbols.size() / steps.size()]);
        std::string token(step);
        if (step != "." && step != "-") {
            if (bass) {
                int root = kBassFloor + ((chord.root - kBassFloor) % 12 + 12) % 12;
                int third = chord.intervals.size() > 2 ? chord.intervals[1] : 7;
                int pitch = step == "3" ? root + third : step == "5" ? root + 7 : step == "8" ? root + 12 : root;
                token = NoteName(pitch);
            } else {
                std::vector<int> notes = Voicing(chord);
                if (step == "x") {
                    token.clear();
                    for (int note : notes) token += (token.empty() ? "" : "+") + NoteName(note);
                } else {
                    auto index = static_cast<size_t>(std::max(1, step[0] - '0') - 1);
                    token = NoteName(index < notes.size() ? notes[index] : notes[index % notes.size()] + 12);
                }
            }
        }
        if (!tokens.empty()) tokens += ' ';
        tokens += token;
    }
    return tokens;
}

// The whole track, or one of its parts alone.
void Compose(const Track& track, SoundSynth& synth, std::optional<MusicPart> only = std::nullopt) {
    auto wanted = [&](MusicPart part) { return !only || *only == part; };
    const double bar = 60.0 / track.bpm * kBeatsPerBar;
    auto play = [&](const Instrument& instrument, std::string_view tokens, double at, int transpose = 0) {
        const auto steps = Words(tokens).size();
        if (steps > 0) synth.Pattern(instrument, tokens, at, bar / static_cast<double>(steps), transpose);
    };
    for (int i = 0; i < kBars; ++i) {
        const auto index = static_cast<size_t>(i);
        const double at = i * bar;
        const bool fill = i % kSectionBars == kSectionBars - 1;
        if (wanted(MusicPart::Melody)) {
            play(track.lead, track.melody[index], at);
            if (track.leadDouble.volume > 0) play(track.leadDouble, track.melody[index], at, 12);
        }
        if (wanted(MusicPart::Chords)) play(track.comping, Realise(track.comp, track.chords[index], false), at);
        if (wanted(MusicPart::Bass)) play(track.bassLine, Realise(track.bass, track.chords[index], true), at);
        if (wanted(MusicPart::Drums)) {
            play(track.kickDrum, track.kick, at);
            play(track.snareDrum, fill && track.snareFill ? track.snareFill : track.snare, at);
            play(track.hatDrum, track.hat, at);
            if (track.perc) play(track.percDrum, fill && track.percFill ? track.percFill : track.perc, at);
        }
    }
    synth.HighPass(kLowCut);
}

// The drum sounds the tracks start from.
constexpr Instrument kKick{.wave = Waveform::Sine, .envelope = {0.001, 0.12, 0, 0.02}, .volume = 0.45,
                           .glideTime = 0.05, .hitFrequency = 170, .hitEndFrequency = 60};
constexpr Instrument kSnare{.wave = Waveform::Noise, .envelope = {0.001, 0.12, 0, 0.04}, .volume = 0.3,
                            .lowPass = 8000, .highPass = 1200};
constexpr Instrument kHat{.wave = Waveform::Noise, .envelope = {0.001, 0.025, 0, 0.015}, .volume = 0.09,
                          .highPass = 7000};

Track Menu() {
    return {
        .name = kMenuScene,
        .bpm = 100,
        .melody = {"E5 . G5 . C6 . B5 A5", "G5 . E5 . A5 . . -", "F5 . A5 . C6 . A5 G5", "G5 . . . D5 . . -",
                   "E5 . G5 . C6 . D6 E6", "D6 . C6 . A5 . . G5", "F5 . A5 . G5 . B5 D6", "C6 . . . . . - -",
                   "A5 . . C6 A5 . F5 .", "B5 . . D6 B5 . G5 .", "G5 . B5 . E6 . D6 B5", "C6 . . . A5 . . -",
                   "A5 . C6 . F6 . E6 D6", "D6 . B5 . G5 . A5 B5", "C6 . B5 . A5 . G5 .", "F5 . E5 . D5 . G5 ."},
        .chords = {"C", "Am", "F", "G", "C", "Am", "Dm7 G7", "C", "F", "G", "Em", "Am", "F", "G", "Em Am", "Dm7 G7"},
        .comp = "x . . . x . . .",
        .bass = "R . . 5 8 . 5 .",
        .kick = "x - - - - x - -",
        .snare = "- - x - - - x -",
        .hat = "- x - x - x - x",
        .perc = nullptr,
        .snareFill = "- - x - - x x x",
        .percFill = nullptr,
        // A soft bell over a warm pad: something to settle into while choosing.
        .lead = {.wave = Waveform::Triangle, .envelope = {0.004, 0.35, 0.35, 0.3}, .volume = 0.32,
                 .vibratoDepth = 0.08, .vibratoRate = 5},
        .comping = {.wave = Waveform::Saw, .envelope = {0.08, 0.3, 0.7, 0.25}, .volume = 0.085, .lowPass = 1400},
        .bassLine = {.wave = Waveform::Triangle, .envelope = {0.006, 0.2, 0.6, 0.08}, .volume = 0.4},
        .kickDrum = kKick,
        .snareDrum = {.wave = Waveform::Noise, .envelope = {0.001, 0.05, 0, 0.02}, .volume = 0.32, .lowPass = 6000,
                      .highPass = 2000},
        .hatDrum = {.wave = Waveform::Noise, .envelope = {0.01, 0.05, 0, 0.03}, .volume = 0.1, .highPass = 6000},
        .percDrum = {},
        .leadDouble = {.wave = Waveform::Sine, .envelope = {0.002, 0.5, 0, 0.2}, .volume = 0.1},
    };
}

Track DerezIdude() {
    return {
        .name = "DerezIdude",
        .bpm = 132,
        .melody = {"C5 . F5 . A5 . G5 F5", "E5 . G5 . C6 . G5 E5", "F5 . D5 F5 A5 . F5 .", "D6 . C6 A#5 A5 . F5 .",
                   "C6 . A5 . F5 A5 C6 .", "E6 . D6 C6 G5 . E5 G5", "F5 . D5 F5 E5 . G5 .", "F5 . A5 C6 F6 . . -",
                   "D6 . . F6 D6 . A#5 .", "C6 . . A5 F5 . A5 C6", "A#5 . A5 G5 D6 . A#5 .", "C6 . . . G5 . E5 .",
                   "D6 . F6 . D6 . A#5 D6", "C6 . A5 . F5 . A5 .", "G5 . A#5 . A5 . C6 .", "E5 . G5 . A#5 . C6 -"},
        .chords = {"F", "C", "Dm", "Bb", "F", "C", "Bb C", "F", "Bb", "F", "Gm", "C", "Bb", "F", "Gm C", "C7"},
        .comp = "- x - x - x - x",
        .bass = "R . 8 R 5 . 8 .",
        .kick = "x - - x x - - -",
        .snare = "- - x - - - x -",
        .hat = "x x x x x x x x",
        .perc = nullptr,
        .snareFill = "- - x - x x x x",
        .percFill = nullptr,
        // A bright chip-tune band: a narrow square lead, staccato off-beat chords, a bouncing bass.
        .lead = {.wave = Waveform::Square, .envelope = {0.004, 0.1, 0.6, 0.08}, .volume = 0.2, .duty = 0.25,
                 .vibratoDepth = 0.1, .lowPass = 5500},
        .comping = {.wave = Waveform::Square, .envelope = {0.002, 0.08, 0.2, 0.05}, .volume = 0.16, .duty = 0.5,
                    .lowPass = 3000},
        .bassLine = {.wave = Waveform::Square, .envelope = {0.003, 0.12, 0.5, 0.04}, .volume = 0.2, .duty = 0.5,
                     .lowPass = 900},
        .kickDrum = kKick,
        .snareDrum = kSnare,
        .hatDrum = kHat,
        .percDrum = {},
    };
}

Track Desert() {
    return {
        .name = "Desert",
        .bpm = 84,
        .melody = {"D5 . . E5 F5 . A5 . . G5 F5 E5", "F5 . . E5 D5 . C#5 . . D5 . .",
                   "G5 . . A5 A#5 . A5 . . G5 F5 G5", "A5 . . . . . C#5 . E5 G5 . .",
                   "D6 . . C6 A5 . A#5 . . A5 G5 F5", "G5 . . F5 D5 . F5 . . G5 . .",
                   "A#5 . A5 G5 . F5 E5 . . C#5 . .", "D5 . . . . . - - - A4 . .",
                   "A5 . . C6 . . A5 . G5 F5 . .", "G5 . . E5 . . C5 . E5 G5 . .",
                   "F5 . . D5 . . A#4 . D5 F5 . .", "E5 . . . . . C#5 D5 E5 F5 G5 A5",
                   "A#5 . . A5 G5 . D6 . . A#5 . .", "A5 . . F5 D5 . F5 . . A5 . .",
                   "G5 . . F5 E5 . F5 . E5 D5 C#5 .", "E5 . . . . . A4 . C#5 E5 . ."},
        .chords = {"Dm", "Dm", "Gm", "A7", "Dm", "Bb", "Gm A7", "Dm", "F", "C", "Bb", "A7", "Gm", "Dm", "Bb A7", "A7"},
        .comp = "1 - 2 3 - 2 1 - 2 3 - 4",
        .bass = "R . . . . . 8 . . . . .",
        .kick = "x - - - - - - - - x - -",
        .snare = "- - - - - - x - - - - -",
        .hat = "x - x x - x x - x x - x",
        .perc = "- - - x - - - - - - - x",
        .snareFill = "- - - - - - x - x x - x",
        .percFill = "- - - x - x - - x - x x",
        // A reedy, wavering lead over plucked strings, a drone-like bass and hand drums, in a
        // lilting twelve-eight.
        .lead = {.wave = Waveform::Saw, .envelope = {0.02, 0.15, 0.7, 0.12}, .volume = 0.27, .vibratoDepth = 0.3,
                 .vibratoRate = 6.5, .lowPass = 2600},
        .comping = {.wave = Waveform::Triangle, .envelope = {0.002, 0.25, 0, 0.1}, .volume = 0.22},
        .bassLine = {.wave = Waveform::Triangle, .envelope = {0.01, 0.6, 0.5, 0.2}, .volume = 0.26},
        .kickDrum = {.wave = Waveform::Sine, .envelope = {0.001, 0.2, 0, 0.03}, .volume = 0.4, .glideTime = 0.08,
                     .hitFrequency = 200, .hitEndFrequency = 110},
        .snareDrum = {.wave = Waveform::Noise, .envelope = {0.001, 0.09, 0, 0.03}, .volume = 0.28, .lowPass = 5000,
                      .highPass = 900},
        .hatDrum = {.wave = Waveform::Noise, .envelope = {0.002, 0.04, 0, 0.02}, .volume = 0.06, .highPass = 5000},
        .percDrum = {.wave = Waveform::Sine, .envelope = {0.001, 0.08, 0, 0.02}, .volume = 0.3, .glideTime = 0.03,
                     .hitFrequency = 420, .hitEndFrequency = 300},
    };
}

Track Forest() {
    return {
        .name = "Forest",
        .bpm = 108,
        .melody = {"D5 . G5 . . A5 B5 .", "A5 . . F#5 D5 . . -", "E5 . G5 . B5 . A5 G5", "E5 . . . . . - -",
                   "B5 . D6 . . C6 B5 .", "A5 . F#5 . D5 . E5 F#5", "G5 . E5 . A5 . F#5 .", "G5 . . . . . - -",
                   "B5 . . . G5 . E5 .", "C6 . . B5 A5 . G5 .", "B5 . . A5 G5 . D5 .", "F#5 . A5 . D6 . . -",
                   "E6 . . D6 B5 . G5 .", "A5 . . B5 C6 . E6 .", "D6 . C6 . B5 . A5 .", "F#5 . . . A5 . . -"},
        .chords = {"G", "D", "Em", "C", "G", "D", "C D", "G", "Em", "C", "G", "D", "Em", "C", "Am D", "D7"},
        .comp = "1 2 3 4 3 2 1 2 3 4 3 2 1 2 3 2",
        .bass = "R . . . . . . . 5 . . . . . 3 .",
        .kick = "x - - - - - - - x - - x - - - -",
        .snare = "- - - - - - - - - - - - - - - -",
        .hat = "x - x - x - x - x - x - x - x -",
        .perc = "- - - - x - - - - - - - x - - -",
        .snareFill = nullptr,
        .percFill = "- - - - x - - - x - x - x x x x",
        // A breathy flute over rippling arpeggios and woodblocks, no snare: a walk in the woods.
        .lead = {.wave = Waveform::Sine, .envelope = {0.04, 0.2, 0.75, 0.15}, .volume = 0.36, .vibratoDepth = 0.15,
                 .vibratoRate = 5},
        .comping = {.wave = Waveform::Triangle, .envelope = {0.002, 0.18, 0.1, 0.1}, .volume = 0.3},
        .bassLine = {.wave = Waveform::Triangle, .envelope = {0.02, 0.4, 0.6, 0.2}, .volume = 0.4},
        .kickDrum = {.wave = Waveform::Sine, .envelope = {0.001, 0.1, 0, 0.02}, .volume = 0.55, .glideTime = 0.05,
                     .hitFrequency = 190, .hitEndFrequency = 95},
        .snareDrum = {},
        .hatDrum = {.wave = Waveform::Noise, .envelope = {0.004, 0.04, 0, 0.02}, .volume = 0.08, .highPass = 6000},
        .percDrum = {.wave = Waveform::Square, .envelope = {0.001, 0.04, 0, 0.01}, .volume = 0.2, .duty = 0.5,
                     .lowPass = 3000, .hitFrequency = 800},
        .leadDouble = {.wave = Waveform::Noise, .envelope = {0.04, 0.1, 0.3, 0.1}, .volume = 0.015,
                       .highPass = 3000},
    };
}

Track Boss() {
    return {
        .name = kBossMusic,
        .bpm = 160,
        .melody = {"A5 . . E5 A5 . C6 B5", "A5 . G5 . E5 . . -", "F5 . A5 . C6 . B5 A5", "G5 . . B5 D6 . . -",
                   "A5 . C6 . E6 . D6 C6", "B5 . A5 . G5 . E5 .", "F5 . A5 . G#5 . B5 .", "E6 . . . . . - -",
                   "D6 . . D6 F6 . E6 D6", "C6 . . C6 E6 . D6 C6", "A5 . D6 . F6 . E6 D6", "B5 . . . G#5 . . -",
                   "A5 . C6 . F6 . E6 C6", "B5 . D6 . G6 . F6 D6", "E6 . C6 . D6 . B5 .", "G#5 . B5 . E6 . . -"},
        .chords = {"A5", "A5", "F5", "G5", "A5", "A5", "F5 E5", "E5",
                   "D5", "A5", "D5", "E5", "F5", "G5", "A5 G5", "E5"},
        .comp = "x - - x - - x - x - - x - - x -",
        .bass = "R R 8 R R R 8 R R R 8 R R 8 R 8",
        .kick = "x - - - x - - - x - - - x - - -",
        .snare = "- - - - x - - - - - - - x - - -",
        .hat = "x x x x x x x x x x x x x x x x",
        .perc = nullptr,
        .snareFill = "- - - - x - - - x - x x x x x x",
        .percFill = nullptr,
        // The king's march: a hard square lead doubled by a saw, power-chord stabs, a driving
        // sixteenth bass and four on the floor.
        .lead = {.wave = Waveform::Square, .envelope = {0.003, 0.08, 0.7, 0.06}, .volume = 0.17, .duty = 0.5,
                 .lowPass = 4000},
        .comping = {.wave = Waveform::Saw, .envelope = {0.002, 0.1, 0.3, 0.04}, .volume = 0.22, .lowPass = 2200},
        .bassLine = {.wave = Waveform::Saw, .envelope = {0.002, 0.07, 0.4, 0.02}, .volume = 0.2, .lowPass = 1100},
        .kickDrum = {.wave = Waveform::Sine, .envelope = {0.001, 0.1, 0, 0.02}, .volume = 0.45, .glideTime = 0.04,
                     .hitFrequency = 190, .hitEndFrequency = 65},
        .snareDrum = {.wave = Waveform::Noise, .envelope = {0.001, 0.14, 0, 0.05}, .volume = 0.34, .lowPass = 9000,
                      .highPass = 1000},
        .hatDrum = kHat,
        .percDrum = {},
        .leadDouble = {.wave = Waveform::Saw, .envelope = {0.003, 0.08, 0.6, 0.06}, .volume = 0.06,
                       .lowPass = 6000},
    };
}

double Seconds(const Track& track) { return 60.0 / track.bpm * kBeatsPerBar * kBars; }

std::shared_ptr<const platform::AudioClip> Deferred(Track track) {
    const double seconds = Seconds(track);
    const std::string name = track.name;
    return SoundSynth::Deferred(name, seconds, true, {kMusicLoudness, kMusicCeiling},
                                [track = std::move(track)](SoundSynth& synth) { Compose(track, synth); });
}

std::vector<Track> AllTracks() { return {Menu(), DerezIdude(), Desert(), Forest(), Boss()}; }

}  // namespace

std::vector<std::shared_ptr<const platform::AudioClip>> MusicTracks() {
    std::vector<std::shared_ptr<const platform::AudioClip>> clips;
    for (Track& track : AllTracks()) clips.push_back(Deferred(std::move(track)));
    return clips;
}

std::vector<std::shared_ptr<const platform::AudioClip>> MusicStems(std::string_view name) {
    for (const Track& track : AllTracks()) {
        if (track.name != name) continue;
        SoundSynth whole(Seconds(track), true);
        Compose(track, whole);
        // The scale that brings the whole track to its loudness, before its peaks are held down.
        const double gain = std::pow(10.0, (kMusicLoudness - whole.Loudness()) / 20);
        std::vector<std::shared_ptr<const platform::AudioClip>> stems;
        for (MusicPart part : {MusicPart::Melody, MusicPart::Chords, MusicPart::Bass, MusicPart::Drums}) {
            SoundSynth alone(Seconds(track), true);
            Compose(track, alone, part);
            stems.push_back(alone.RenderAtGain(std::string(name) + "-" + MusicPartName(part), gain));
        }
        return stems;
    }
    return {};
}

const char* MusicPartName(MusicPart part) {
    switch (part) {
        case MusicPart::Melody: return "Melody";
        case MusicPart::Chords: return "Chords";
        case MusicPart::Bass: return "Bass";
        case MusicPart::Drums: return "Drums";
    }
    return "";
}

}  // namespace kippo::content
