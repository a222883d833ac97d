/*
 * Runs a scene: owns its objects, takes their components through each frame and ends their lives.
 * StepFrame advances the clock, runs the fixed steps that the accumulated time holds, then pending
 * Starts, Update, due calls, due routines, LateUpdate and drawing, and leaves destruction and
 * requested scene switches to EndOfFrame. Active components sit in step lists sorted by order of
 * attachment. Hooks may change the scene while it is walked, so the walks that call them go by
 * index, handle or list version. Routines and delayed calls know their owner by its address and by
 * a token that expires with it.
 */
#include "platform/scene/Engine.hpp"

#include <algorithm>
#include <cmath>

#include "platform/device/UrlOpener.hpp"
#include "platform/scene/Log.hpp"
#include "platform/scene/Trace.hpp"

namespace kippo::platform {
namespace {

// One per thread. An engine remembers the one it replaced, and its destructor puts that one back
// if it is still current itself.
thread_local Engine* currentEngine = nullptr;

// Waits compare accumulated game time; the tolerance absorbs the rounding of summed frames so a
// 2.5 s wait at 60 frames a second ends on frame 150, not 151.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

Engine::Engine() : Engine(Settings{}) {}

Engine::Engine(Settings settings) : settings_(settings), previous_(currentEngine) { currentEngine = this; }

Engine::~Engine() {
    // Objects go while the services still exist, since their OnDisable and OnDestroy hooks may use
    // them.
    DestroyAll();
    // Newest first, and each slot emptied as it goes, so a service finds no dead neighbour.
    for (auto it = servicesInOrder_.rbegin(); it != servicesInOrder_.rend(); ++it) {
        for (auto& service : services_) {
            if (service.get() == *it) service.reset();
        }
    }
    services_.clear();
    // A coroutine that has not finished still holds its frame; destroying the handle runs the
    // destructors of its locals and frees it.
    for (RoutineEntry& entry : routines_) {
        if (entry.handle) entry.handle.destroy();
    }
    routines_.clear();
    if (currentEngine == this) currentEngine = previous_;
}

Engine* Engine::Current() { return currentEngine; }

// ---------------------------------------------------------------------------------------------
// objects

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    SceneChanged();
    GameObject& object = *objects_.back();
    object.sceneHandle_ = activeScene_.handle;
    // Inside a batch the object is only noted down; BuildBatch wakes it when the outermost build
    // is complete.
    if (batchDepth_ > 0) {
        object.activationDeferred_ = true;
        batchObjects_.emplace_back(object);
    }
    if (parent) object.transform().SetParent(&parent->transform(), false);
    return object;
}

void Engine::BuildBatch(const std::function<void()>& build) {
    ++batchDepth_;
    build();
    // A nested batch only lowers the depth, so its objects wake together with those of the
    // outermost one.
    if (--batchDepth_ > 0) return;
    std::vector<Handle<GameObject>> made;
    // Taken out before any hook runs: an Awake below that builds a batch of its own then gathers
    // and wakes only its own objects.
    made.swap(batchObjects_);
    for (auto& handle : made) {
        // All marks are cleared before the first object wakes, so a hook that reaches another
        // object of the batch finds it no longer deferred.
        if (GameObject* object = handle.Get()) object->activationDeferred_ = false;
    }
    for (auto& handle : made) {
        GameObject* object = handle.Get();
        // Hooks of objects woken earlier in this loop may have destroyed or switched off this one.
        if (!object || object->destroyPending_ || !object->activeInHierarchy_) continue;
        OnActiveInHierarchyChanged(*object, true);
    }
}

Handle<GameObject> Engine::Instantiate(std::string_view path, glm::vec3 position, glm::quat rotation,
                                       GameObject* parent) {
    const TemplateRegistry::Builder* build = templates_.Find(path);
    if (!build) {
        Log::Error("no template at resource path \"" + std::string(path) + "\"");
        return {};
    }
    // The object is named after the last part of the path: "props/star" gives "star", and a path
    // without a slash is used whole.
    std::string name(path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1));
    Handle<GameObject> made;
    // The pose is set before the builder runs, and the batch holds Awake back until after both, so
    // hooks find the object placed and fully built.
    BuildBatch([&] {
        GameObject& root = CreateObject(name, parent);
        root.transform().SetPosition(position);
        root.transform().SetRotation(rotation);
        (*build)(root);
        made = root;
    });
    return made;
}

