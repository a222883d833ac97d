// Draws the game's launcher icon, Kippo smiling, with the game's own shape painter and
// Kippo's colours, at the sizes a desktop asks for:
//
//     build/tools/make_icons FOLDER NAME
//
// writes FOLDER/<N>x<N>/apps/NAME.png for N = 48, 128, 256 and 512, the layout of the
// freedesktop icon theme folders, so the build installs FOLDER as it is.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/BallLook.hpp"
#include "content/MenuLook.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/Painter.hpp"

namespace {

using namespace kippo;
using platform::Shape;

constexpr int kSizes[] = {48, 128, 256, 512};

// Local units are shares of the icon (origin at its centre, y up) on screen pixels.
glm::mat3 Place(float pixels, glm::vec2 at) {
    glm::mat3 m(1);
    m[0] = {pixels, 0, 0};
    m[1] = {0, -pixels, 0};
    m[2] = {pixels * (0.5f + at.x), pixels * (0.5f - at.y), 1};
    return m;
}

std::vector<glm::vec2> Arc(glm::vec2 centre, glm::vec2 radius, float from, float to, int pieces) {
    std::vector<glm::vec2> points;
    for (int i = 0; i <= pieces; ++i) {
        float a = glm::radians(from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces));
        points.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

void DrawKippo(platform::Painter& painter, float pixels) {
    const content::BallPalette& colors = content::BallPaletteOf("Kippo");
    auto shape = [&](const Shape& s, glm::vec2 size, glm::vec2 at, glm::vec4 color) {
        painter.DrawShape(s, size, Place(pixels, at), color);
    };
    const float d = 0.92f;  // the ball nearly fills the icon, as launchers expect
    shape(Shape::Circle(), {d, d}, {0, 0}, colors.rim);
    shape(Shape::Circle(), glm::vec2(d * 0.9f), {0, 0}, colors.body);
    for (int i = 0; i < 3; ++i) {
        float a = glm::radians(90.0f + 120.0f * static_cast<float>(i));
        shape(Shape::Circle(), glm::vec2(0.15f * d), 0.34f * d * glm::vec2(std::cos(a), std::sin(a)), colors.spots);
    }
    // The smiling face, a size up from the ball's own so it reads at 48 pixels.
    const float f = d * 1.35f;
    const glm::vec4 white = platform::Color::FromBytes(255, 255, 255);
    for (float side : {-1.0f, 1.0f}) {
        glm::vec2 eye{side * 0.14f * f, 0.06f * f};
        shape(Shape::Circle(), glm::vec2(0.19f, 0.25f) * f, eye, white);
        shape(Shape::Circle(), glm::vec2(0.1f, 0.13f) * f, eye + glm::vec2(0.02f, -0.01f) * f, content::look::kInk);
    }
    std::vector<glm::vec2> smile = Arc(glm::vec2(0, -0.06f) * f, glm::vec2(0.17f, 0.16f) * f, 200, 340, 12);
    shape(Shape::Line(smile, 0.055f * f), {1, 1}, {0, 0}, content::look::kInk);
}

bool WriteIcon(const std::filesystem::path& file, int size) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    bool ok = false;
    if (renderer) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        {
            platform::TextCache text(renderer);
            platform::Painter painter(renderer, text, glm::vec2(static_cast<float>(size)));
            painter.Clear({0, 0, 0, 0});  // a transparent corner round the ball
            DrawKippo(painter, static_cast<float>(size));
            SDL_RenderPresent(renderer);
        }
        ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons FOLDER NAME\n");
        return 2;
    }
    for (int size : kSizes) {
        std::string side = std::to_string(size);
        std::filesystem::path folder = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::filesystem::path file = folder / (std::string(argv[2]) + ".png");
        if (error || !WriteIcon(file, size)) {
            std::fprintf(stderr, "make_icons: cannot write \"%s\": %s\n", file.string().c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
