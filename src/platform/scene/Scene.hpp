#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kippo::platform {

class Engine;

// The loaded scene. handle changes with every load, even of the same scene.
struct Scene {
    std::string name;
    int buildIndex = -1;
    int handle = 0;
};

// Scenes by name and build index (the order of registration). A builder creates the scene's
// objects; they wake and are enabled together once it returns, so it may set their fields first.
class SceneRegistry {
public:
    using Builder = std::function<void(Engine&)>;
    struct Entry {
        std::string name;
        Builder build;
    };

    // Returns the build index.
    int Register(std::string name, Builder build);
    // Gives a registered scene another builder (tools and benchmarks that reshape a scene);
    // false when no scene has that name.
    bool Replace(std::string_view name, Builder build);
    const Entry* Find(std::string_view name) const;
    const Entry* At(int buildIndex) const;
    int IndexOf(std::string_view name) const;
    int count() const { return static_cast<int>(entries_.size()); }

private:
    std::vector<Entry> entries_;
};

}  // namespace kippo::platform
