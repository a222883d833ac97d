/*
 * Hands out layer indices by name from a fixed table and builds bit masks from them. An empty
 * string marks a free slot, which is why empty names are refused.
 */
#include "platform/physics/LayerRegistry.hpp"

#include "platform/scene/Log.hpp"

namespace kippo::platform {

LayerRegistry::LayerRegistry() {
    names_[kDefault] = "Default";
}

int LayerRegistry::Add(std::string_view name) {
    if (name.empty()) {
        Log::Error("a layer needs a name");
        return -1;
    }
    // Adding a known name again returns its old index, so several callers can register the same
    // layer.
    if (int known = NameToLayer(name); known >= 0) return known;
    for (int i = 0; i < kMaxLayers; ++i) {
        if (names_[i].empty()) {
            names_[i] = std::string(name);
            return i;
        }
    }
    Log::Error("no free layer for \"" + std::string(name) + "\": all " + std::to_string(kMaxLayers) + " are taken");
    return -1;
}

int LayerRegistry::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kMaxLayers; ++i) {
        if (names_[i] == name) return i;
    }
    return -1;
}

std::string_view LayerRegistry::LayerToName(int layer) const {
    if (layer < 0 || layer >= kMaxLayers) return {};
    return names_[layer];
}

int LayerRegistry::GetMask(std::initializer_list<std::string_view> names) const {
    int mask = 0;
    // An unknown name gives -1, which MaskOf turns into 0; layers 0 and 3 give 1 | 8 = 9.
    for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace kippo::platform
