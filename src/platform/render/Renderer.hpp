#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Painter.hpp"
#include "platform/scene/EngineService.hpp"

namespace kippo::platform {

class Engine;
class Drawable;
class Painter;
class PictureCache;
class ShapeCache;
class TextCache;
class UiLayout;
struct UiNode;

// Draws the frame in the frame's drawing step: the world through the first active Camera
// (sprites and particles by layer and order, at each object's transform), the camera's
// cinematic bars, then every screen canvas with its widgets, and the focus frame of the menu
// that keys navigate. It draws into the window when one is attached; otherwise only frames
// that a screenshot asked for are drawn, offscreen, with SDL's software renderer.
class Renderer : public EngineService {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The window's renderer, or null. The window must outlive the engine.
    void SetTarget(SDL_Renderer* renderer);
    void Draw() override;

    // A PNG of the next drawn frame (offscreen when there is no window) at `path`, relative to
    // the working folder unless absolute. False, with one log line, when the file cannot be written.
    bool RequestScreenshot(const std::string& path);
    // A screenshot into the data folder under the next free name (F12).
    bool RequestScreenshotInDataFolder();
    // Headless loops draw a frame only when this is set.
    bool capturePending() const { return !captures_.empty(); }

    // Draws the scene as it stands into an offscreen frame of the screen's size. The surface
    // stays valid until the next call or the renderer's end.
    SDL_Surface* RenderOffscreen();
    // The whole frame on any SDL renderer of `size` pixels.
    void DrawFrame(SDL_Renderer* renderer, TextCache& text, PictureCache& pictures, glm::vec2 size,
                   ShapeCache* shapes = nullptr);

    bool antialias = true;
    glm::vec4 emptyColor{0.05f, 0.05f, 0.07f, 1};  // where no camera draws: bars, or no camera at all

private:
    void DrawWorld(Painter& painter);
    void DrawCanvases(Painter& painter, const UiLayout& layout);
    void DrawFocus(Painter& painter, const UiNode& node, glm::vec4 color);
    void SaveCaptures(SDL_Surface* frame);

    Engine& engine_;
    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<TextCache> targetText_;
    std::unique_ptr<PictureCache> targetPictures_;
    std::unique_ptr<ShapeCache> targetShapes_;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Renderer* offscreenRenderer_ = nullptr;
    std::unique_ptr<TextCache> offscreenText_;
    std::unique_ptr<PictureCache> offscreenPictures_;
    std::unique_ptr<ShapeCache> offscreenShapes_;
    Painter::Buffers paintBuffers_;  // kept from frame to frame
    std::vector<Drawable*> drawables_;  // the world's, in drawing order
    std::vector<std::string> captures_;
};

}  // namespace kippo::platform
