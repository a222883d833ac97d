/*
 * Draws a whole frame, the world first and the user interface over it, and saves screenshots of
 * it. A request only queues a path; the next Draw renders the frame, takes its pixels and writes
 * the files. With a target the frame goes to that SDL renderer, which is neither presented nor
 * destroyed here; without one a frame is rendered into a software surface, and only when a capture
 * waits. The two renderers have separate text, picture and shape caches, since textures belong to
 * the renderer that made them, and the caches must go before their renderer does.
 */
#include "platform/render/Renderer.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/device/DataFolder.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/CameraView.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/ImageLibrary.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/PictureCache.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/ShapeCache.hpp"
#include "platform/render/TextCache.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/FocusGroup.hpp"
#include "platform/ui/UiLayout.hpp"

namespace kippo::platform {
namespace {

// The 2D part of an object's pose: x and y of its local axes and origin in world units.
glm::mat3 WorldMatrix(const Transform& t) {
    glm::mat4 m = t.localToWorld();
    // The columns are the x axis, the y axis and the origin, so the matrix takes (x, y, 1): an
    // unturned, unscaled object at (3, 2) sends (1, 0, 1) to (4, 2, 1).
    return glm::mat3(glm::vec3(m[0].x, m[0].y, 0), glm::vec3(m[1].x, m[1].y, 0), glm::vec3(m[3].x, m[3].y, 1));
}

// Empty when `path` can be written; else why not.
std::string WhyNotWritable(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return "no file name was given";
    std::error_code error;
    fs::path file(path);
    if (fs::is_directory(file, error)) return "it is a folder";
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) return "the folder \"" + folder.string() + "\" does not exist";
    // An existing file must itself be writable, while a new one needs a folder that accepts it; a
    // bare file name is checked against the current folder.
    const fs::path& probe = fs::exists(file, error) ? file : folder;
    if (access(probe.c_str(), W_OK) != 0) return "\"" + probe.string() + "\" is not writable";
    return {};
}

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {}

Renderer::~Renderer() {
    // The caches go before the SDL renderer they draw on, as destroying it frees its textures too.
    // The picture cache goes before the text cache it refers to, and the surface goes last because
    // the software renderer draws into it.
    targetPictures_.reset();
    targetText_.reset();
    targetShapes_.reset();
    offscreenPictures_.reset();
    offscreenText_.reset();
    offscreenShapes_.reset();
    if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
}

void Renderer::SetTarget(SDL_Renderer* renderer) {
    if (renderer == target_) return;
    // The old renderer must still be alive here, because the picture cache destroys its textures
    // as it goes; pass null before destroying a renderer that is the target.
    targetPictures_.reset();
    targetText_.reset();
    targetShapes_.reset();
    target_ = renderer;
    if (!target_) return;
    targetText_ = std::make_unique<TextCache>(target_);
    targetPictures_ = std::make_unique<PictureCache>(target_, *targetText_);
    targetShapes_ = std::make_unique<ShapeCache>(target_);
}

bool Renderer::RequestScreenshot(const std::string& path) {
    if (std::string why = WhyNotWritable(path); !why.empty()) {
        Log::Error("screenshot \"" + path + "\" refused: " + why);
        return false;
    }
    captures_.push_back(path);
    return true;
}

bool Renderer::RequestScreenshotInDataFolder() {
    for (int n = 1; n < 10000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "screenshot-%03d.png", n);
        std::string path = DataFolder::File(name);
        std::error_code error;
        if (!std::filesystem::exists(path, error)) return RequestScreenshot(path);
    }
    Log::Error("screenshot refused: the data folder holds too many screenshots");
    return false;
}

void Renderer::Draw() {
    if (target_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target_, &w, &h);
        DrawFrame(target_, *targetText_, *targetPictures_, glm::vec2(w, h), targetShapes_.get());
        if (captures_.empty()) return;
        // Read back here, before the frame is presented: after SDL_RenderPresent the contents of
        // the back buffer are undefined.
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (frame &&
            SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch) == 0) {
            SaveCaptures(frame);
        } else {
            Log::Error(std::string("screenshot failed: the frame cannot be read back (") + SDL_GetError() + ")");
            captures_.clear();
        }
        if (frame) SDL_FreeSurface(frame);
        return;
    }
    if (!captures_.empty()) SaveCaptures(RenderOffscreen());
}

