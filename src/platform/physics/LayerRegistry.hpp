#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kippo::platform {

// The named layers of the scene objects: a name for each of up to 32 layer indices. Layer 0 is
// "Default". Masks are bit sets of layer indices, as the touching tests take them.
class LayerRegistry {
public:
    static constexpr int kMaxLayers = 32;
    static constexpr int kAllLayers = ~0;
    static constexpr int kDefault = 0;

    LayerRegistry();

    // The index of `name`, registering it in the first free slot; -1 (and an error in the log)
    // when the name is empty or every slot is taken.
    int Add(std::string_view name);
    // -1 for a name that is not registered.
    int NameToLayer(std::string_view name) const;
    // Empty for an index out of range or without a name.
    std::string_view LayerToName(int layer) const;
    // The mask of the named layers; unknown names add nothing.
    int GetMask(std::initializer_list<std::string_view> names) const;
    static int MaskOf(int layer) { return layer >= 0 && layer < kMaxLayers ? int(1u << unsigned(layer)) : 0; }

private:
    std::array<std::string, kMaxLayers> names_;
};

}  // namespace kippo::platform
