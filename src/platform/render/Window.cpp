#include "platform/render/Window.hpp"

#include <cstring>

namespace kippo::platform {

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool Window::Open(const std::string& title, int width, int height, bool fullscreen, std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A software renderer asked for (SDL_RENDER_DRIVER=software) presents through the desktop's
    // shared-memory framebuffer: SDL would otherwise load OpenGL only to test whether to present
    // through it, tens of megabytes for a driver it then does not use.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && std::strcmp(driver, "software") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    fullscreen_ = fullscreen;
    title_ = title;
    return true;
}

void Window::ToggleFullscreen() { SetFullscreen(!fullscreen_); }

void Window::SetFullscreen(bool on) {
    if (on == fullscreen_ || !window_) return;
    fullscreen_ = on;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

glm::ivec2 Window::windowedSize() const {
    glm::ivec2 size(0);
    if (window_ && !fullscreen_) SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

void Window::SetTitle(const std::string& title) {
    if (title == title_ || !window_) return;
    title_ = title;
    SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace kippo::platform
