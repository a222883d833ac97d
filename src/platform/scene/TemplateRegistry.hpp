#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kippo::platform {

class GameObject;

// Object templates by resource path ("Balls/Kippo"). A builder fills the root object it is
// given (components, children, field values); the new objects wake once it returns.
class TemplateRegistry {
public:
    using Builder = std::function<void(GameObject& root)>;

    void Register(std::string path, Builder build);
    const Builder* Find(std::string_view path) const;
    bool Contains(std::string_view path) const { return Find(path) != nullptr; }
    // Every registered path, sorted.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& [path, build] : builders_) paths.push_back(path);
        return paths;
    }

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace kippo::platform
