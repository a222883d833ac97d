/*
 * Keeps clips by name and hands the chosen one to the player, which holds the playhead. Play and
 * Stop only change the player's state; the object's pose is written in Advance.
 */
#include "platform/anim/Armature.hpp"

#include <algorithm>

#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {

void Armature::AddAnimation(AnimationClip clip) { AddAnimation(std::make_shared<const AnimationClip>(std::move(clip))); }

void Armature::AddAnimation(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    std::string name = clip->name();
    // A clip of the same name is replaced here, but one that is already playing goes on, as the
    // player shares its ownership.
    clips_[std::move(name)] = std::move(clip);
}

// Null for an unknown name, which is what Play, HasAnimation and Duration test.
const std::shared_ptr<const AnimationClip>* Armature::Find(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? nullptr : &it->second;
}

bool Armature::HasAnimation(std::string_view name) const { return Find(name) != nullptr; }

bool Armature::Play(std::string_view name, int playTimes) {
    const auto* clip = Find(name);
    if (!clip) {
        Log::Warning("armature \"" + gameObject().name() + "\" has no animation \"" + std::string(name) + "\"");
        return false;
    }
    player_.Start(*clip, playTimes < 0 ? (*clip)->playTimes : playTimes);
    return true;
}

bool Armature::Play() { return player_.Resume(); }

void Armature::Stop() { player_.Stop(); }

void Armature::Stop(std::string_view name) {
    if (player_.clip() && player_.clip()->name() == name) player_.Stop();
}

double Armature::Duration(std::string_view name) const {
    const auto* clip = Find(name);
    return clip ? (*clip)->duration() : 0;
}

std::string_view Armature::currentAnimation() const {
    if (!player_.clip()) return {};
    return player_.clip()->name();
}

void Armature::Advance(double seconds) {
    // A negative speed counts as 0 and holds the clip still.
    player_.Run(seconds * std::max(0.0f, speed));
    player_.Apply(gameObject());
}

}  // namespace kippo::platform
