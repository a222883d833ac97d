#pragma once

#include <SDL.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <string>

namespace kippo::platform {

// The game's window and its SDL renderer (resizable, vsync).
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with SDL's reason in `error`, when no window can be opened.
    bool Open(const std::string& title, int width, int height, bool fullscreen, std::string& error);
    void ToggleFullscreen();
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // The window's size in screen points while it is not full screen.
    glm::ivec2 windowedSize() const;
    // Changes the title bar's text; the same text again costs nothing.
    void SetTitle(const std::string& title);
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Sleeps out what is left of a display refresh since `frameStart` (an SDL performance
    // counter), so a renderer whose present does not wait for the display (software, or vsync
    // ignored by the driver) does not spin the processor at hundreds of frames a second.
    void WaitForRefresh(Uint64 frameStart) const;

    // Whether an OpenGL driver draws on the processor (Mesa's llvmpipe and the like): SDL's own
    // software renderer then draws this game's pictures faster, in a third of the memory.
    static bool IsSoftwareRasterizer(const char* glRenderer);
    // Whether the device folder `dev` (/dev) holds a graphics card's node (Mesa's /dev/dri/card*
    // or renderD*, NVIDIA's nvidia0). Without one, a desktop's OpenGL can only be a software
    // rasteriser, and asking it so (loading it) costs a tenth of a second and tens of megabytes.
    static bool HasGraphicsDevice(const std::filesystem::path& dev);

private:
    bool RendersThroughSoftwareGl() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool fullscreen_ = false;
    std::string title_;
};

}  // namespace kippo::platform