void Engine::Destroy(GameObject& object, double delay) {
    // Without a delay, Find and FindWithTag stop seeing the object at once, though its hooks and
    // its freeing wait for EndOfFrame. With a delay of 2 asked for at time 10 it can be found
    // until the end of the first frame whose time reaches 12.
    if (delay <= 0) {
        object.destroyPending_ = true;
        SceneChanged();
    }
    pendingDestroys_.push_back({Handle<GameObject>(object), time_.time + std::max(0.0, delay)});
}

void Engine::Destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    componentDestroys_.emplace_back(component);
}

// Marks the whole tree, starting from its root, whichever member is passed. SwitchScene picks the
// roots that are not persistent and destroys everything below them, so marking a child alone would
// not keep it.
void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* next = stack.back();
        stack.pop_back();
        next->sceneHandle_ = GameObject::kPersistentScene;
        for (Transform* child : next->transform().children()) stack.push_back(&child->gameObject());
    }
}

// Searches in order of creation, so the oldest match wins when several objects share a name.
// Inactive objects and those about to be destroyed are passed over.
GameObject* Engine::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy_ && !object->destroyPending_ && object->name_ == name) return object.get();
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy_ && !object->destroyPending_ && object->tag_ == tag) return object.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// component lifecycle

void Engine::Register(Component& component) {
    // The index lets destruction empty the component's slot without a search, so whoever moves
    // slots must renumber it. Serials only grow, and the step lists are sorted by them.
    component.registryIndex_ = components_.size();
    component.serial_ = nextSerial_++;
    components_.push_back(&component);
    SceneChanged();
}

void Engine::StepList::Add(Component& c) {
    // Components mostly wake in the order they were attached: then it is an append.
    if (items.empty() || items.back()->serial_ < c.serial_) {
        items.push_back(&c);
    } else {
        auto at = std::lower_bound(items.begin(), items.end(), c.serial_,
                                   [](const Component* item, std::uint64_t serial) { return item->serial_ < serial; });
        items.insert(at, &c);
    }
    // Tells a WalkStep in progress that its index may now point at another component.
    ++version;
}

void Engine::StepList::Remove(Component& c) {
    // Serials are unique, so the search lands on the component itself or shows that it is not
    // listed.
    auto at = std::lower_bound(items.begin(), items.end(), c.serial_,
                               [](const Component* item, std::uint64_t serial) { return item->serial_ < serial; });
    if (at != items.end() && *at == &c) items.erase(at);
    ++version;
}

void Engine::ListSteps(Component& c) {
    // Leaves out the lists it is already on, so a repeated call cannot enter it twice.
    std::uint8_t wanted = c.steps_ & ~c.listed_;
    if (wanted & kFixedStepFlag) fixedSteps_.Add(c);
    if (wanted & kFrameStepFlag) frameSteps_.Add(c);
    if (wanted & kAfterFrameStepFlag) afterFrameSteps_.Add(c);
    c.listed_ |= wanted;
}

void Engine::UnlistSteps(Component& c) {
    if (c.listed_ & kFixedStepFlag) fixedSteps_.Remove(c);
    if (c.listed_ & kFrameStepFlag) frameSteps_.Remove(c);
    if (c.listed_ & kAfterFrameStepFlag) afterFrameSteps_.Remove(c);
    c.listed_ = 0;
}

void Engine::ActivateComponent(Component& c) {
    if (c.enableCalled_ || !c.enabled_ || !c.awoken_ || c.destroyed_ || !c.owner_->activeInHierarchy_) return;
    // State and lists are settled before the hook, so an OnEnable that disables its own component
    // finds something for DeactivateComponent to undo.
    c.enableCalled_ = true;
    ListSteps(c);
    // Switched off and on again before its Start, a component can be queued twice;
    // RunPendingStarts looks at started_ and starts it once.
    if (!c.started_) pendingStart_.emplace_back(c);
    c.OnEnable();
}

void Engine::DeactivateComponent(Component& c) {
    if (!c.enableCalled_) return;
    // Cleared before the hook, so an OnDisable that leads back here returns at once.
    c.enableCalled_ = false;
    UnlistSteps(c);
    c.OnDisable();
}

