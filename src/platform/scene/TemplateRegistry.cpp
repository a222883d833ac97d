/*
 * Maps each path to one builder; registering a path again replaces the earlier builder.
 */
#include "platform/scene/TemplateRegistry.hpp"

namespace kippo::platform {

void TemplateRegistry::Register(std::string path, Builder build) { builders_[std::move(path)] = std::move(build); }

const TemplateRegistry::Builder* TemplateRegistry::Find(std::string_view path) const {
    auto it = builders_.find(path);
    // Null means the path is unknown.
    return it == builders_.end() ? nullptr : &it->second;
}

}  // namespace kippo::platform
