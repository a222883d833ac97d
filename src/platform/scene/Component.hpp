#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/Handle.hpp"
#include "platform/scene/Routine.hpp"

namespace kippo::platform {

class Collider;
struct Collision;
class Engine;
class GameObject;
class Transform;

// A behaviour attached to a scene object. The engine calls its hooks in the frame order:
// Awake once when the object is first active; OnEnable each time it becomes enabled and
// active; Start once before its first fixed or frame step; FixedUpdate on each physics step;
// Update each frame; LateUpdate after the frame's routines; OnDisable when it stops being
// enabled and active (also before destruction); OnDestroy last. Physics callbacks arrive after
// the physics step, never from inside the solver.
class Component : public Object {
public:
    ~Component() override;

    // The type a component is of, counted once per type; AddComponent stamps it on each. A final
    // type is recognised by it with one comparison, where a cast walks the class tree (and a
    // type_info comparison compares names): lookups of cameras and canvases run every frame.
    template <class T>
    static std::uint32_t ExactTypeId() {
        static const std::uint32_t id = ++typeIdsGiven_;
        return id;
    }
    // `component` as a T, or null: what dynamic_cast gives, cheaper for final types.
    template <class T>
    static T* As(Component* component) {
        if constexpr (std::is_final_v<T>) {
            return component->exactType_ == ExactTypeId<T>() ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines of this component (see Routine.hpp). They stop when the object is deactivated or
    // destroyed, but not when only this component is disabled.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed calls by name. `delay` and `interval` are seconds of game time; a repeating call
    // first runs after `delay`, then every `interval`. They stop like routines do.
    void Invoke(std::string name, double delay, std::function<void()> call);
    void InvokeRepeating(std::string name, double delay, double interval, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

protected:
    Component() = default;

public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter2D(const Collision& collision) {}
    virtual void OnCollisionExit2D(const Collision& collision) {}
    virtual void OnTriggerEnter2D(Collider& other) {}
    virtual void OnTriggerStay2D(Collider& other) {}
    virtual void OnTriggerExit2D(Collider& other) {}

    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    std::uint64_t serial_ = 0;        // order of attachment: the order of every frame walk
    inline static std::atomic<std::uint32_t> typeIdsGiven_{0};
    std::uint32_t exactType_ = 0;     // ExactTypeId of its own type
    std::uint8_t steps_ = 0xff;       // the frame steps this kind of component has (StepsOf)
    std::uint8_t listed_ = 0;         // the step lists it is on now
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;
    bool destroyRequested_ = false;
    size_t registryIndex_ = 0;  // slot in the engine's component list
};

// The frame steps a kind of component has, so the engine walks each step over the components
// that have it and not over every enabled one. A step that is not declared below Component is
// never called; one declared out of reach (protected or private) counts as declared.
enum StepFlags : std::uint8_t { kFixedStepFlag = 1, kFrameStepFlag = 2, kAfterFrameStepFlag = 4 };

template <class T>
constexpr std::uint8_t StepsOf() {
    std::uint8_t steps = 0;
    using Plain = void (Component::*)();
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Plain>; }) steps |= kFixedStepFlag;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Plain>; }) steps |= kFrameStepFlag;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Plain>; })
        steps |= kAfterFrameStepFlag;
    return steps;
}

}  // namespace kippo::platform
