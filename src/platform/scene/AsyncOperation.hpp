#pragma once

#include <string>

namespace kippo::platform {

// The progress of an asynchronous scene load. The engine fills it; callers only read it.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;   // 0 to 1
    bool isDone = false;
    bool failed = false;  // the scene does not exist; done at once, nothing was loaded
};

}  // namespace kippo::platform
