#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace kippo::platform {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain is the level (0..1) held after the decay.
struct Envelope {
    double attack = 0.005;
    double decay = 0.08;
    double sustain = 0.6;
    double release = 0.08;

    // The level `t` seconds after a note began that is held for `held` seconds, then released.
    double LevelAt(double t, double held) const;
};

// How a note sounds: the oscillator, its envelope and colour.
struct Instrument {
    Waveform wave = Waveform::Square;
    Envelope envelope;
    double volume = 0.5;
    double duty = 0.5;            // Square: share of the cycle spent high
    double vibratoDepth = 0;      // semitones
    double vibratoRate = 5.5;     // Hz
    double glideTime = 0;         // seconds to slide from a note's pitch to its end pitch; 0: its whole length
    double lowPass = 0;           // Hz, one-pole; 0: off
    double highPass = 0;          // Hz, one-pole; 0: off
    double hitFrequency = 440;    // the pitch of an "x" step in a pattern (drums)
    double hitEndFrequency = 0;   // where a hit's pitch slides to (a kick drum's drop); 0: none
};

// A tiny synthesiser for the game's effects and music. Notes are mixed into a buffer of fixed
// length, then Render normalises it into a clip. In a looping buffer the tail of a note that
// rings past the end is mixed in at the start, so the clip loops without a seam; otherwise the
// buffer ends with a short fade. Noise comes from a fixed-seed generator: a synthesised clip is
// the same on every run and machine.
class SoundSynth {
public:
    SoundSynth(double seconds, bool loops, int sampleRate = 44100);

    double length() const { return static_cast<double>(mix_.size()) / sampleRate_; }

    // One note starting at `start`, held `held` seconds (the release rings on after), sliding
    // exponentially from `frequency` to `endFrequency` (0: no slide).
    void Note(const Instrument& instrument, double start, double held, double frequency, double endFrequency = 0);

    // Simple sequencing: one token a step of `step` seconds from `start`, separated by spaces.
    //   C5, F#4, Bb3   a note held for one step      .   holds the previous note one step more
    //   C4+E4+G4       a chord                        -   a rest
    //   x              a hit at the instrument's hitFrequency
    // `transpose` shifts every note by semitones. An unknown token is logged and played as a rest.
    void Pattern(const Instrument& instrument, std::string_view tokens, double start, double step, int transpose = 0);

    // Cuts the mix so far below `cutoff` Hz (12 dB an octave): the bass small speakers cannot
    // play only muddies what they can. A looping buffer is filtered as the loop it is, seamlessly.
    void HighPass(double cutoff);

    // How loud Render makes the buffer: `loudness` LUFS with no peak over `ceiling` dB of full
    // scale. Peaks that would pass it are held down by a limiter, by 9 dB at most; a sound
    // that would need more comes out quieter.
    struct Level {
        double loudness;
        double ceiling;
    };

    // The buffer scaled so its loudest sample reaches `peak` (0..1) of full scale.
    std::shared_ptr<const AudioClip> Render(std::string name, double peak = 0.9) const;
    std::shared_ptr<const AudioClip> Render(std::string name, Level level) const;
    // The buffer times `gain`, as it is; whatever passes full scale is clipped.
    std::shared_ptr<const AudioClip> RenderAtGain(std::string name, double gain) const;
    // The loudness of the buffer as it stands, LUFS.
    double Loudness() const;

    // A deferred clip (see AudioClip): its length is known now; `compose` fills a synthesiser of
    // that length and it is rendered at `level` only when its samples are first needed.
    static std::shared_ptr<const AudioClip> Deferred(std::string name, double seconds, bool loops, Level level,
                                                     std::function<void(SoundSynth&)> compose,
                                                     int sampleRate = 44100);

    // "A4" is 440 Hz; sharps (#) and flats (b), octaves 0 to 9. 0 for anything else.
    static double NoteFrequency(std::string_view note);

private:
    static size_t FramesFor(double seconds, int sampleRate);
    std::vector<std::int16_t> Samples(const std::vector<float>& mix, double scale) const;
    void Limit(std::vector<float>& signal, double ceiling) const;
    void Mix(std::int64_t index, float value);
    float NextNoise();

    int sampleRate_;
    bool loops_;
    std::vector<float> mix_;
    std::uint32_t noise_ = 0x9e3779b9u;
};

}  // namespace kippo::platform
