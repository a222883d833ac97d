#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace kippo::content {

// The boss fight's music. The level scene plays its episode's track; the arena of the final
// stage switches to this one as the ball enters it: a trigger box at the arena's entrance with
// a game::MusicZone whose MusicName is kBossMusic (or, from code that knows the moment,
// SoundManager::Instance()->PlayThisMusicOnScene(kBossMusic)). A new level (a replay, or the
// next level) starts on the episode's track again.
inline constexpr const char* kBossMusic = "DonutKing";

// The game's music: one looping track for the menus ("MenuScene"), one for each episode's
// levels, named after the episode ("DerezIdude", "Desert", "Forest"), and kBossMusic. Each has
// its own instruments and groove, a sixteen-bar tune in two sections (A and B) over voiced
// chords, bass and drums, and loops without a seam. The tracks are deferred clips: nothing is
// synthesised until a track must be heard.
std::vector<std::shared_ptr<const platform::AudioClip>> MusicTracks();

// A track's parts, each alone (melody, chords, bass, drums, in that order), at the scale
// that makes the whole track its loudness: to listen to one part and to check the balance.
// Rendered at once; empty for a name that is no track.
enum class MusicPart { Melody, Chords, Bass, Drums };
std::vector<std::shared_ptr<const platform::AudioClip>> MusicStems(std::string_view name);
const char* MusicPartName(MusicPart part);

// How loud every track is rendered (LUFS), with its peak kept under kMusicCeiling (dB of full
// scale); the sound table's music volume sets how loud it is heard.
inline constexpr double kMusicLoudness = -16;
inline constexpr double kMusicCeiling = -3;

}  // namespace kippo::content
