#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/input/Input.hpp"
#include "platform/scene/AsyncOperation.hpp"
#include "platform/scene/EngineService.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Routine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/TemplateRegistry.hpp"
#include "platform/scene/Time.hpp"

namespace kippo::platform {

// The scene engine: owns every scene object, the clock, the routines and delayed calls, the
// scene and template registries and the per-engine services. One frame (StepFrame) runs, in
// order: fixed steps (components, then services such as physics), frame steps, due delayed
// calls and routines, after-frame steps, drawing, and at the end pending destructions and
// scene switches. The caller feeds platform events (input, focus) before each frame.
//
// Everything runs on one thread. Engine::Current() is the engine of that thread (the most
// recently made one that still lives), for the few static helpers that need it.
class Engine {
public:
    struct Settings {
        int maxFixedStepsPerFrame = 5;
    };

    Engine();
    explicit Engine(Settings settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    SceneRegistry& scenes() { return scenes_; }
    TemplateRegistry& templates() { return templates_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }

    // --- objects ---
    // A new, active object in the loaded scene. Outside a build batch its components wake as
    // they are added; inside one (scene builders, templates, BuildBatch) they wake together
    // when the batch ends.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Creates the template at path; an empty handle (and an error in the log) when unknown.
    Handle<GameObject> Instantiate(std::string_view path, glm::vec3 position = {},
                                   glm::quat rotation = {1, 0, 0, 0}, GameObject* parent = nullptr);
    // Destruction happens at the end of the frame (after `delay` seconds of game time, if given,
    // whatever the object's activation). The object is disabled first.
    void Destroy(GameObject& object, double delay = 0);
    void Destroy(Component& component);
    // Keeps a root object (and its children) across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Runs `build`, then wakes and enables every object it made, in the order they were made.
    void BuildBatch(const std::function<void()>& build);

    GameObject* Find(std::string_view name) const;  // active objects only
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if (!includeInactive) {
            const std::vector<T*>& found = ObjectsOfType<T>();
            return found.empty() ? nullptr : found.front();
        }
        for (const auto& object : objects_) {
            if (object->destroyPending_) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        if (!includeInactive) return ObjectsOfType<T>();
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (object->destroyPending_) continue;
            for (T* c : object->GetComponents<T>()) found.push_back(c);
        }
        return found;
    }
    // The components of type T on active objects, in the order of FindObjectsOfType, looked up
    // again only after objects or components came, went or were switched on or off: drawing asks
    // for cameras, canvases and drawables every frame. Valid until the scene next changes.
    template <class T>
    const std::vector<T*>& ObjectsOfType() const {
        const size_t index = SlotOf<FoundBase, T>();
        if (found_.size() <= index) found_.resize(index + 1);
        std::unique_ptr<FoundBase>& slot = found_[index];
        if (!slot) slot = std::make_unique<Found<T>>();
        auto& found = static_cast<Found<T>&>(*slot);
        if (found.version != sceneVersion_) {
            found.items.clear();
            for (const auto& object : objects_) {
                if (object->destroyPending_ || !object->activeInHierarchy_) continue;
                for (const auto& c : object->components_) {
                    if (c->destroyed_) continue;
                    if (auto* t = Component::As<T>(c.get())) found.items.push_back(t);
                }
            }
            found.version = sceneVersion_;
        }
        return found.items;
    }
    // Objects alive (the destroyed ones leave the list in batches).
    size_t objectCount() const { return objects_.size() - deadObjects_; }

    // --- scenes ---
    const Scene& activeScene() const { return activeScene_; }
    // Both switch at the end of the current frame. Unknown names log an error and load nothing.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Loads a scene at once; only outside a frame (at start-up, in tests).
    void LoadSceneImmediately(int buildIndex);

    // --- services ---
    template <class T>
    T& Service() {
        const size_t slot = SlotOf<EngineService, T>();
        if (slot < services_.size() && services_[slot]) return static_cast<T&>(*services_[slot]);
        // A service's constructor may ask for other services, so its slot is filled afterwards.
        auto service = std::make_unique<T>(*this);
        T& ref = *service;
        servicesInOrder_.push_back(service.get());
        if (services_.size() <= slot) services_.resize(slot + 1);
        services_[slot] = std::move(service);
        return ref;
    }
    template <class T>
    T* FindService() const {
        const size_t slot = SlotOf<EngineService, T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
    }

