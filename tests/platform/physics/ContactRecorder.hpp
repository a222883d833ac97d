#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::testing {

// Writes each physics callback its object receives as "<what> <other object's name>", and runs an
// optional reaction inside the callback. The lines are shared, so a test can still read them after
// the object is gone.
class ContactRecorder : public platform::Component {
public:
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& lines = *log;
    std::function<void(const platform::Collision&)> onBegin;
    std::function<void(platform::Collider&)> onEnter;

    void OnCollisionEnter2D(const platform::Collision& collision) override {
        lines.push_back("begin " + collision.gameObject->name());
        if (onBegin) onBegin(collision);
    }
    void OnCollisionExit2D(const platform::Collision& collision) override {
        lines.push_back("end " + collision.gameObject->name());
    }
    void OnTriggerEnter2D(platform::Collider& other) override {
        lines.push_back("enter " + other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(platform::Collider& other) override { lines.push_back("stay " + other.gameObject().name()); }
    void OnTriggerExit2D(platform::Collider& other) override { lines.push_back("exit " + other.gameObject().name()); }

    int Count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
};

}  // namespace kippo::testing
