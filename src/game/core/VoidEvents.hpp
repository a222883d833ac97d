#pragma once

#include <array>
#include <cstring>
#include <type_traits>

namespace kippo::game {

// A bus listener: one object and one of its parameterless methods. Two listeners are equal
// when they name the same object and the same method, so a component unsubscribes with a
// listener built the same way as the one it subscribed.
class VoidEvents {
public:
    template <class T>
    VoidEvents(T* target, void (T::*method)()) : target_(target), thunk_(&Call<T>) {
        static_assert(sizeof(method) <= sizeof(method_), "member pointer larger than expected");
        std::memcpy(method_.data(), &method, sizeof(method));
    }

    void operator()() const { thunk_(target_, method_.data()); }

    friend bool operator==(const VoidEvents& a, const VoidEvents& b) {
        return a.target_ == b.target_ && a.thunk_ == b.thunk_ && a.method_ == b.method_;
    }

private:
    using Thunk = void (*)(void* target, const unsigned char* method);

    template <class T>
    static void Call(void* target, const unsigned char* methodBytes) {
        void (T::*method)();
        std::memcpy(&method, methodBytes, sizeof(method));
        (static_cast<T*>(target)->*method)();
    }

    void* target_;
    Thunk thunk_;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
};

}  // namespace kippo::game