void Engine::OnActiveInHierarchyChanged(GameObject& object, bool nowActive) {
    // Index loop: a hook may add components to its own object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            if (!object.activeInHierarchy_) return;  // an earlier hook switched it off again
            // Awake depends only on the object being active: a disabled component gets it too,
            // while ActivateComponent holds back its OnEnable. Each component runs both hooks
            // before the next one wakes, so OnEnable cannot count on a component attached later to
            // the same object being awake.
            if (!c.awoken_) {
                c.awoken_ = true;
                c.Awake();
            }
            ActivateComponent(c);
        } else {
            DeactivateComponent(c);
            // Only the object's deactivation ends routines and calls; SetEnabled goes to
            // DeactivateComponent alone and leaves them running.
            StopRoutines(c);
            CancelCalls(c, {}, true);
        }
    }
}

void Engine::RunPendingStarts() {
    // The size is read anew each time, so components activated by a Start are queued behind it and
    // started in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c || c->started_ || !c->enableCalled_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](const Handle<Component>& h) {
                                           Component* c = h.Get();
                                           // One that was disabled before its Start leaves the
                                           // queue here; ActivateComponent queues it again when it
                                           // is next enabled.
                                           return !c || c->started_ || !c->enableCalled_;
                                       }),
                        pendingStart_.end());
}

template <class F>
void Engine::WalkStep(StepList& list, F&& f) {
    // As a walk over every component would: those attached during the walk wait for the next one,
    // and one enabled or disabled during it is met or passed by as its place in the order says.
    const std::uint64_t attachedBefore = nextSerial_;
    size_t i = 0;
    while (i < list.items.size()) {
        Component& c = *list.items[i];
        // Copied before the hook, so the place in the order can be found again even if the hook
        // takes the component off the list.
        const std::uint64_t serial = c.serial_;
        // The list is sorted by serial, so all that follows was attached during the walk too.
        if (serial >= attachedBefore) break;
        const std::uint64_t version = list.version;
        if (c.started_) f(c);
        if (list.version == version) {
            ++i;
        } else {
            // Goes on at the first serial above the one just run. With serials 3, 5 and 9, if 5
            // disables itself then 9 is found at index 1 and is not skipped; if 5 enables 4
            // instead, that one lies behind and waits for the next walk.
            i = static_cast<size_t>(std::upper_bound(list.items.begin(), list.items.end(), serial,
                                                     [](std::uint64_t s, const Component* item) {
                                                         return s < item->serial_;
                                                     }) -
                                    list.items.begin());
        }
    }
}

template <class F>
void Engine::ForEachActiveComponent(F&& f) {
    // Components added during the walk wait for the next one.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        // Destruction leaves a null slot here until CompactRegistries closes the gaps.
        Component* c = components_[i];
        if (c && c->enableCalled_ && c->started_) f(*c);
    }
}

// ---------------------------------------------------------------------------------------------
// the frame

void Engine::RunFixedStep() {
    time_.inFixedStep = true;
    // Hooks of a fixed step read the fixed length as deltaTime; StepFrame sets the frame's own
    // length again after the last step.
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    // Starts run before each fixed step, so a component enabled in one step can take part in the
    // next step of the same frame.
    RunPendingStarts();
    WalkStep(fixedSteps_, [](Component& c) { c.FixedUpdate(); });
    // Services step after every FixedUpdate, so they work with what the hooks have just set.
    for (size_t i = 0; i < servicesInOrder_.size(); ++i) servicesInOrder_[i]->FixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
}

