#include "platform/audio/ClipRenderer.hpp"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kippo::platform {
namespace {

constexpr double kTrimAfter = 5.0;  // seconds of sound: a music track, not an effect

}  // namespace

ClipRenderer::ClipRenderer() : worker_([this] { Work(); }) {}

ClipRenderer::~ClipRenderer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void ClipRenderer::Prepare(std::shared_ptr<const AudioClip> clip, bool now) {
    if (!clip || clip->rendered()) return;
    {
        std::lock_guard lock(mutex_);
        auto queued = std::find(queue_.begin(), queue_.end(), clip);
        if (queued != queue_.end()) {
            // The front is the clip being rendered; an urgent one goes right after it.
            if (!now || queued - queue_.begin() <= 1) return;
            queue_.erase(queued);
        }
        auto at = now ? queue_.begin() + (queue_.empty() ? 0 : 1)
                      : std::find_if(queue_.begin(), queue_.end(), [&](const auto& other) {
                            return other->frameCount() > clip->frameCount();
                        });
        queue_.insert(at, std::move(clip));
    }
    wake_.notify_one();
}

void ClipRenderer::Work() {
    for (;;) {
        std::shared_ptr<const AudioClip> clip;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            clip = queue_.front();
        }
        clip->samples();
#if defined(__GLIBC__)
        // Making a track needs several times its own size for a moment; the C library keeps
        // what was freed for this thread unless told to give it back. A short sound's few
        // kilobytes are not worth the trim, which walks every arena of the game.
        if (clip->length() >= kTrimAfter) malloc_trim(0);
#endif
        std::lock_guard lock(mutex_);
        std::erase(queue_, clip);
    }
}

}  // namespace kippo::platform
