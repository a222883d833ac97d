/*
 * Keeps each object's cached activeInHierarchy_ flag in step with its own switch and its
 * ancestors, and brings new components to life. SetActive and re-parenting both end in
 * RefreshActiveInHierarchy, which tells the engine and then walks down the children.
 */
#include "platform/scene/GameObject.hpp"

#include "platform/scene/Engine.hpp"

namespace kippo::platform {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    GameObject* up = parent();
    bool now = activeSelf_ && (!up || up->activeInHierarchy_);
    // An unchanged result ends the walk: switching a parent off does nothing below a child that
    // was already off itself.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    engine_.SceneChanged();
    if (!activationDeferred_ && !destroyPending_) engine_.OnActiveInHierarchyChanged(*this, now);
    // Copy: a component's enable or disable step may re-parent children.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    if (GameObject* up = parent()) {
        // One-way: leaving a persistent parent does not restore the earlier scene handle.
        if (up->persistent()) sceneHandle_ = kPersistentScene;
    }
    RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner_ = this;
    components_.push_back(std::move(component));
    engine_.Register(ref);
    // A deferred or inactive object only registers the component here; Awake is not called.
    if (activationDeferred_ || !activeInHierarchy_) return;
    ref.awoken_ = true;
    ref.Awake();
    engine_.ActivateComponent(ref);
}

}  // namespace kippo::platform
