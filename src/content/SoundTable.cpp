#include "content/SoundTable.hpp"

#include <functional>

#include "content/MusicTracks.hpp"
#include "content/PowerButtonCharge.hpp"
#include "platform/audio/SoundSynth.hpp"

namespace kippo::content {
namespace {

using platform::Envelope;
using platform::Instrument;
using platform::SoundSynth;
using platform::Waveform;

double Hz(const char* note) { return SoundSynth::NoteFrequency(note); }

// A springy upward chirp with a shine an octave over it.
void BallJump1(SoundSynth& synth) {
    Instrument chirp{.wave = Waveform::Square, .envelope = {0.002, 0.06, 0.65, 0.07}, .volume = 0.5, .duty = 0.25,
                     .lowPass = 6000};
    Instrument shine{.wave = Waveform::Sine, .envelope = {0.002, 0.08, 0.4, 0.06}, .volume = 0.25};
    synth.Note(chirp, 0, 0.12, 300, 620);
    synth.Note(shine, 0, 0.12, 600, 1240);
}

// The other jump, so a run of jumps does not sound like a machine: a rounder double hop, two
// quick rising blips a fifth apart, rather than one long chirp.
void BallJump2(SoundSynth& synth) {
    Instrument hop{.wave = Waveform::Triangle, .envelope = {0.002, 0.03, 0.6, 0.035}, .volume = 0.6,
                   .glideTime = 0.04};
    Instrument tick{.wave = Waveform::Square, .envelope = {0.001, 0.02, 0, 0.01}, .volume = 0.12, .duty = 0.5,
                    .lowPass = 4000};
    synth.Note(hop, 0, 0.03, 440, 700);
    synth.Note(hop, 0.09, 0.05, 660, 1050);
    synth.Note(tick, 0.09, 0.02, 2100);
}

// A quick "oh?": a rising whoop and a little blip on top.
void BallSurprise(SoundSynth& synth) {
    Instrument whoop{.wave = Waveform::Triangle, .envelope = {0.004, 0.05, 0.8, 0.05}, .volume = 0.6,
                     .vibratoDepth = 0.3, .vibratoRate = 11};
    Instrument blip{.wave = Waveform::Sine, .envelope = {0.002, 0.06, 0.3, 0.06}, .volume = 0.45};
    synth.Note(whoop, 0, 0.14, 520, 1040);
    synth.Note(blip, 0.2, 0.06, 1568);
}

// Two soft sliding-down notes, a sad "wah-wah"; a rounded pulse, filtered, so getting hurt is
// clear without grating.
void BallHurt(SoundSynth& synth) {
    Instrument wah{.wave = Waveform::Square, .envelope = {0.006, 0.1, 0.65, 0.1}, .volume = 0.5, .duty = 0.35,
                   .vibratoDepth = 0.25, .vibratoRate = 6, .lowPass = 1500};
    synth.Note(wah, 0, 0.13, Hz("G4"), Hz("E4"));
    synth.Note(wah, 0.19, 0.24, Hz("Eb4"), Hz("Bb3"));
}

// A bright major arpeggio up to the octave.
void BallHappy(SoundSynth& synth) {
    Instrument bell{.wave = Waveform::Triangle, .envelope = {0.002, 0.12, 0.4, 0.12}, .volume = 0.5};
    Instrument edge{.wave = Waveform::Square, .envelope = {0.002, 0.06, 0.2, 0.08}, .volume = 0.18, .duty = 0.25,
                    .lowPass = 5000};
    synth.Pattern(bell, "C5 E5 G5 C6 . .", 0, 0.055);
    synth.Pattern(edge, "C5 E5 G5 C6 . .", 0, 0.055);
}

// The classic two-note pick-up chime, with a sparkle an octave above the second note.
void CollectStar(SoundSynth& synth) {
    Instrument chime{.wave = Waveform::Square, .envelope = {0.002, 0.25, 0.25, 0.15}, .volume = 0.4, .duty = 0.5,
                     .lowPass = 7000};
    Instrument sparkle{.wave = Waveform::Sine, .envelope = {0.002, 0.3, 0, 0.1}, .volume = 0.18};
    synth.Note(chime, 0, 0.07, Hz("B5"));
    synth.Note(chime, 0.07, 0.28, Hz("E6"));
    synth.Note(sparkle, 0.07, 0.3, Hz("E7"));
}

// A little rising fanfare over a soft chord: progress is kept.
void CheckPoint(SoundSynth& synth) {
    Instrument horn{.wave = Waveform::Square, .envelope = {0.003, 0.1, 0.5, 0.15}, .volume = 0.3, .duty = 0.25,
                    .vibratoDepth = 0.12, .lowPass = 5000};
    Instrument glow{.wave = Waveform::Triangle, .envelope = {0.01, 0.2, 0.5, 0.2}, .volume = 0.3};
    synth.Pattern(horn, "G5 C6 E6 G6 . . . .", 0, 0.08);
    synth.Pattern(glow, "G5 C6 E6 G6 . . . .", 0, 0.08, -12);
    synth.Note(glow, 0.24, 0.35, Hz("C5"));
    synth.Note(glow, 0.24, 0.35, Hz("E5"));
}

// A donut's alarm as it charges: two quick rising buzzes.
void EnemyRangeCrossed(SoundSynth& synth) {
    Instrument buzz{.wave = Waveform::Saw, .envelope = {0.003, 0.04, 0.7, 0.05}, .volume = 0.5, .lowPass = 2500};
    synth.Note(buzz, 0, 0.08, 330, 660);
    synth.Note(buzz, 0.11, 0.12, 440, 880);
}

// A crunch with a thud under it and pebbles rattling after. The crunch carries the sound; the
// thud is kept short and light, since a deep peak would leave the crunch thin at the same peak.
void StoneBreak(SoundSynth& synth) {
    Instrument crunch{.wave = Waveform::Noise, .envelope = {0.001, 0.06, 0.45, 0.12}, .volume = 0.6,
                      .lowPass = 3200, .highPass = 250};
    Instrument rumble{.wave = Waveform::Noise, .envelope = {0.002, 0.3, 0, 0.1}, .volume = 0.4, .lowPass = 700};
    Instrument thud{.wave = Waveform::Sine, .envelope = {0.001, 0.09, 0, 0.03}, .volume = 0.25};
    Instrument pebble{.wave = Waveform::Noise, .envelope = {0.001, 0.025, 0, 0.01}, .volume = 0.3,
                      .highPass = 2500};
    synth.Note(crunch, 0, 0.16, 1);
    synth.Note(rumble, 0, 0.3, 1);
    synth.Note(thud, 0, 0.09, 160, 70);
    synth.Pattern(pebble, "- x - x x - x x", 0.05, 0.045);
}

// "Not yet": two soft, low, muffled taps falling a tone, for a power button pressed while the
// power still comes back. Quieter and duller than any reaction, so a player tapping away at it
// is told without being scolded.
void PowerNotReady(SoundSynth& synth) {
    Instrument tap{.wave = Waveform::Triangle, .envelope = {0.003, 0.05, 0.2, 0.04}, .volume = 0.6, .lowPass = 1200};
    synth.Note(tap, 0, 0.05, Hz("D4"));
    synth.Note(tap, 0.09, 0.06, Hz("C4"));
}

struct EffectMaker {
    const char* name;
    SoundKind kind;
    double seconds;
    void (*compose)(SoundSynth&);
};

constexpr EffectMaker kEffects[] = {
    {"BallJump1", SoundKind::Movement, 0.22, BallJump1},
    {"BallJump2", SoundKind::Movement, 0.2, BallJump2},
    {"BallSurprise", SoundKind::Reaction, 0.38, BallSurprise},
    {"BallHurt", SoundKind::Danger, 0.6, BallHurt},
    {"BallHappy", SoundKind::Reward, 0.48, BallHappy},
    {"CollectStar", SoundKind::Reward, 0.55, CollectStar},
    {"CheckPoint", SoundKind::Reward, 0.9, CheckPoint},
    {"EnemyRangeCrossed", SoundKind::Danger, 0.36, EnemyRangeCrossed},
    {"StoneBreak", SoundKind::Danger, 0.5, StoneBreak},
    {PowerButtonCharge::kNotReadySound, SoundKind::Movement, 0.2, PowerNotReady},
};

// The table volume of each kind. Effects are rendered equally loud, so these alone set the
// balance: a reward at full strength, the rest a step or two under it, and the music a little
// further under every effect.
float VolumeOf(SoundKind kind) {
    switch (kind) {
        case SoundKind::Reward: return 1.0f;
        case SoundKind::Reaction: return 0.8f;
        case SoundKind::Movement: return 0.7f;
        case SoundKind::Danger: return 0.8f;
        case SoundKind::Music: return 0.65f;
    }
    return 1.0f;
}

game::SoundData Entry(std::shared_ptr<const platform::AudioClip> clip, SoundKind kind) {
    game::SoundData entry;
    entry.Name = clip->name();
    entry.clip = std::move(clip);
    entry.volume = VolumeOf(kind);
    entry.loop = kind == SoundKind::Music;
    return entry;
}

}  // namespace

std::vector<game::SoundData> MakeSoundTable() {
    std::vector<game::SoundData> table;
    for (const EffectMaker& effect : kEffects) {
        game::SoundData entry = Entry(SoundSynth::Deferred(effect.name, effect.seconds, false,
                                                           {kEffectLoudness, kEffectCeiling}, effect.compose),
                                      effect.kind);
        if (entry.Name == "EnemyRangeCrossed") {
            // Heard at full strength on screen, fading out over a couple of screens beyond.
            entry.is3DSound = true;
            entry.minDistance = 8;
            entry.maxDistance = 30;
            entry.mode = platform::AudioRolloffMode::Linear;
        }
        table.push_back(std::move(entry));
    }
    for (auto& track : MusicTracks()) table.push_back(Entry(std::move(track), SoundKind::Music));
    return table;
}

const std::vector<game::SoundData>& SoundTable() {
    static const std::vector<game::SoundData> table = MakeSoundTable();
    return table;
}

std::optional<SoundKind> SoundKindOf(std::string_view name) {
    for (const EffectMaker& effect : kEffects) {
        if (effect.name == name) return effect.kind;
    }
    for (const game::SoundData& entry : SoundTable()) {
        if (entry.Name == name) return SoundKind::Music;
    }
    return std::nullopt;
}

}  // namespace kippo::content
