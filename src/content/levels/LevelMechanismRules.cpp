/*
 * Runs the checks that span several objects and returns what they find as errors. CheckMechanisms
 * picks a check by the object's template name; the check follows the object's references through
 * the map and compares positions, sizes or template names. A reference that leads to no object is
 * passed over quietly. Faults gather in one shared list in map order, and a fault does not stop
 * the checks after it.
 */
#include "content/levels/LevelMechanismRules.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "content/levels/LevelGeometry.hpp"
#include "content/levels/LevelSchema.hpp"
#include "game/mechanisms/ZoPointToPointMover.hpp"

namespace kippo::content {
namespace {

template <std::size_t N>
bool OneOf(const std::string_view (&names)[N], std::string_view name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

class Rules {
public:
    explicit Rules(const LevelMap& map) : map_(map) {}

    // The field name goes in twice, on its own and quoted at the front of the text, so `message`
    // must read on from it.
    void Fail(const LevelObject& object, const std::string& field, const std::string& message) {
        errors.push_back({map_.file, object.id, object.templateName, field, "property \"" + field + "\" " + message});
    }

    void RailCart(const LevelObject& cart) {
        const LevelObject* end = map_.Follow(cart, "endingPoint");
        float force = cart.Float("XForce");
        if (!end || force == 0) return;
        // Positive when the end lies the way the force pushes. With the cart at x 10 and its end
        // at x 4, a force of 50 gives -6, a fault, and a force of -50 gives 6, which passes. The
        // same x gives 0 and fails too.
        float ahead = (end->position.x - cart.position.x) * (force > 0 ? 1.0f : -1.0f);
        if (ahead <= 0)
            Fail(cart, "endingPoint",
                 std::string("lies ") + (force > 0 ? "left" : "right") + " of the cart, but \"XForce\" " +
                     NumberText(force) + " runs it " + (force > 0 ? "right" : "left") + ": it would stop at once");
    }

    void Mover(const LevelObject& mover) {
        const LevelObject* target = map_.Follow(mover, "Target");
        if (target && glm::distance(target->position, mover.position) <= game::ZoPointToPointMover::kArrivedDistance)
            Fail(mover, "Target", "is within 1.5 m of the mover, which would never move");
    }

    void Rope(const LevelObject& rope) {
        const LevelObject* load = map_.Follow(rope, "Load");
        if (!load) return;
        // A rope at y 10 with 5 links sets the limit near 9: a load 1 m tall centred at 8.7 tops
        // out at 9.2 and fails, one centred at 8 passes.
        float top = load->position.y + load->size.y * 0.5f;
        if (top >= rope.position.y - 0.2f * static_cast<float>(rope.Int("Links")))
            Fail(rope, "Load",
                 "hangs too high: its top must be at least 0.2 m a link below the rope's point, " +
                     NumberText(rope.position.y - 0.2f * static_cast<float>(rope.Int("Links"))) + " m here");
    }

    void Switchables(const LevelObject& zone) {
        for (int i = 1; i <= templates::kListLength; ++i) {
            std::string field = "Component" + std::to_string(i);
            const LevelObject* target = map_.Follow(zone, field);
            // An empty slot is skipped and the loop goes on, so the list may have gaps and each
            // wrong slot gets its own error.
            if (target && !OneOf(templates::kSwitchable, target->templateName))
                Fail(zone, field, "refers to a " + target->templateName + ", which has nothing to switch on or off");
        }
    }

    void BodyPause(const LevelObject& pause) {
        const LevelObject* target = map_.Follow(pause, "Target");
        if (!target) return;
        // A rotator that is not solid is only a picture.
        bool body = OneOf(templates::kWithBody, target->templateName) &&
                    (target->templateName != templates::kRotator || target->Bool("Solid"));
        if (!body) Fail(pause, "Target", "refers to a " + target->templateName + ", which has no body to hold");
    }

    std::vector<LevelMapError> errors;

private:
    const LevelMap& map_;
};

}  // namespace

std::vector<LevelMapError> CheckMechanisms(const LevelMap& map) {
    using namespace templates;
    Rules rules(map);
    for (const LevelObject& object : map.objects) {
        const std::string& kind = object.templateName;
        if (kind == kRailCart) rules.RailCart(object);
        if (kind == kPointToPointMover) rules.Mover(object);
        if (kind == kRope) rules.Rope(object);
        if (kind == kTurnOnComonent || kind == kTurnOnComponentAllBalls) rules.Switchables(object);
        if (kind == kRigidBodyPause) rules.BodyPause(object);
    }
    // The list is a member, not a local variable, so without std::move it would be copied out.
    return std::move(rules.errors);
}

}  // namespace kippo::content
