/*
 * Walks the map's objects once and collects an error for every donut or king that is set up so it
 * cannot work. Donuts are judged by the distance between their two patrol points, kings by whether
 * other objects in the map point back at them. The checks do not stop at the first error, so one
 * king can be reported three times.
 */
#include "content/levels/LevelEnemyRules.hpp"

#include <string>

#include "content/levels/LevelSchema.hpp"
#include "game/enemies/ZoEnemy.hpp"

namespace kippo::content {
namespace {

bool Names(const LevelMap& map, std::string_view templateName, const LevelObject& king) {
    for (const LevelObject* object : map.OfTemplate(templateName)) {
        if (object->Ref("king") == king.id) return true;
    }
    return false;
}

}  // namespace

std::vector<LevelMapError> CheckEnemies(const LevelMap& map) {
    using namespace templates;
    std::vector<LevelMapError> errors;
    auto fail = [&](const LevelObject& object, const std::string& field, const std::string& message) {
        errors.push_back({map.file, object.id, object.templateName, field, message});
    };
    for (const LevelObject& object : map.objects) {
        const std::string& kind = object.templateName;
        if (kind == kDonutSimple || kind == kDonutHalmet) {
            const LevelObject* left = map.Follow(object, "Point_left");
            const LevelObject* right = map.Follow(object, "Point_right");
            // A reference that leads to no object skips the test. An exact match with the turn
            // distance fails too.
            if (left && right && glm::distance(left->position, right->position) <= game::ZoEnemy::kPatrolTurnDistance)
                fail(object, "Point_right",
                     "property \"Point_right\" lies within 0.3 m of \"Point_left\": the donut would turn on the spot");
        }
        if (kind != kDonutKing) continue;
        if (!Names(map, kBossHitPoint, object))
            fail(object, "", "no Boss/HitPoint names this king as its \"king\": it could never be hit");
        if (!Names(map, kBossFight, object))
            fail(object, "", "no Boss/FightTrigger names this king as its \"king\": its fight would never start");
        // The entry trigger is looked for in the map as a whole and need not name this king.
        if (map.OfTemplate(kBossEntry).empty())
            fail(object, "", "the map has no Boss/EntryTrigger: the king would never come in");
    }
    return errors;
}

}  // namespace kippo::content