void Engine::StepFrame(double unscaledDelta, bool draw) {
    // Put back at the end, so an engine stepped from within another one's hook leaves that one
    // current.
    Engine* outer = currentEngine;
    currentEngine = this;

    // An address opened earlier is shown by a child process that the frame never waits for.
    UrlOpener::ReapFinished();

    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.unscaledTime += unscaledDelta;
    // At a time scale of 0 game time stands still, and with it waits in seconds and delayed calls,
    // while Update and routines waiting for the next frame go on.
    double scaled = unscaledDelta * time_.timeScale;
    time_.time += scaled;

    accumulator_ += scaled;
    int steps = 0;
    // With steps of 0.02 s, a frame of 0.05 s on an empty accumulator runs two steps and keeps
    // 0.01 s, which makes the interpolation 0.5.
    while (accumulator_ + kTimeTolerance >= time_.fixedDeltaTime && steps < settings_.maxFixedStepsPerFrame) {
        accumulator_ -= time_.fixedDeltaTime;
        RunFixedStep();
        ++steps;
    }
    // A long stall drops the backlog instead of spiralling.
    if (accumulator_ >= time_.fixedDeltaTime) accumulator_ = std::fmod(accumulator_, time_.fixedDeltaTime);
    // The tolerance lets a step run when the time is a hair short of it, which leaves a tiny
    // negative rest; the interpolation must not fall below 0.
    if (accumulator_ < 0) accumulator_ = 0;
    time_.interpolation = accumulator_ / time_.fixedDeltaTime;
    time_.deltaTime = scaled;

    RunPendingStarts();
    WalkStep(frameSteps_, [](Component& c) { c.Update(); });
    // Calls and routines come between Update and LateUpdate, so LateUpdate and the drawing see
    // what they changed in this frame.
    RunDueCalls();
    RunDueRoutines();
    WalkStep(afterFrameSteps_, [](Component& c) { c.LateUpdate(); });
    if (draw) {
        for (size_t i = 0; i < servicesInOrder_.size(); ++i) servicesInOrder_[i]->Draw();
    }
    EndOfFrame();
    input_.EndFrame();

    currentEngine = outer;
}

void Engine::SendApplicationFocus(bool hasFocus) {
    ForEachActiveComponent([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::SendApplicationPause(bool paused) {
    ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
    ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

// ---------------------------------------------------------------------------------------------
// routines

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    // From here the engine owns the coroutine: each path has to store the handle or destroy it.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!owner.owner_->activeInHierarchy_ || owner.destroyed_) {
        Log::Warning("a routine of \"" + owner.owner_->name_ + "\" was not started: the object is inactive");
        handle.destroy();
        return {};
    }
    RoutineEntry& entry = routines_.emplace_back();
    entry.id = RoutineId{nextRoutineId_++};
    entry.owner = &owner;
    // Shows that the owner is gone without touching the owner.
    entry.ownerLife = owner.Watch();
    entry.handle = handle;
    RoutineId id = entry.id;
    // The body runs at once up to its first wait, so a routine that has none is finished before
    // its id is returned.
    RunRoutineStep(entry);
    return id;
}

void Engine::RunRoutineStep(RoutineEntry& entry) {
    // While this is set, StopRoutine and StopRoutines only mark the entry: a coroutine must not be
    // destroyed while it is executing. SuspendOrFinish frees it once resume has returned.
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    SuspendOrFinish(entry);
}

void Engine::SuspendOrFinish(RoutineEntry& entry) {
    if (entry.handle.done()) entry.stopped = true;
    if (entry.stopped) {
        entry.handle.destroy();
        entry.handle = {};
        return;
    }
    auto& promise = entry.handle.promise();
    // Seconds count from the time of the current frame. For the other kinds the time serves only
    // as the sorting key in RunDueRoutines.
    entry.wakeTime = promise.wait == Routine::WaitKind::Seconds ? time_.time + promise.seconds : time_.time;
    // A routine that waits for the next frame from an Update in frame 7 gets 8 here, so
    // RunDueRoutines later in frame 7 passes it by.
    entry.wakeFrame = time_.frameCount + 1;
}

void Engine::StopRoutine(const Component& owner, RoutineId id) {
    for (RoutineEntry& entry : routines_) {
        if (entry.owner != &owner || entry.id != id || entry.stopped) continue;
        // The entry stays in the list, marked, because RunDueRoutines may be holding indices into
        // it.
        entry.stopped = true;
        if (!entry.running && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
}

void Engine::StopRoutines(const Component& owner) {
    for (RoutineEntry& entry : routines_) {
        if (entry.owner != &owner || entry.stopped) continue;
        entry.stopped = true;
        if (!entry.running && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
}

namespace {

struct Due {
    size_t index;
    double deadline;
};

// Earlier deadlines first; ties keep the order in which they were scheduled.
void SortByDeadline(std::vector<Due>& due) {
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.deadline < b.deadline; });
}

}  // namespace

void Engine::RunDueRoutines() {
    // The ready routines are chosen before any of them is resumed, so one started by another's
    // step gets no second step in this frame.
    std::vector<Due> due;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& entry = routines_[i];
        if (entry.stopped) continue;
        if (entry.ownerLife.expired()) {
            StopRoutine(*entry.owner, entry.id);
            continue;
        }
        auto& promise = entry.handle.promise();
        bool ready = false;
        switch (promise.wait) {
            case Routine::WaitKind::Seconds: ready = time_.time + kTimeTolerance >= entry.wakeTime; break;
            case Routine::WaitKind::NextFrame: ready = time_.frameCount >= entry.wakeFrame; break;
            // Asked once a frame, while choosing. A wait with an empty condition does not become
            // ready, and the routine stays until it is stopped.
            case Routine::WaitKind::Condition: ready = promise.condition && promise.condition(); break;
            case Routine::WaitKind::None: ready = true; break;
        }
        if (ready) due.push_back({i, entry.wakeTime});
    }
    SortByDeadline(due);
    for (const Due& d : due) {
        RoutineEntry& entry = routines_[d.index];
        // A routine resumed earlier in this pass may have stopped this one or ended its owner.
        if (entry.stopped || entry.ownerLife.expired()) continue;
        // The old wait must not carry over: a body that suspends without setting a new one counts
        // as None and is ready again in the next frame.
        entry.handle.promise().wait = Routine::WaitKind::None;
        entry.handle.promise().condition = nullptr;
        RunRoutineStep(entry);
    }
    // Compact only here, where no routine is running.
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped && !e.handle; });
}

// ---------------------------------------------------------------------------------------------
// delayed calls

void Engine::ScheduleCall(Component& owner, std::string name, double delay, double interval,
                          std::function<void()> call) {
    // A negative delay counts as 0. Such a call runs later in the same frame when scheduled from
    // Update, but in the next frame when scheduled by another delayed call, as RunDueCalls has
    // already chosen its entries by then.
    calls_.push_back({&owner, owner.Watch(), std::move(name), time_.time + std::max(0.0, delay), interval,
                      std::move(call)});
}

void Engine::CancelCalls(const Component& owner, std::string_view name, bool all) {
    for (CallEntry& entry : calls_) {
        // Marked and not erased, so the indices RunDueCalls holds stay right and a call can still
        // cancel another one due in the same pass.
        if (entry.owner == &owner && (all || entry.name == name)) entry.cancelled = true;
    }
}

bool Engine::HasCall(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const CallEntry& e) {
        return e.owner == &owner && !e.cancelled && e.name == name && !e.ownerLife.expired();
    });
}