SDL_Surface* Renderer::RenderOffscreen() {
    glm::ivec2 size = engine_.Service<Screen>().size();
    if (!offscreen_ || offscreen_->w != size.x || offscreen_->h != size.y) {
        offscreenPictures_.reset();
        offscreenText_.reset();
        offscreenShapes_.reset();
        if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
        if (offscreen_) SDL_FreeSurface(offscreen_);
        // When the surface cannot be made no renderer is created either, so the old pointer must
        // be cleared for the check below to catch both failures.
        offscreenRenderer_ = nullptr;
        offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
        if (offscreen_) offscreenRenderer_ = SDL_CreateSoftwareRenderer(offscreen_);
        if (!offscreenRenderer_) {
            Log::Error(std::string("no offscreen frame can be drawn: ") + SDL_GetError());
            return nullptr;
        }
        offscreenText_ = std::make_unique<TextCache>(offscreenRenderer_);
        offscreenPictures_ = std::make_unique<PictureCache>(offscreenRenderer_, *offscreenText_);
        offscreenShapes_ = std::make_unique<ShapeCache>(offscreenRenderer_);
    }
    DrawFrame(offscreenRenderer_, *offscreenText_, *offscreenPictures_, glm::vec2(size), offscreenShapes_.get());
    // SDL may still hold drawing commands in its queue; presenting carries them out, so the
    // surface then holds the finished frame.
    SDL_RenderPresent(offscreenRenderer_);
    return offscreen_;
}

void Renderer::SaveCaptures(SDL_Surface* frame) {
    std::vector<std::string> captures;
    // Emptying the queue first means each request is tried once, even when there is no frame;
    // RenderOffscreen has then already logged the reason.
    captures.swap(captures_);
    if (!frame) return;
    std::string noLibrary;
    const ImageLibrary* images = ImageLibrary::Load(noLibrary);
    for (const std::string& path : captures) {
        if (!images) {
            Log::Error("screenshot \"" + path + "\" failed: " + noLibrary);
        } else if (images->IMG_SavePNG(frame, path.c_str()) != 0) {
            Log::Error("screenshot \"" + path + "\" failed: " + SDL_GetError());
        } else {
            Log::Info("screenshot saved to \"" + path + "\"");
        }
    }
}

void Renderer::DrawFrame(SDL_Renderer* renderer, TextCache& text, PictureCache& pictures, glm::vec2 size,
                         ShapeCache* shapes) {
    Painter painter(renderer, text, size, paintBuffers_);
    painter.antialias = antialias;
    painter.pictures = &pictures;
    painter.cache = shapes;
    painter.SetClip(std::nullopt);
    painter.Clear(emptyColor);
    DrawWorld(painter);
    painter.SetClip(std::nullopt);
    UiLayout layout = UiLayout::Build(engine_, size);
    DrawCanvases(painter, layout);
    painter.SetClip(std::nullopt);
    // Called once per frame, after both passes: PictureCache counts frames here to space out its
    // redraws and to drop pictures unused for more than 120 frames.
    text.EndFrame();
    pictures.EndFrame();
    if (shapes) shapes->EndFrame();
}

