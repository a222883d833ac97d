#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/ZoEventEmmiter.hpp"

namespace kippo::game {

// A general emitter that reacts to every ball but the excluded ones: when enabled it rebuilds
// PlayerTags from DataCentre::Balls, in that order, leaving out ExcludePlayerTags. Tags that
// are not ball names never count, excluded or not.
class ZoEventEmitterExclude : public ZoEventEmmiter {
public:
    std::vector<std::string> ExcludePlayerTags;

    bool IsInExclude(std::string_view tag) const;

protected:
    void OnEnable() override;
};

}  // namespace kippo::game