void Engine::RunDueCalls() {
    std::vector<Due> due;
    for (size_t i = 0; i < calls_.size(); ++i) {
        const CallEntry& entry = calls_[i];
        if (!entry.cancelled && !entry.ownerLife.expired() && time_.time + kTimeTolerance >= entry.due)
            due.push_back({i, entry.due});
    }
    SortByDeadline(due);
    for (const Due& d : due) {
        // Calls may schedule more calls: copy what is needed out of the vector first.
        if (calls_[d.index].cancelled || calls_[d.index].ownerLife.expired()) continue;
        std::function<void()> call = calls_[d.index].call;
        double interval = calls_[d.index].interval;
        if (interval > 0) {
            // Counted from the due time and not from now, so small delays do not add up: an
            // interval of 1 due at 5.0 and run at 5.02 is next due at 6.0. Run at 7.5 instead, 6.0
            // has already passed and the next is due at 8.5.
            calls_[d.index].due += interval;
            // A repeating call runs at most once a frame; a long frame does not replay the backlog.
            if (calls_[d.index].due + kTimeTolerance <= time_.time) calls_[d.index].due = time_.time + interval;
        } else {
            // Spent before it runs, so IsInvoking is false inside the call, which may schedule
            // itself again under the same name.
            calls_[d.index].cancelled = true;
        }
        call();
    }
    std::erase_if(calls_, [](const CallEntry& e) { return e.cancelled || e.ownerLife.expired(); });
}

// ---------------------------------------------------------------------------------------------
// scenes

void Engine::LoadScene(std::string_view name) {
    int index = scenes_.IndexOf(name);
    if (index < 0) {
        Log::Error("no scene named \"" + std::string(name) + "\"");
        return;
    }
    // Only queued: the switch waits for EndOfFrame, because destroying the scene here could free
    // the component whose hook is asking.
    RequestScene(index, nullptr);
}

void Engine::LoadScene(int buildIndex) {
    if (!scenes_.At(buildIndex)) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    RequestScene(buildIndex, nullptr);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneName = std::string(name);
    int index = scenes_.IndexOf(name);
    if (index < 0) {
        Log::Error("no scene named \"" + std::string(name) + "\"");
        operation->failed = true;
        operation->isDone = true;
        operation->progress = 1;
        return operation;
    }
    RequestScene(index, operation);
    return operation;
}