    // --- the frame ---
    // Advances the clock by `unscaledDelta` seconds and runs one frame. `draw` runs step 6.
    void StepFrame(double unscaledDelta, bool draw = false);

    // Application events, sent to every active component.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- used by Component ---
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const Component& owner, RoutineId id);
    void StopRoutines(const Component& owner);
    void ScheduleCall(Component& owner, std::string name, double delay, double interval,
                      std::function<void()> call);
    void CancelCalls(const Component& owner, std::string_view name, bool all);
    bool HasCall(const Component& owner, std::string_view name) const;

private:
    friend class GameObject;
    friend class Component;

    struct RoutineEntry {
        RoutineId id;
        const Component* owner;
        std::weak_ptr<const void> ownerLife;
        Routine::Handle handle;
        double wakeTime = 0;
        std::int64_t wakeFrame = 0;
        bool stopped = false;
        bool running = false;
    };
    struct CallEntry {
        const Component* owner;
        std::weak_ptr<const void> ownerLife;
        std::string name;
        double due;
        double interval;  // < 0: once
        std::function<void()> call;
        bool cancelled = false;
    };
    struct PendingDestroy {
        Handle<GameObject> object;
        double due;
    };
    // The enabled components that have one frame step, in order of attachment, so a step costs
    // what its components cost and not what the whole scene holds. `version` tells a walk that
    // the list changed under it.
    struct StepList {
        std::vector<Component*> items;
        std::uint64_t version = 0;
        void Add(Component& component);
        void Remove(Component& component);
    };
    struct FoundBase {
        virtual ~FoundBase() = default;
        std::uint64_t version = ~std::uint64_t(0);
    };
    template <class T>
    struct Found : FoundBase {
        std::vector<T*> items;
    };
    struct SceneRequest {
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;  // null for a plain load
    };

    void Register(Component& component);
    void SceneChanged() { ++sceneVersion_; }
    void Wake(GameObject& object);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void OnActiveInHierarchyChanged(GameObject& object, bool nowActive);
    void RunPendingStarts();
    void RunFixedStep();
    void RunRoutineStep(RoutineEntry& entry);
    void SuspendOrFinish(RoutineEntry& entry);
    void RunDueCalls();
    void RunDueRoutines();
    void EndOfFrame();
    void SwitchScene(const SceneRequest& request);
    void DestroyNow(GameObject& object);
    void DestroyComponentsOf(GameObject& object);
    void FreeObject(GameObject& object);
    void RequestScene(int buildIndex, std::shared_ptr<AsyncOperation> operation);
    void DestroyAll();
    template <class F>
    void ForEachActiveComponent(F&& f);
    template <class F>
    void WalkStep(StepList& list, F&& f);
    void ListSteps(Component& component);
    void UnlistSteps(Component& component);
    void DestroyRequestedComponents();
    void CompactRegistries();

    Settings settings_;
    Engine* previous_ = nullptr;
    SceneRegistry scenes_;
    TemplateRegistry templates_;
    Time time_;
    Input input_;
    Scene activeScene_;
    int nextSceneHandle_ = 1;
    double accumulator_ = 0;
    bool quitRequested_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Moves on whenever an object or component comes or goes, or an object is switched on or off.
    std::uint64_t sceneVersion_ = 0;
    mutable std::vector<std::unique_ptr<FoundBase>> found_;
    std::vector<Component*> components_;     // in order of attachment; null where destroyed
    size_t freedComponentSlots_ = 0;          // the nulls in components_
    size_t deadObjects_ = 0;                  // destroyed objects still in objects_
    std::uint64_t nextSerial_ = 1;
    StepList fixedSteps_, frameSteps_, afterFrameSteps_;
    std::vector<Handle<Component>> componentDestroys_;  // asked for, in any order
    std::vector<Handle<Component>> pendingStart_;
    int batchDepth_ = 0;
    std::vector<Handle<GameObject>> batchObjects_;

    std::deque<RoutineEntry> routines_;
    unsigned long long nextRoutineId_ = 1;
    std::vector<CallEntry> calls_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<SceneRequest> sceneRequests_;

    // Services and found lists sit at a slot numbered once per type (counted apart for each
    // Table), so a lookup in the middle of a frame is an index rather than a hash of the type.
    template <class Table>
    static size_t NextSlot() {
        static std::atomic<size_t> next{0};
        return next++;
    }
    template <class Table, class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot<Table>();
        return slot;
    }
    std::vector<std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> servicesInOrder_;
};

}  // namespace kippo::platform