void Renderer::DrawWorld(Painter& painter) {
    const Camera* camera = nullptr;
    for (const Camera* c : engine_.ObjectsOfType<Camera>()) {
        if (c->enabled()) {
            camera = c;
            break;
        }
    }
    if (!camera) return;
    CameraView view(*camera, painter.screenSize());
    glm::vec4 vp = view.viewport();
    // The viewport comes as a position and a size, while the painter wants two corners: (100, 50,
    // 800, 600) becomes (100, 50, 900, 650).
    glm::vec4 box{vp.x, vp.y, vp.x + vp.z, vp.y + vp.w};
    painter.SetClip(box);
    painter.FillRect(box, camera->background);

    std::vector<Drawable*>& drawables = drawables_;
    const std::vector<Drawable*>& all = engine_.ObjectsOfType<Drawable>();
    drawables.assign(all.begin(), all.end());
    std::erase_if(drawables, [](Drawable* d) {
        return !d->isActiveAndEnabled() || d->gameObject().GetComponentInParent<Canvas>() != nullptr;
    });
    // The sort is stable, so drawables with equal layer and order keep the engine's order instead
    // of an arbitrary one.
    std::stable_sort(drawables.begin(), drawables.end(), [](const Drawable* a, const Drawable* b) {
        return a->sortingLayer != b->sortingLayer ? a->sortingLayer < b->sortingLayer
                                                  : a->sortingOrder < b->sortingOrder;
    });
    Drawable::Frame frame;
    frame.screenSize = painter.screenSize();
    frame.unitPixels = view.pixelsPerUnit();
    glm::mat3 worldToScreen = view.worldToScreen();
    for (Drawable* d : drawables) {
        frame.toScreen = worldToScreen * WorldMatrix(d->transform());
        d->Draw(painter, frame);
    }

    if (camera->letterbox > 0) {
        // At full letterbox each bar takes a tenth of the viewport's height: 0.5 on 600 pixels
        // gives 30 at the top and 30 at the bottom.
        float bar = std::clamp(camera->letterbox, 0.0f, 1.0f) * 0.1f * vp.w;
        painter.FillRect({box.x, box.y, box.z, box.y + bar}, Color::kBlack);
        painter.FillRect({box.x, box.w - bar, box.z, box.w}, Color::kBlack);
    }
}

void Renderer::DrawCanvases(Painter& painter, const UiLayout& layout) {
    // The focus frame goes over the focused button and its caption, under anything drawn later.
    FocusGroup* group = FocusGroup::Active(layout);
    Button* focused = group ? group->focused() : nullptr;
    // Null without an active group, a focused button or a node for it in the layout, so group is
    // non-null whenever focusNode is.
    const UiNode* focusNode = focused ? layout.Find(focused->gameObject()) : nullptr;
    const std::vector<UiNode>& nodes = layout.nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const UiNode& node = nodes[i];
        bool clipSet = false;
        for (const auto& component : node.object->components()) {
            auto* d = dynamic_cast<Drawable*>(component.get());
            if (!d || !d->isActiveAndEnabled()) continue;
            // Each node that draws sets its own clip, once, so neither an earlier node's clip nor
            // the focus frame's carries over.
            if (!clipSet) {
                painter.SetClip(node.clip);
                clipSet = true;
            }
            d->Draw(painter, node.frame);
        }
        // The end is the index one past the last node that goes under the frame: with end 7 the
        // frame is drawn right after node 6, even if that node draws nothing itself.
        if (focusNode && static_cast<int>(i) + 1 == focusNode->end)
            DrawFocus(painter, *focusNode, group->highlightColor);
    }
}

void Renderer::DrawFocus(Painter& painter, const UiNode& node, glm::vec4 color) {
    painter.SetClip(node.clip);
    const Drawable::Frame& f = node.frame;
    constexpr float kPad = 6;  // canvas units between the button and its frame
    std::vector<glm::vec2> corners;
    for (glm::vec2 c :
         {glm::vec2(f.rectMin.x - kPad, f.rectMin.y - kPad), glm::vec2(f.rectMax.x + kPad, f.rectMin.y - kPad),
          glm::vec2(f.rectMax.x + kPad, f.rectMax.y + kPad), glm::vec2(f.rectMin.x - kPad, f.rectMax.y + kPad)}) {
        // The padding is added in canvas units before the transform, so the frame follows the
        // button's scale and rotation.
        corners.emplace_back(f.toScreen * glm::vec3(c, 1));
    }
    // Four canvas units thick but at least two pixels: at 0.25 pixels per unit the product is 1,
    // so 2 is used, while 1.5 gives 6.
    painter.Stroke(corners, true, std::max(2.0f, 4 * f.unitPixels), color);
}

}  // namespace kippo::platform