// Switches without waiting for the end of the frame, so it must not be called from a hook or
// routine of the scene being replaced, whose objects it destroys on the spot. It sets the current
// engine itself, as it may run outside StepFrame.
void Engine::LoadSceneImmediately(int buildIndex) {
    if (!scenes_.At(buildIndex)) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    Engine* outer = currentEngine;
    currentEngine = this;
    SwitchScene({buildIndex, nullptr});
    currentEngine = outer;
}

void Engine::RequestScene(int buildIndex, std::shared_ptr<AsyncOperation> operation) {
    sceneRequests_.push_back({buildIndex, std::move(operation)});
}

void Engine::SwitchScene(const SceneRequest& request) {
    // The index was checked before the request was made, so the entry is there.
    const SceneRegistry::Entry& entry = *scenes_.At(request.buildIndex);
    Trace::Write("scene", {{"name", entry.name}, {"phase", "loading"}});
    if (request.operation) request.operation->progress = 0.1f;

    // Gathered first, because OnDestroy hooks may create objects and so change the list. Children
    // go with their roots, and an object placed under a persistent root is not picked and stays.
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->persistent() && !object->parent() && object->alive()) roots.push_back(object.get());
    }
    for (GameObject* root : roots) DestroyNow(*root);
    // A switch clears out the dead at once, without waiting for the share that CompactRegistries
    // asks for.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
    deadObjects_ = 0;

    // Set before the build, since CreateObject stamps each new object with the active scene's
    // handle.
    activeScene_ = Scene{entry.name, request.buildIndex, nextSceneHandle_++};
    if (request.operation) request.operation->progress = 0.5f;
    // As one batch, so the first Awake runs when the whole scene stands.
    BuildBatch([&] { entry.build(*this); });
    if (request.operation) {
        request.operation->progress = 1;
        request.operation->isDone = true;
    }
    Trace::Write("scene", {{"name", entry.name}, {"phase", "loaded"}});
}

// ---------------------------------------------------------------------------------------------
// destruction

void Engine::EndOfFrame() {
    DestroyRequestedComponents();

    std::vector<SceneRequest> requests;
    // A load requested while these run, say from an Awake of the new scene, waits for the next
    // frame. Several requests are carried out in turn, and the last one's scene remains.
    requests.swap(sceneRequests_);
    for (const SceneRequest& request : requests) SwitchScene(request);

    if (!pendingDestroys_.empty()) {
        // Sorted into two lists before anything is destroyed, since OnDestroy hooks may ask for
        // more; those requests wait for the next frame.
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& pending : pendingDestroys_) {
            // The object has already gone another way, with its parent or its scene.
            if (!pending.object) continue;
            (time_.time + kTimeTolerance >= pending.due ? due : later).push_back(std::move(pending));
        }
        pendingDestroys_.swap(later);
        for (PendingDestroy& pending : due) {
            if (GameObject* object = pending.object.Get()) DestroyNow(*object);
        }
    }
    CompactRegistries();

    for (size_t i = 0; i < servicesInOrder_.size(); ++i) servicesInOrder_[i]->EndOfFrame();
}

