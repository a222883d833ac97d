/*
 * Stores scenes in a vector whose positions are the build indices, with name lookups going through
 * IndexOf.
 */
#include "platform/scene/Scene.hpp"

namespace kippo::platform {

int SceneRegistry::Register(std::string name, Builder build) {
    entries_.push_back({std::move(name), std::move(build)});
    return count() - 1;
}

bool SceneRegistry::Replace(std::string_view name, Builder build) {
    int index = IndexOf(name);
    if (index < 0) return false;
    // Only the builder changes, so the scene keeps its build index.
    entries_[static_cast<size_t>(index)].build = std::move(build);
    return true;
}

const SceneRegistry::Entry* SceneRegistry::Find(std::string_view name) const {
    int index = IndexOf(name);
    // The pointer goes into the vector, so a later Register may invalidate it.
    return index < 0 ? nullptr : &entries_[static_cast<size_t>(index)];
}

const SceneRegistry::Entry* SceneRegistry::At(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= count()) return nullptr;
    return &entries_[static_cast<size_t>(buildIndex)];
}

// Linear search; with duplicate names the earliest registration wins.
int SceneRegistry::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace kippo::platform
