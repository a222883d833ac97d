#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::platform {

class Engine;

// A scene object: a name, a tag, a layer, an activation state, a transform and components.
// Objects are made and destroyed only through the Engine, which owns them.
class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switching an object off disables its components and those of its children and stops
    // their routines and delayed calls; switching it on wakes and enables them.
    void SetActive(bool active);

    // The scene the object belongs to; the persistent scene once kept across loads.
    int sceneHandle() const { return sceneHandle_; }
    bool persistent() const { return sceneHandle_ == kPersistentScene; }
    static constexpr int kPersistentScene = -1;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        static_cast<Component&>(ref).steps_ = StepsOf<T>();
        static_cast<Component&>(ref).exactType_ = Component::ExactTypeId<T>();
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = Component::As<T>(c.get()); t && !c->destroyed_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = Component::As<T>(c.get()); t && !c->destroyed_) found.push_back(t);
        }
        return found;
    }
    // Searches this object, then its children depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() {
        for (GameObject* object = this; object; object = object->parent()) {
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    GameObject* parent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool activationDeferred_ = false;  // made inside a build batch: wakes when the batch ends
    int sceneHandle_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace kippo::platform
