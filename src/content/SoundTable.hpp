#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/audio/SoundData.hpp"

namespace kippo::content {

// The game's sound table: every effect the game asks for by name and the music tracks (see
// MusicTracks.hpp). The clips are deferred: the table is made at once, a sound is synthesised
// only when it must be heard.
const std::vector<game::SoundData>& SoundTable();
// A table of its own, with clips of its own, none of them rendered yet.
std::vector<game::SoundData> MakeSoundTable();

// What a sound is for, which sets how loud it is heard: rewards ring out clearly, a ball's
// reactions a little under them, the frequent jumps softer still, hurt and danger firm but
// never over a reward, and the music under every effect.
enum class SoundKind { Reward, Reaction, Movement, Danger, Music };

// The kind of a sound of the table; none for a name it does not hold.
std::optional<SoundKind> SoundKindOf(std::string_view name);

// Every effect is rendered to kEffectLoudness (LUFS) with its peak at most kEffectCeiling
// (dB of full scale), so a sound played alone never comes near clipping; its kind's volume in
// the table sets how loud it is heard.
inline constexpr double kEffectLoudness = -15;
inline constexpr double kEffectCeiling = -6;

}  // namespace kippo::content
