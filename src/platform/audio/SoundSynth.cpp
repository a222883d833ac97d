#include "platform/audio/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "platform/audio/Biquad.hpp"
#include "platform/audio/LoudnessMeter.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kEndFade = 0.005;  // seconds: a clip cut off mid-wave would click
constexpr int kPitchBlock = 16;     // samples
constexpr double kMostLimiting = 9;       // dB: a sound held down further would sound squashed
constexpr double kLimiterAttack = 0.003;  // seconds
constexpr double kLimiterRelease = 0.06;  // seconds

// Rounds off the jump of a square or saw wave within one sample of it (polyBLEP), which keeps
// high notes from sounding harsh through aliasing.
double Blep(double phase, double step) {
    if (phase < step) {
        double x = phase / step;
        return x + x - x * x - 1;
    }
    if (phase > 1 - step) {
        double x = (phase - 1) / step;
        return x * x + x + x + 1;
    }
    return 0;
}

// The one-pole filter's smoothing factor for a cutoff frequency.
double PoleFor(double cutoff, int sampleRate) { return 1 - std::exp(-kTwoPi * cutoff / sampleRate); }

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) end = text.size();
        if (end > begin) parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

}  // namespace

double Envelope::LevelAt(double t, double held) const {
    auto heldLevel = [this](double at) {
        if (at < attack) return attack > 0 ? at / attack : 1.0;
        if (at < attack + decay) return 1 - (1 - sustain) * (at - attack) / decay;
        return sustain;
    };
    if (t < 0) return 0;
    if (t < held) return heldLevel(t);
    double sinceRelease = t - held;
    if (release <= 0 || sinceRelease >= release) return 0;
    double left = 1 - sinceRelease / release;
    return heldLevel(held) * left * left;  // a curved release rings out more naturally than a ramp
}

SoundSynth::SoundSynth(double seconds, bool loops, int sampleRate)
    : sampleRate_(std::max(1, sampleRate)),
      loops_(loops),
      mix_(FramesFor(seconds, sampleRate_)) {}

size_t SoundSynth::FramesFor(double seconds, int sampleRate) {
    return static_cast<size_t>(std::max(0.0, std::round(seconds * std::max(1, sampleRate))));
}

void SoundSynth::Mix(std::int64_t index, float value) {
    auto size = static_cast<std::int64_t>(mix_.size());
    if (size == 0) return;
    if (loops_) {
        index %= size;
        if (index < 0) index += size;
    } else if (index < 0 || index >= size) {
        return;
    }
    mix_[static_cast<size_t>(index)] += value;
}

float SoundSynth::NextNoise() {
    // xorshift32: cheap and the same everywhere.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

void SoundSynth::Note(const Instrument& instrument, double start, double held, double frequency,
                      double endFrequency) {
    if (frequency <= 0 || held < 0) return;
    const Envelope& envelope = instrument.envelope;
    double total = held + std::max(0.0, envelope.release);
    // A percussive envelope (no sustain) is silent once its decay is over.
    if (envelope.sustain <= 0 && held >= envelope.attack + envelope.decay) total = envelope.attack + envelope.decay;
    const auto count = static_cast<std::int64_t>(std::ceil(total * sampleRate_));
    const auto first = static_cast<std::int64_t>(std::llround(start * sampleRate_));
    const double glide = instrument.glideTime > 0 ? instrument.glideTime : (held > 0 ? held : total);
    const double lowPole = instrument.lowPass > 0 ? PoleFor(instrument.lowPass, sampleRate_) : 0;
    const double highPole = instrument.highPass > 0 ? PoleFor(instrument.highPass, sampleRate_) : 0;
    const bool bends = endFrequency > 0 || instrument.vibratoDepth != 0;
    const double duty = std::clamp(instrument.duty, 0.05, 0.95);
    double phase = 0;
    double step = std::min(frequency / sampleRate_, 0.5);
    double low = 0;
    double belowHigh = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / sampleRate_;
        // Slides and vibrato change slowly: working out the pitch every few samples is plenty.
        if (bends && i % kPitchBlock == 0) {
            double f = frequency;
            if (endFrequency > 0) f *= std::pow(endFrequency / frequency, std::min(t / glide, 1.0));
            if (instrument.vibratoDepth != 0)
                f *= std::exp2(instrument.vibratoDepth / 12 * std::sin(kTwoPi * instrument.vibratoRate * t));
            step = std::min(f / sampleRate_, 0.5);
        }
        double value = 0;
        switch (instrument.wave) {
            case Waveform::Sine: value = std::sin(kTwoPi * phase); break;
            case Waveform::Triangle: value = 1 - 4 * std::abs(phase - 0.5); break;
            case Waveform::Saw: value = 2 * phase - 1 - Blep(phase, step); break;
            case Waveform::Square: {
                double fall = phase + 1 - duty;  // the phase measured from the falling edge
                if (fall >= 1) fall -= 1;
                // Less its mean, 2 * duty - 1: a narrow pulse would otherwise thump as notes begin and end.
                value = (phase < duty ? 1 : -1) + Blep(phase, step) - Blep(fall, step) - (2 * duty - 1);
                break;
            }
            case Waveform::Noise: value = NextNoise(); break;
        }
        phase += step;
        if (phase >= 1) phase -= 1;
        if (lowPole > 0) {
            low += lowPole * (value - low);
            value = low;
        }
        if (highPole > 0) {
            belowHigh += highPole * (value - belowHigh);
            value -= belowHigh;
        }
        Mix(first + i, static_cast<float>(value * envelope.LevelAt(t, held) * instrument.volume));
    }
}

