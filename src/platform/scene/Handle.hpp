#pragma once

#include <memory>
#include <type_traits>

namespace kippo::platform {

// Base of everything a handle can point at: scene objects and components. The life token ends
// when the engine destroys the thing, and every handle to it turns empty at that moment.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    bool alive() const { return token_ != nullptr; }
    std::weak_ptr<const void> Watch() const { return token_; }

protected:
    // Called by the engine at the moment of destruction, before the memory goes.
    void EndLife() { token_.reset(); }

private:
    std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

// A reference to an object or component that may be destroyed. Get() is null once it was.
// Holding a handle never keeps the object alive.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target) {
        if (target_) life_ = static_cast<const Object*>(target_)->Watch();
    }
    Handle(T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : target_(other.Get()) {
        if (target_) life_ = static_cast<const Object*>(target_)->Watch();
    }

    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

    // Two handles are equal when they name the same live object (or both are empty).
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace kippo::platform
