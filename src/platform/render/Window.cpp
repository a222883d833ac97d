#include "platform/render/Window.hpp"

#include <algorithm>
#include <cstring>

namespace kippo::platform {

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool Window::Open(const std::string& title, int width, int height, bool fullscreen, std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A software renderer asked for (SDL_RENDER_DRIVER=software), or the only one there can be
    // (no graphics card: a virtual machine, a container's desktop), presents through the desktop's
    // shared-memory framebuffer: SDL would otherwise load OpenGL only to test whether to present
    // through it, tens of megabytes and a tenth of a second for a driver it then does not use.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool software = driver ? std::strcmp(driver, "software") == 0 : !HasGraphicsDevice("/dev");
    if (software) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    if (software && !driver) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    // A graphics card without its driver leaves OpenGL to Mesa's rasteriser: unless a renderer
    // was asked for by name, draw with SDL's software renderer instead.
    if (renderer_ && !driver && RendersThroughSoftwareGl()) {
        SDL_DestroyRenderer(renderer_);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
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

bool Window::IsSoftwareRasterizer(const char* glRenderer) {
    if (!glRenderer) return false;
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "lavapipe"}) {
        if (std::strstr(glRenderer, name)) return true;
    }
    return false;
}

bool Window::HasGraphicsDevice(const std::filesystem::path& dev) {
#ifdef __linux__
    std::error_code error;
    if (std::filesystem::exists(dev / "nvidia0", error)) return true;
    for (const auto& entry : std::filesystem::directory_iterator(dev / "dri", error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
#else
    (void)dev;
    return true;  // elsewhere the graphics driver is found another way: try OpenGL
#endif
}

bool Window::RendersThroughSoftwareGl() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer's context is current once it is made, so the driver can be asked its name.
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    return getString && IsSoftwareRasterizer(reinterpret_cast<const char*>(getString(kGlRenderer)));
}

void Window::WaitForRefresh(Uint64 frameStart) const {
    int refresh = 60;
    SDL_DisplayMode mode;
    if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        refresh = std::clamp(mode.refresh_rate, 30, 360);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    // A millisecond short of the refresh: a present that does wait for the display takes the rest.
    double left = 1.0 / refresh - spent - 0.001;
    if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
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