void SoundSynth::Pattern(const Instrument& instrument, std::string_view tokens, double start, double step,
                         int transpose) {
    const double shift = std::exp2(transpose / 12.0);
    std::vector<double> pending;  // the pitches of the note (or chord) still being held
    bool pendingHit = false;      // hits are not transposed and slide as the instrument says
    int pendingStart = 0;
    int pendingSteps = 0;
    auto flush = [&] {
        double at = start + pendingStart * step;
        if (pendingHit) {
            Note(instrument, at, pendingSteps * step, instrument.hitFrequency, instrument.hitEndFrequency);
        } else {
            for (double frequency : pending) Note(instrument, at, pendingSteps * step, frequency * shift);
        }
        pending.clear();
        pendingHit = false;
    };
    int index = 0;
    for (std::string_view token : Split(tokens, ' ')) {
        if (token == ".") {
            if (!pending.empty() || pendingHit) ++pendingSteps;
            ++index;
            continue;
        }
        flush();
        if (token == "x") {
            pendingHit = true;
        } else if (token != "-") {
            for (std::string_view note : Split(token, '+')) {
                double frequency = NoteFrequency(note);
                if (frequency > 0) {
                    pending.push_back(frequency);
                } else {
                    Log::Error("sound pattern: \"" + std::string(token) + "\" at step " + std::to_string(index + 1) +
                               " is not a note; played as a rest");
                    pending.clear();
                    break;
                }
            }
        }
        pendingStart = index;
        pendingSteps = 1;
        ++index;
    }
    flush();
}

void SoundSynth::HighPass(double cutoff) {
    Biquad filter = Biquad::HighPass(cutoff, sampleRate_);
    // A loop is filtered twice round: the first pass settles the filter on the loop's own end,
    // so the second starts where the loop comes from and the seam stays smooth.
    if (loops_) {
        for (float value : mix_) filter.Process(value);
    }
    for (float& value : mix_) value = static_cast<float>(filter.Process(value));
}

std::vector<std::int16_t> SoundSynth::Samples(const std::vector<float>& mix, double scale) const {
    const auto fade = static_cast<size_t>(kEndFade * sampleRate_);
    std::vector<std::int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        double value = mix[i] * scale;
        size_t fromEnd = mix.size() - 1 - i;
        if (!loops_ && fromEnd < fade) value *= static_cast<double>(fromEnd) / fade;
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
    }
    return samples;
}

std::shared_ptr<const AudioClip> SoundSynth::Render(std::string name, double peak) const {
    float loudest = 0;
    for (float value : mix_) loudest = std::max(loudest, std::abs(value));
    double scale = loudest > 0 ? std::clamp(peak, 0.0, 1.0) / loudest : 0;
    return RenderAtGain(std::move(name), scale);
}

std::shared_ptr<const AudioClip> SoundSynth::RenderAtGain(std::string name, double gain) const {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate_, Samples(mix_, gain));
}

double SoundSynth::Loudness() const { return LoudnessMeter::Loudness(mix_, sampleRate_); }

std::shared_ptr<const AudioClip> SoundSynth::Render(std::string name, Level level) const {
    const double ceiling = std::pow(10.0, std::min(level.ceiling, 0.0) / 20);
    float loudest = 0;
    for (float value : mix_) loudest = std::max(loudest, std::abs(value));
    const double loudness = LoudnessMeter::Loudness(mix_, sampleRate_);
    if (loudest <= 0 || loudness <= LoudnessMeter::kSilence) return Render(std::move(name), 0.0);
    // The gain that reaches the loudness; where that would take a peak over the ceiling, the
    // peaks are held down (by at most kMostLimiting) and the gain is trimmed until the limited
    // sound measures right.
    const double most = ceiling / loudest * std::pow(10.0, kMostLimiting / 20);
    double gain = std::min(most, std::pow(10.0, (level.loudness - loudness) / 20));
    std::vector<float> out;
    for (int round = 0; round < 4; ++round) {
        out.assign(mix_.begin(), mix_.end());
        for (float& value : out) value = static_cast<float>(value * gain);
        if (gain * loudest > ceiling) Limit(out, ceiling);
        const double reached = LoudnessMeter::Loudness(out, sampleRate_);
        if (std::abs(reached - level.loudness) < 0.1 || gain >= most) break;
        gain = std::min(most, gain * std::pow(10.0, (level.loudness - reached) / 20));
    }
    std::vector<std::int16_t> samples = Samples(out, 1.0);
    return std::make_shared<const AudioClip>(std::move(name), sampleRate_, std::move(samples));
}

