/*
 * Composes short sounds with the synthesizer and measures the rendered clips, since the samples
 * are the only evidence of what was played. Three helpers turn a stretch of a clip into a level, a
 * pitch or the strength of one frequency, and most checks rest on them. The tests go from note
 * names and envelopes through patterns, slides and filters to rendering at a set loudness. The
 * last ones cover clips rendered on demand, the background renderer and the WAV encoding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/audio/ClipRenderer.hpp"
#include "platform/audio/LoudnessMeter.hpp"
#include "platform/audio/SoundSynth.hpp"
#include "platform/scene/Log.hpp"
#include "support/LogErrors.hpp"

namespace kippo::platform {
namespace {

constexpr int kRate = 8000;

// Root mean square of the samples between two times, 0..1 of full scale.
double Loudness(const AudioClip& clip, double from, double to) {
    auto first = static_cast<size_t>(from * clip.sampleRate());
    // The end is cut to the clip's length, so a window may reach past it. A window with no samples
    // left measures 0 instead of dividing by zero.
    auto last = std::min(clip.samples().size(), static_cast<size_t>(to * clip.sampleRate()));
    double sum = 0;
    for (size_t i = first; i < last; ++i) sum += std::pow(clip.samples()[i] / 32767.0, 2);
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0;
}

// Upward zero crossings a second: the pitch of a plain wave.
double Pitch(const AudioClip& clip, double from, double to) {
    auto first = static_cast<size_t>(from * clip.sampleRate());
    auto last = static_cast<size_t>(to * clip.sampleRate());
    int crossings = 0;
    // Starts one past the first sample because it looks back by one. Unlike in Loudness the end is
    // not cut, so the window must lie inside the clip. One crossing more or less in 0.1 s shifts
    // the result by 10 Hz, which is why callers allow a margin.
    for (size_t i = first + 1; i < last; ++i) crossings += clip.samples()[i - 1] < 0 && clip.samples()[i] >= 0;
    return crossings / (to - from);
}

// The amplitude of one frequency over the first `seconds` (Goertzel), 0..1 of full scale.
double Strength(const AudioClip& clip, double hertz, double seconds) {
    auto count = static_cast<size_t>(seconds * clip.sampleRate());
    double coefficient = 2 * std::cos(2 * 3.14159265358979 * hertz / clip.sampleRate());
    double previous = 0, beforePrevious = 0;
    for (size_t i = 0; i < count; ++i) {
        // A resonator tuned to the frequency: energy there builds up in the last two values, while
        // other frequencies largely cancel out over the window.
        double next = clip.samples()[i] / 32767.0 + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = next;
    }
    double power = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // Scaling by 2 / count turns the magnitude into an amplitude, so a sine at half scale gives
    // about 0.5. Rounding can leave the power slightly below zero, and the root of that would be
    // NaN.
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(count);
}

// An organ-like tone: on at once, full while held, silent at once after.
const Instrument kOrgan{.wave = Waveform::Sine, .envelope = {0, 0, 1, 0}, .volume = 0.5};

TEST(SoundSynth, NoteFrequencies) {
    struct Case {
        const char* note;
        double hertz;
    };
    // A frequency of 0 is the answer for text that is not a note: a letter outside A to G, lower
    // case, a missing or two-digit octave, a double sharp, or nothing.
    for (const Case& c : {Case{"A4", 440}, Case{"A5", 880}, Case{"C4", 261.626}, Case{"C#4", 277.183},
                          Case{"Db4", 277.183}, Case{"Bb3", 233.082}, Case{"C0", 16.352}, Case{"H4", 0},
                          Case{"a4", 0}, Case{"A", 0}, Case{"A10", 0}, Case{"C##4", 0}, Case{"", 0}}) {
        EXPECT_NEAR(SoundSynth::NoteFrequency(c.note), c.hertz, 0.001) << c.note;
    }
}

TEST(SoundSynth, EnvelopeRisesDecaysHoldsAndReleases) {
    const Envelope envelope{0.1, 0.2, 0.5, 0.4};
    struct Case {
        const char* what;
        double t;
        double held;
        double level;
    };
    // The decay is straight: 0.1 s into its 0.2 s the level is halfway from 1 to 0.5, at 0.75. The
    // release is not: with half of its 0.4 s gone the level is 0.5 * 0.5 * 0.5 = 0.125, where a
    // straight line would give 0.25.
    for (const Case& c : {Case{"before the note", -0.01, 1, 0}, Case{"halfway up the attack", 0.05, 1, 0.5},
                          Case{"top of the attack", 0.1, 1, 1}, Case{"halfway down the decay", 0.2, 1, 0.75},
                          Case{"sustained", 0.8, 1, 0.5}, Case{"halfway through the release", 1.2, 1, 0.125},
                          Case{"after the release", 1.4, 1, 0},
                          Case{"released during the attack, from where it got", 0.05, 0.05, 0.5}}) {
        EXPECT_NEAR(envelope.LevelAt(c.t, c.held), c.level, 1e-9) << c.what;
    }
}

TEST(SoundSynth, APatternPlaysItsNotesHoldsAndRests) {
    SoundSynth synth(0.4, false, kRate);
    // Each token takes one step of 0.1 s: the note sounds from 0 to 0.2 because the dot holds it,
    // the dash is silent until 0.3, and A5 fills the last step.
    synth.Pattern(kOrgan, "A4 . - A5", 0, 0.1);
    auto clip = synth.Render("pattern");
    EXPECT_NEAR(Pitch(*clip, 0.0, 0.2), 440, 10) << "held over two steps";
    EXPECT_LT(Loudness(*clip, 0.2, 0.3), 1e-4) << "the rest";
    EXPECT_NEAR(Pitch(*clip, 0.3, 0.39), 880, 25);
}

TEST(SoundSynth, AChordSoundsAllItsNotesAndTransposeShiftsThem) {
    SoundSynth synth(0.5, false, kRate);
    // The last argument shifts by semitones: 12 moves A4 and E5 up to A5 at 880 Hz and E6 at
    // 1318.5 Hz. The checks at 440 and 1100 Hz make sure that nothing sounds at the old pitch or
    // between the two notes.
    synth.Pattern(kOrgan, "A4+E5", 0, 0.5, 12);
    auto clip = synth.Render("chord");
    double a5 = Strength(*clip, 880, 0.4);
    double e6 = Strength(*clip, 1318.5, 0.4);
    EXPECT_GT(a5, 0.1);
    EXPECT_NEAR(e6, a5, 0.05);
    EXPECT_LT(Strength(*clip, 440, 0.4), 0.01) << "transposed up an octave";
    EXPECT_LT(Strength(*clip, 1100, 0.4), 0.01);
}

TEST(SoundSynth, AnUnknownTokenIsLoggedAndPlayedAsARest) {
    testing::ExpectLogError("is not a note; played as a rest");
    Log::SetEchoToStderr(false);
    LogCapture log;
    SoundSynth synth(0.4, false, kRate);
    // The message counts steps from 1, so the second token is step 2. The dot after it has no note
    // to hold and must stay silent too, which leaves 0.1 to 0.3 s empty.
    synth.Pattern(kOrgan, "A4 H9 . A4", 0, 0.1);
    auto clip = synth.Render("typo");
    EXPECT_EQ(log.Count("sound pattern: \"H9\" at step 2 is not a note; played as a rest"), 1);
    EXPECT_LT(Loudness(*clip, 0.1, 0.3), 1e-4) << "neither the bad step nor its hold sounds";
    EXPECT_GT(Loudness(*clip, 0.3, 0.39), 0.1);
    // The echo is switched on the class, not on an object, so it would stay off for later tests if
    // it were not put back.
    Log::SetEchoToStderr(true);
}

TEST(SoundSynth, ALoopingBufferWrapsTailsToTheStart) {
    for (bool loops : {true, false}) {
        SoundSynth synth(1.0, loops, kRate);
        // The note runs from 0.9 to 1.2 s in a buffer of 1 s. In a loop the last 0.2 s land at the
        // start, where the check listens; in a one-shot clip they are dropped.
        synth.Note(kOrgan, 0.9, 0.3, 440);
        auto clip = synth.Render("tail");
        EXPECT_EQ(Loudness(*clip, 0, 0.15) > 0.1, loops) << (loops ? "looping" : "one-shot");
    }
}

TEST(SoundSynth, SlidesFromPitchToPitch) {
    SoundSynth synth(1.0, false, kRate);
    synth.Note(kOrgan, 0, 1.0, 200, 800);
    auto clip = synth.Render("slide");
    // Over the first tenth of a second a straight slide averages 230 Hz and one of equal ratios
    // about 214. The margins here and at the end admit either curve.
    EXPECT_NEAR(Pitch(*clip, 0, 0.1), 215, 20);
    EXPECT_NEAR(Pitch(*clip, 0.9, 1.0), 760, 40);
}

TEST(SoundSynth, RenderNormalisesToThePeakAndFadesTheEnd) {
    SoundSynth synth(0.2, false, kRate);
    // At volume 3 the square wave is far over full scale, so the peak of 0.5 can only come from
    // scaling the whole buffer down. A square wave also has no zero samples of its own near the
    // end, so the final 0 shows the fade.
    synth.Note({.wave = Waveform::Square, .envelope = {0, 0, 1, 0}, .volume = 3}, 0, 0.2, 100);
    auto clip = synth.Render("loud", 0.5);
    int loudest = 0;
    for (std::int16_t sample : clip->samples()) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    EXPECT_NEAR(loudest, 0.5 * 32767, 2);
    EXPECT_EQ(clip->samples().back(), 0);
    EXPECT_DOUBLE_EQ(clip->length(), 0.2);
}

TEST(SoundSynth, NoiseIsTheSameOnEveryRun) {
    auto render = [] {
        SoundSynth synth(0.1, false, kRate);
        synth.Note({.wave = Waveform::Noise, .envelope = {0, 0, 1, 0}}, 0, 0.1, 1);
        return synth.Render("noise");
    };
    // Each call builds its own synth, so equal samples mean that the noise carries no state from
    // one synth to the next. The level check below rules out two silent clips that match.
    auto first = render();
    EXPECT_EQ(first->samples(), render()->samples());
    EXPECT_GT(Loudness(*first, 0, 0.09), 0.2);
}

TEST(SoundSynth, RendersToALoudnessUnderACeiling) {
    struct Case {
        const char* what;
        Instrument instrument;
        double loudness;   // the level asked for
        double low, high;  // what it measures
    };
    const Instrument hit{.wave = Waveform::Noise, .envelope = {0.001, 0.05, 0, 0.01}, .volume = 1};
    // A sine peaking at -6 dB has an RMS near -9 dB, so a loudness of -8 is out of reach for the
    // second case and the ceiling decides. The click is nearly all peak, and limited gain
    // reduction leaves it far below the -10 asked for.
    for (const Case& c : {Case{"a steady tone, scaled", kOrgan, -20, -20.25, -19.75},
                          Case{"a tone asked louder than its peak allows: at the ceiling", kOrgan, -8, -10.5, -8.5},
                          Case{"a bare click: limited by 9 dB at most, so quieter", hit, -10, -40, -17}}) {
        SoundSynth synth(0.5, false, kRate);
        synth.Note(c.instrument, 0, 0.4, 440);
        auto clip = synth.Render("level", SoundSynth::Level{c.loudness, -6});
        AudioLevels levels = LoudnessMeter::Measure(*clip);
        EXPECT_LE(levels.peak, -6 + 0.01) << c.what;
        // Held down, not flattened: a limiter that clips would leave runs of samples at the top.
        const auto& s = clip->samples();
        int top = 0, run = 0, longest = 0;
        for (std::int16_t sample : s) top = std::max(top, std::abs(int{sample}));
        // Counts neighbouring samples within 1 of the loudest, starting again at 0 after any lower
        // one. Two in a row are allowed, as a smooth crest can fall midway between two samples.
        for (std::int16_t sample : s) longest = std::max(longest, run = std::abs(int{sample}) >= top - 1 ? run + 1 : 0);
        EXPECT_LE(longest, 2) << c.what;
        EXPECT_GE(levels.loudness, c.low) << c.what;
        EXPECT_LE(levels.loudness, c.high) << c.what;
    }
}

TEST(SoundSynth, HighPassCutsTheBassAndKeepsALoopSeamless) {
    SoundSynth synth(1.0, true, kRate);
    // Both tones fit a whole number of cycles into the 1 s loop, so they join up at the seam
    // before filtering. The cut at 200 Hz lies between them: only the 50 Hz tone should fade.
    synth.Note(kOrgan, 0, 1.0, 50);
    synth.Note(kOrgan, 0, 1.0, 1000);
    synth.HighPass(200);
    auto clip = synth.Render("cut");
    EXPECT_LT(Strength(*clip, 50, 1.0), 0.1 * Strength(*clip, 1000, 1.0));
    const auto& s = clip->samples();
    // The seam is the step a loop takes from its last sample back to its first. It may be no
    // larger than the steps between neighbours near both ends, plus 2 for rounding.
    int seam = std::abs(s.front() - s.back());
    int step = 0;
    for (size_t i = 1; i < 64; ++i) step = std::max({step, std::abs(s[i] - s[i - 1]), std::abs(s[s.size() - i] - s[s.size() - i - 1])});
    EXPECT_LE(seam, step + 2);
}

TEST(SoundSynth, ADeferredClipKnowsItsLengthAndRendersOnlyWhenAsked) {
    // Atomic because either thread below may run the composing function. It is declared before the
    // clip, so it outlives the function that refers to it.
    std::atomic<int> composed = 0;
    auto clip = SoundSynth::Deferred("later", 0.25, false, {-20, -6},
                                     [&](SoundSynth& synth) {
                                         ++composed;
                                         synth.Note(kOrgan, 0, 0.2, 440);
                                     },
                                     kRate);
    EXPECT_DOUBLE_EQ(clip->length(), 0.25);
    EXPECT_FALSE(clip->rendered());
    EXPECT_EQ(composed, 0);
    // Two threads asking at once: one renders, both get the same samples.
    std::thread other([&] { clip->samples(); });
    const auto& samples = clip->samples();
    // Joined before counting, so that a second rendering by the other thread could not be missed.
    other.join();
    EXPECT_EQ(composed, 1);
    EXPECT_TRUE(clip->rendered());
    EXPECT_EQ(samples.size(), static_cast<size_t>(0.25 * kRate));
    EXPECT_NEAR(LoudnessMeter::Measure(*clip).loudness, -20, 0.3);
}

TEST(AudioClip, ADeferredClipIsAlwaysAsLongAsAnnounced) {
    for (size_t made : {size_t{3}, size_t{10}, size_t{0}}) {
        // The clip announces 5 samples while its function makes 3, 10 or none. A short result is
        // filled up with zeros and a long one is cut, so the last sample is 7 only when at least 5
        // were made.
        AudioClip clip("sized", kRate, 5, [made] { return std::vector<std::int16_t>(made, 7); });
        ASSERT_EQ(clip.samples().size(), 5u) << made;
        EXPECT_EQ(clip.samples().back(), made >= 5 ? 7 : 0) << made;
    }
}

TEST(ClipRenderer, RendersOnItsWorker) {
    auto clip = SoundSynth::Deferred("worker", 0.2, false, {-20, -6},
                                     [](SoundSynth& synth) { synth.Note(kOrgan, 0, 0.1, 440); }, kRate);
    {
        ClipRenderer renderer;
        renderer.Prepare(clip);
        renderer.Prepare(clip);  // asked twice, made once
        // Polls rendered() and never asks for samples(), which would render on this thread and
        // hide an idle worker. The wait gives up after about 5 s.
        for (int wait = 0; wait < 500 && !clip->rendered(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(clip->rendered());
}

TEST(AudioClip, EncodesAMonoWave) {
    AudioClip clip("three", 8000, {1, -2, 0x1234});
    std::vector<std::uint8_t> wav = clip.EncodeWav();
    // A header of 44 bytes, then three samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[4], 42);                 // RIFF size: everything after its first 8 bytes
    EXPECT_EQ(wav[22], 1);                 // one channel
    // The low two bytes of the sample rate, low byte first: 0x40 and 0x1f make 8000.
    EXPECT_EQ(wav[24] | wav[25] << 8, 8000);
    EXPECT_EQ(wav[40], 6);                 // data bytes
    // Samples start at byte 44, so the second one is at 46. As 16 bits -2 is 0xfffe, and its low
    // byte comes first; byte 49 is the high byte of the third sample, 0x1234.
    EXPECT_EQ(wav[46], 0xfe);              // -2, little-endian
    EXPECT_EQ(wav[49], 0x12);
}

}  // namespace
}  // namespace kippo::platform
