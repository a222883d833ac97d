#include "platform/audio/ClipRenderer.hpp"

#include <algorithm>

namespace kippo::platform {

ClipRenderer::ClipRenderer() : worker_([this] { Work(); }) {}

ClipRenderer::~ClipRenderer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void ClipRenderer::Prepare(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->rendered()) return;
    {
        std::lock_guard lock(mutex_);
        if (std::find(queue_.begin(), queue_.end(), clip) != queue_.end()) return;
        auto longer = std::find_if(queue_.begin(), queue_.end(), [&](const auto& queued) {
            return queued->frameCount() > clip->frameCount();
        });
        queue_.insert(longer, std::move(clip));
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
        std::lock_guard lock(mutex_);
        std::erase(queue_, clip);
    }
}

}  // namespace kippo::platform
