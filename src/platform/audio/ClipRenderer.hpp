#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/AudioClip.hpp"

namespace kippo::platform {

// Renders deferred clips on a worker thread, shortest first, so the game's first frames are
// not held up by synthesising its music and an effect asked for early is ready before a long
// track; a clip that must sound now goes before all others. A clip already rendered is
// skipped, and one already waiting is not queued twice. On destruction the worker finishes
// the clip it is on and stops.
class ClipRenderer {
public:
    ClipRenderer();
    ~ClipRenderer();
    ClipRenderer(const ClipRenderer&) = delete;
    ClipRenderer& operator=(const ClipRenderer&) = delete;

    void Prepare(std::shared_ptr<const AudioClip> clip, bool now = false);

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<const AudioClip>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace kippo::platform
