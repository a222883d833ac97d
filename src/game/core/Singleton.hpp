#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// Base of the scene-wide single instances. The first instance to wake registers itself and is
// kept across scene loads; a later copy destroys its whole object. The copy is still enabled
// once before it goes, since destruction waits for the end of the frame.
template <class T>
class Singleton : public platform::Component {
public:
    // The registered instance, or null before it woke and after it was destroyed. Never creates.
    static T* Instance() { return _instance.Get(); }

protected:
    // A subclass that overrides Awake calls this first.
    void Awake() override {
        if (_instance) {
            engine().Destroy(gameObject());
            return;
        }
        _instance = platform::Handle<T>(static_cast<T*>(this));
        engine().DontDestroyOnLoad(gameObject());
    }

    bool IsRegisteredInstance() const { return _instance.Get() == static_cast<const T*>(this); }

private:
    static inline platform::Handle<T> _instance;
};

}  // namespace kippo::game
