#include "content/SoundTable.hpp"

#include "content/MusicTracks.hpp"
#include "platform/audio/SoundSynth.hpp"

namespace kippo::content {
namespace {

using platform::Envelope;
using platform::Instrument;
using platform::SoundSynth;
using platform::Waveform;

double Hz(const char* note) { return SoundSynth::NoteFrequency(note); }

// Two springy upward chirps, so a run of jumps does not sound like a machine.
std::shared_ptr<const platform::AudioClip> BallJump(const char* name, double from, double to, double duty) {
    SoundSynth synth(0.22, false);
    Instrument chirp{.wave = Waveform::Square, .envelope = {0.002, 0.06, 0.45, 0.07}, .volume = 0.5, .duty = duty,
                     .lowPass = 6000};
    Instrument shine{.wave = Waveform::Sine, .envelope = {0.002, 0.08, 0.3, 0.06}, .volume = 0.25};
    synth.Note(chirp, 0, 0.1, from, to);
    synth.Note(shine, 0, 0.1, from * 2, to * 2);
    return synth.Render(name);
}

// A quick "oh?": a rising whoop and a little blip on top.
std::shared_ptr<const platform::AudioClip> BallSurprise() {
    SoundSynth synth(0.38, false);
    Instrument whoop{.wave = Waveform::Triangle, .envelope = {0.004, 0.05, 0.8, 0.05}, .volume = 0.6,
                     .vibratoDepth = 0.3, .vibratoRate = 11};
    Instrument blip{.wave = Waveform::Sine, .envelope = {0.002, 0.06, 0.3, 0.06}, .volume = 0.45};
    synth.Note(whoop, 0, 0.14, 520, 1040);
    synth.Note(blip, 0.2, 0.06, 1568);
    return synth.Render("BallSurprise");
}

// Two soft sliding-down notes, a sad "wah-wah"; filtered so getting hurt never grates.
std::shared_ptr<const platform::AudioClip> BallHurt() {
    SoundSynth synth(0.6, false);
    Instrument wah{.wave = Waveform::Square, .envelope = {0.006, 0.1, 0.65, 0.1}, .volume = 0.5, .duty = 0.5,
                   .vibratoDepth = 0.25, .vibratoRate = 6, .lowPass = 1800};
    synth.Note(wah, 0, 0.13, Hz("G4"), Hz("E4"));
    synth.Note(wah, 0.19, 0.24, Hz("Eb4"), Hz("Bb3"));
    return synth.Render("BallHurt");
}

// A bright major arpeggio up to the octave.
std::shared_ptr<const platform::AudioClip> BallHappy() {
    SoundSynth synth(0.48, false);
    Instrument bell{.wave = Waveform::Triangle, .envelope = {0.002, 0.12, 0.4, 0.12}, .volume = 0.5};
    Instrument edge{.wave = Waveform::Square, .envelope = {0.002, 0.06, 0.2, 0.08}, .volume = 0.18, .duty = 0.25,
                    .lowPass = 5000};
    synth.Pattern(bell, "C5 E5 G5 C6 . .", 0, 0.055);
    synth.Pattern(edge, "C5 E5 G5 C6 . .", 0, 0.055);
    return synth.Render("BallHappy");
}

// The classic two-note pick-up chime, with a sparkle an octave above the second note.
std::shared_ptr<const platform::AudioClip> CollectStar() {
    SoundSynth synth(0.55, false);
    Instrument chime{.wave = Waveform::Square, .envelope = {0.002, 0.25, 0.25, 0.15}, .volume = 0.4, .duty = 0.5,
                     .lowPass = 7000};
    Instrument sparkle{.wave = Waveform::Sine, .envelope = {0.002, 0.3, 0, 0.1}, .volume = 0.18};
    synth.Note(chime, 0, 0.07, Hz("B5"));
    synth.Note(chime, 0.07, 0.28, Hz("E6"));
    synth.Note(sparkle, 0.07, 0.3, Hz("E7"));
    return synth.Render("CollectStar");
}

// A little rising fanfare over a soft chord: progress is kept.
std::shared_ptr<const platform::AudioClip> CheckPoint() {
    SoundSynth synth(0.9, false);
    Instrument horn{.wave = Waveform::Square, .envelope = {0.003, 0.1, 0.5, 0.15}, .volume = 0.3, .duty = 0.25,
                    .vibratoDepth = 0.12, .lowPass = 5000};
    Instrument glow{.wave = Waveform::Triangle, .envelope = {0.01, 0.2, 0.5, 0.2}, .volume = 0.3};
    synth.Pattern(horn, "G5 C6 E6 G6 . . . .", 0, 0.08);
    synth.Pattern(glow, "G5 C6 E6 G6 . . . .", 0, 0.08, -12);
    synth.Note(glow, 0.24, 0.35, Hz("C5"));
    synth.Note(glow, 0.24, 0.35, Hz("E5"));
    return synth.Render("CheckPoint");
}

// A donut's alarm as it charges: two quick rising buzzes.
std::shared_ptr<const platform::AudioClip> EnemyRangeCrossed() {
    SoundSynth synth(0.36, false);
    Instrument buzz{.wave = Waveform::Saw, .envelope = {0.003, 0.04, 0.7, 0.05}, .volume = 0.5, .lowPass = 2500};
    synth.Note(buzz, 0, 0.08, 330, 660);
    synth.Note(buzz, 0.11, 0.12, 440, 880);
    return synth.Render("EnemyRangeCrossed");
}

// A crunch with a low thud under it and a few pebbles rattling after.
std::shared_ptr<const platform::AudioClip> StoneBreak() {
    SoundSynth synth(0.5, false);
    Instrument crunch{.wave = Waveform::Noise, .envelope = {0.001, 0.18, 0, 0.06}, .volume = 0.6, .lowPass = 3000};
    Instrument rumble{.wave = Waveform::Noise, .envelope = {0.002, 0.3, 0, 0.1}, .volume = 0.5, .lowPass = 600};
    Instrument thud{.wave = Waveform::Sine, .envelope = {0.001, 0.15, 0, 0.05}, .volume = 0.8};
    Instrument pebble{.wave = Waveform::Noise, .envelope = {0.001, 0.025, 0, 0.01}, .volume = 0.25,
                      .highPass = 2500};
    synth.Note(crunch, 0, 0.2, 1);
    synth.Note(rumble, 0, 0.3, 1);
    synth.Note(thud, 0, 0.15, 140, 45);
    synth.Pattern(pebble, "- x - x x - x", 0.05, 0.045);
    return synth.Render("StoneBreak");
}

game::SoundData Effect(std::shared_ptr<const platform::AudioClip> clip, float volume) {
    game::SoundData entry;
    entry.Name = clip->name();
    entry.clip = std::move(clip);
    entry.volume = volume;
    return entry;
}

game::SoundData Music(std::shared_ptr<const platform::AudioClip> clip) {
    game::SoundData entry = Effect(std::move(clip), 0.45f);
    entry.loop = true;
    return entry;
}

std::vector<game::SoundData> MakeTable() {
    game::SoundData charge = Effect(EnemyRangeCrossed(), 0.8f);
    // Heard at full strength on screen, fading out over a couple of screens beyond.
    charge.is3DSound = true;
    charge.minDistance = 8;
    charge.maxDistance = 30;
    charge.mode = platform::AudioRolloffMode::Linear;
    return {
        Effect(BallJump("BallJump1", 300, 620, 0.25), 0.6f),
        Effect(BallJump("BallJump2", 350, 740, 0.2), 0.6f),
        Effect(BallSurprise(), 0.7f),
        Effect(BallHurt(), 0.55f),
        Effect(BallHappy(), 0.7f),
        Effect(CollectStar(), 0.7f),
        Effect(CheckPoint(), 0.75f),
        charge,
        Effect(StoneBreak(), 0.8f),
        Music(MenuMusic()),
        Music(LevelMusic()),
    };
}

}  // namespace

const std::vector<game::SoundData>& SoundTable() {
    static const std::vector<game::SoundData> table = MakeTable();
    return table;
}

}  // namespace kippo::content
