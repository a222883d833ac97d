#pragma once

#include <array>
#include <cstddef>

namespace kippo::platform {

// The keys the game itself reads. Steering keys do not appear here: bindings turn them into
// presses of on-screen buttons, so every button rule holds for them too.
enum class KeyCode { Escape, Count };

// Key state of the current frame. The platform (window events or a script) sets keys in the
// frame's first step; EndFrame clears the went-down and went-up marks.
class Input {
public:
    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }

    void SetKey(KeyCode key, bool pressed) {
        std::size_t i = Index(key);
        if (pressed && !held_[i]) down_[i] = true;
        if (!pressed && held_[i]) up_[i] = true;
        held_[i] = pressed;
    }
    void EndFrame() {
        down_.fill(false);
        up_.fill(false);
    }

    int touchCount() const { return touchCount_; }
    void SetTouchCount(int count) { touchCount_ = count; }

private:
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    int touchCount_ = 0;
};

}  // namespace kippo::platform
