/*
 * Gives typed reads of an object's properties and finds objects within a loaded map. The typed
 * reads share one name lookup and one type check, so a missing field and a field of another type
 * both give the same empty value. Lookups by id go through an index of positions in `objects`,
 * which Index builds, so it has to run after the list last changes and before Find or Follow.
 */
#include "content/levels/LevelMap.hpp"

namespace kippo::content {
namespace {

template <typename T>
const T* As(const LevelObject& object, std::string_view field) {
    const LevelValue* value = object.Find(field);
    return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

std::string_view LevelKindName(LevelKind kind) {
    switch (kind) {
        case LevelKind::Normal:
            return "Normal";
        case LevelKind::TimeAttack:
            return "TimeAttack";
        case LevelKind::FinalStage:
            return "FinalStage";
    }
    return "Normal";
}

const LevelValue* LevelObject::Find(std::string_view field) const {
    auto it = properties.find(field);
    return it == properties.end() ? nullptr : &it->second;
}

int LevelObject::Int(std::string_view field) const {
    const int* value = As<int>(*this, field);
    return value ? *value : 0;
}

float LevelObject::Float(std::string_view field) const {
    // The variant keeps int and double apart, so a whole number 3 is not found as a double and
    // reaches 3.0f through Int.
    if (const double* value = As<double>(*this, field)) return static_cast<float>(*value);
    return static_cast<float>(Int(field));
}

bool LevelObject::Bool(std::string_view field) const {
    const bool* value = As<bool>(*this, field);
    return value && *value;
}

const std::string& LevelObject::String(std::string_view field) const {
    // Static because a reference is returned: a local string would be gone once the call ends.
    static const std::string empty;
    const std::string* value = As<std::string>(*this, field);
    return value ? *value : empty;
}

LevelColor LevelObject::Color(std::string_view field) const {
    const LevelColor* value = As<LevelColor>(*this, field);
    return value ? *value : LevelColor{};
}

int LevelObject::Ref(std::string_view field) const {
    const ObjectRef* value = As<ObjectRef>(*this, field);
    return value ? value->id : 0;
}

const std::vector<std::string>& LevelObject::Tags(std::string_view field) const {
    static const std::vector<std::string> empty;
    const auto* value = As<std::vector<std::string>>(*this, field);
    return value ? *value : empty;
}

const LevelObject* LevelMap::Find(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &objects[it->second];
}

const LevelObject* LevelMap::Follow(const LevelObject& object, std::string_view field) const {
    int id = object.Ref(field);
    // Id 0 stands for unset. An id that belongs to a ground shape gives null as well, since only
    // `objects` are indexed.
    return id == 0 ? nullptr : Find(id);
}

std::vector<const LevelObject*> LevelMap::OfTemplate(std::string_view templateName) const {
    std::vector<const LevelObject*> found;
    for (const LevelObject& object : objects) {
        if (object.templateName == templateName) found.push_back(&object);
    }
    return found;
}

void LevelMap::Index() {
    byId_.clear();
    // Positions, unlike pointers, stay right when the map is copied or moved.
    for (std::size_t i = 0; i < objects.size(); ++i) byId_.emplace(objects[i].id, i);
}

}  // namespace kippo::content