void SoundSynth::Limit(std::vector<float>& signal, double ceiling) const {
    // A limiter that looks ahead, since the whole sound is at hand: the gain starts down a few
    // milliseconds before a peak, reaches what the peak needs as it comes, and recovers over
    // kLimiterRelease. So peaks are held at the ceiling with their shape kept, never flattened.
    // A loop is treated as a circle, so its start follows on from its end.
    const auto n = static_cast<std::int64_t>(signal.size());
    if (n == 0) return;
    const auto window = std::max<std::int64_t>(1, std::min<std::int64_t>(n, std::llround(kLimiterAttack * sampleRate_)));
    auto at = [&](std::int64_t i) -> std::int64_t {
        if (loops_) return ((i % n) + n) % n;
        return std::clamp<std::int64_t>(i, 0, n - 1);
    };
    auto needed = [&](std::int64_t i) {
        const double level = std::abs(signal[static_cast<size_t>(at(i))]);
        return level > ceiling ? ceiling / level : 1.0;
    };
    // The least gain needed from each sample over the next `window` (a sliding minimum).
    std::vector<double> ahead(static_cast<size_t>(n));
    std::deque<std::pair<std::int64_t, double>> lowest;  // increasing gains, by position
    for (std::int64_t i = n - 1 + window - 1; i >= 0; --i) {
        const double gain = (!loops_ && i >= n) ? 1.0 : needed(i);
        while (!lowest.empty() && lowest.back().second >= gain) lowest.pop_back();
        lowest.emplace_back(i, gain);
        while (lowest.front().first > i + window - 1) lowest.pop_front();
        if (i < n) ahead[static_cast<size_t>(i)] = lowest.front().second;
    }
    // Averaged over the `window` before each sample: a smooth ramp that still reaches every
    // peak's gain by the peak, since each of the averaged minimums covers it. The averages take
    // the minimums' places as they are made (the last `window` minimums wait in a ring): a
    // music track is millions of samples, and its render runs beside the game.
    std::vector<double>& gain = ahead;
    std::vector<double> recent(static_cast<size_t>(window));
    double sum = 0;
    for (std::int64_t i = -window + 1; i < n; ++i) {
        // Before a one-shot's start the gain is taken as at its start, so its first peak is held too.
        const double entering = ahead[static_cast<size_t>(at(i))];
        const auto slot = static_cast<size_t>((i + window - 1) % window);
        sum += entering;
        if (i >= 1) sum -= recent[slot];  // the minimum that entered `window` samples ago
        recent[slot] = entering;
        if (i >= 0) gain[static_cast<size_t>(i)] = sum / static_cast<double>(window);
    }
    // Recovers slowly, falls as fast as the ramp asks; twice round a loop.
    const double release = std::exp(-1.0 / (kLimiterRelease * sampleRate_));
    double held = 1;
    for (int round = loops_ ? 0 : 1; round < 2; ++round) {
        for (std::int64_t i = 0; i < n; ++i) {
            const double wanted = gain[static_cast<size_t>(i)];
            held = wanted < held ? wanted : wanted + (held - wanted) * release;
            if (round == 1) signal[static_cast<size_t>(i)] = static_cast<float>(signal[static_cast<size_t>(i)] * held);
        }
    }
}

std::shared_ptr<const AudioClip> SoundSynth::Deferred(std::string name, double seconds, bool loops, Level level,
                                                      std::function<void(SoundSynth&)> compose, int sampleRate) {
    const size_t frames = FramesFor(seconds, sampleRate);
    return std::make_shared<const AudioClip>(
        name, std::max(1, sampleRate), frames, [=, compose = std::move(compose)] {
            SoundSynth synth(seconds, loops, sampleRate);
            compose(synth);
            return synth.Render(name, level)->samples();
        });
}

double SoundSynth::NoteFrequency(std::string_view note) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note.size() > 3 || note[0] < 'A' || note[0] > 'G') return 0;
    int semitone = kSemitones[note[0] - 'A'];
    size_t at = 1;
    if (note[at] == '#' || note[at] == 'b') {
        semitone += note[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '9') return 0;
    int midi = 12 * (note[at] - '0' + 1) + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

}  // namespace kippo::platform