void Engine::DestroyRequestedComponents() {
    // In order of attachment, as one pass over every component would meet them: one asked for
    // by an OnDestroy here goes in this pass when it comes later in that order, else next frame.
    auto laterFirst = [](const Handle<Component>& a, const Handle<Component>& b) {
        // Highest serial first, so the next in order can be taken cheaply from the back.
        return a.Get()->serial_ > b.Get()->serial_;
    };
    auto gone = [](const Handle<Component>& h) { return !h.Get() || h.Get()->destroyed_; };
    std::vector<Handle<Component>> queue;
    std::vector<Handle<Component>> nextFrame;
    std::uint64_t reached = 0;
    while (!componentDestroys_.empty()) {
        for (Handle<Component>& h : componentDestroys_) queue.push_back(std::move(h));
        componentDestroys_.clear();
        // Dead handles have to go before the sort, whose comparison reads through them.
        std::erase_if(queue, gone);
        std::sort(queue.begin(), queue.end(), laterFirst);
        // Breaks off as soon as an OnDestroy has asked for more, so the newcomers are sorted in
        // before the next one is taken.
        while (!queue.empty() && componentDestroys_.empty()) {
            Handle<Component> next = std::move(queue.back());
            queue.pop_back();
            Component* c = next.Get();
            if (!c || c->destroyed_) continue;
            // Once serial 7 is done, a request for 9 is still met in this pass, while one for 4 is
            // kept for the next frame.
            if (c->serial_ <= reached) {
                nextFrame.push_back(std::move(next));
                continue;
            }
            reached = c->serial_;
            DeactivateComponent(*c);
            StopRoutines(*c);
            CancelCalls(*c, {}, true);
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
            SceneChanged();
            c->EndLife();
            if (components_[c->registryIndex_] == c) {
                components_[c->registryIndex_] = nullptr;
                ++freedComponentSlots_;
            }
            auto& list = c->owner_->components_;
            // Frees the component, so it comes last: nothing may use the pointer after it.
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
    }
    componentDestroys_ = std::move(nextFrame);
}

void Engine::CompactRegistries() {
    // Dead entries go in batches, so a frame that destroys something costs what it destroys and
    // not a pass over the whole scene.
    if (deadObjects_ > 0 && deadObjects_ * 4 >= objects_.size()) {
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
        deadObjects_ = 0;
    }
    // With 100 slots the pass waits until 25 are empty.
    if (freedComponentSlots_ > 0 && freedComponentSlots_ * 4 >= components_.size()) {
        size_t kept = 0;
        for (size_t i = 0; i < components_.size(); ++i) {
            if (!components_[i]) continue;
            // Moved down in place, which keeps the order of attachment, and renumbered so that
            // destruction still finds the right slot.
            components_[kept] = components_[i];
            components_[kept]->registryIndex_ = kept;
            ++kept;
        }
        components_.resize(kept);
        freedComponentSlots_ = 0;
    }
}

void Engine::DestroyNow(GameObject& object) {
    if (!object.alive()) return;
    object.destroyPending_ = true;
    SceneChanged();
    std::vector<GameObject*> subtree{&object};
    // The list grows as it is walked, level by level, which puts parents before their children.
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->transform().children()) subtree.push_back(&child->gameObject());
    }
    // Disabled first, then destroyed, parents before children.
    for (GameObject* o : subtree) {
        o->destroyPending_ = true;
        SceneChanged();
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // OnDisable runs through the whole tree before the first OnDestroy, so no OnDisable
            // here meets a component whose OnDestroy this call has already run.
            DeactivateComponent(c);
            StopRoutines(c);
            CancelCalls(c, {}, true);
        }
    }
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_ && !c.destroyed_) c.OnDestroy();
            c.destroyed_ = true;
        }
    }
    // The parent may live on and must not keep a child that is about to be freed.
    object.transform().DetachFromParent();
    // Components are freed only after the last OnDestroy, so those hooks can still reach the
    // others in the tree.
    for (GameObject* o : subtree) FreeObject(*o);
    SceneChanged();
}

void Engine::FreeObject(GameObject& object) {
    for (auto& c : object.components_) {
        // A component left on a step list would be met by the next walk after it was freed.
        UnlistSteps(*c);
        c->EndLife();
        if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c.get()) {
            components_[c->registryIndex_] = nullptr;
            ++freedComponentSlots_;
        }
    }
    object.components_.clear();
    object.EndLife();
    // The object itself stays in the list, no longer alive, until SwitchScene, CompactRegistries
    // or DestroyAll erases it.
    ++deadObjects_;
}

void Engine::DestroyAll() {
    // Hooks that ask for the current engine during the teardown must get this one.
    currentEngine = this;
    // Scene objects go first, so their hooks can still find the persistent ones. The second pass
    // takes whatever is left, including objects that hooks created during the first.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<GameObject*> roots;
        for (const auto& object : objects_) {
            bool wanted = pass == 0 ? !object->persistent() : true;
            if (wanted && !object->parent() && object->alive()) roots.push_back(object.get());
        }
        for (GameObject* root : roots) DestroyNow(*root);
    }
    objects_.clear();
    SceneChanged();
    deadObjects_ = 0;
    components_.clear();
    freedComponentSlots_ = 0;
    fixedSteps_.items.clear();
    frameSteps_.items.clear();
    afterFrameSteps_.items.clear();
    componentDestroys_.clear();
    calls_.clear();
}

}  // namespace kippo::platform
