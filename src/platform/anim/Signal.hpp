#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace kippo::platform {

class Object;

// A notification with a list of listeners ("started", "finished", a clip event). A listener added
// with an owner is skipped once that owner is destroyed, so a component that forgot to remove
// itself can never be called after its end. Listeners may add or remove listeners, or emit again,
// while they run: removed ones are not called any more, added ones wait for the next Emit.
class Signal {
public:
    using Listener = std::function<void()>;

    // Returns an id for Remove; ids are never 0.
    int Add(Listener listener, const Object* owner = nullptr);
    void Remove(int id);
    void Clear() { entries_.clear(); }
    bool empty() const;
    void Emit();

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;  // shared: an Emit in progress keeps it alive
        bool owned;
        std::weak_ptr<const void> ownerLife;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace kippo::platform
