#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/Color.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/ShapeCache.hpp"
#include "platform/render/TextCache.hpp"
#include "support/Pixels.hpp"

namespace kippo::platform {
namespace {

// A small software frame with a painter on it, cleared to a sky colour before each drawing.
struct Frame {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    TextCache text{renderer};
    Painter::Buffers buffers;
    ShapeCache cache{renderer};

    ~Frame() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw(const Shape& shape, glm::vec2 size, const glm::mat3& toScreen, glm::vec4 color, bool cached) {
        Painter painter(renderer, text, glm::vec2(surface->w, surface->h), buffers);
        painter.cache = cached ? &cache : nullptr;
        painter.Clear(Color::FromBytes(90, 160, 230));
        painter.DrawShape(shape, size, toScreen, color);
        SDL_RenderFlush(renderer);
    }
    // The largest difference of any channel of any pixel from the other frame.
    int LargestDifference(const Frame& other) const {
        int largest = 0;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                glm::ivec4 d = glm::abs(testing::PixelAt(surface, x, y) - testing::PixelAt(other.surface, x, y));
                largest = std::max({largest, d.r, d.g, d.b});
            }
        }
        return largest;
    }
};

// Local units to pixels: 20 pixels a unit, y up, turned by `degrees`, the origin at `at`.
glm::mat3 Place(glm::vec2 at, float degrees = 0) {
    float r = glm::radians(degrees), c = std::cos(r) * 20, s = std::sin(r) * 20;
    return glm::mat3(glm::vec3(c, -s, 0), glm::vec3(s, c, 0), glm::vec3(at, 1));
}

// From its picture a shape looks as it does drawn afresh, wherever it has moved to: the same
// pixels but for the rounding of blended edge pixels (blended twice on the way: into the picture,
// then onto the frame). A dark fringe or a shifted picture would differ by far more.
TEST(ShapeCacheTest, APictureLooksLikeTheShapeDrawnAfresh) {
    const struct {
        const char* what;
        Shape shape;
        glm::vec2 size;
        glm::vec4 color;
        float degrees;
    } cases[] = {
        {"an opaque circle, filled plainly in the middle", Shape::Circle(), {4, 4}, Color::FromBytes(230, 60, 40), 0},
        {"a rounded box, turned", Shape::Box(0.4f), {5, 2}, Color::FromBytes(250, 250, 250), 20},
        {"a star", Shape::Star(), {3, 3}, Color::FromBytes(255, 220, 40), 0},
        {"a see-through circle, in triangles", Shape::Circle(), {3, 3}, glm::vec4(1, 0.9f, 0.2f, 0.5f), 0},
        {"a concave polygon", Shape::Polygon({{-2, -1}, {2, -1}, {2, 1}, {0, 0}, {-2, 1}}), {1, 1},
         Color::FromBytes(80, 170, 60), 0},
        {"a line", Shape::Line({{-2, 0}, {0, 1}, {2, 0}}, 0.3f), {1, 1}, Color::FromBytes(20, 20, 20), 0},
        {"a ring", Shape::Ring(0.3f), {3, 3}, Color::FromBytes(255, 200, 0), 0},
    };
    for (const auto& c : cases) {
        Frame fresh, cached;
        // Met once it is drawn afresh; met again it gets its picture, then moves.
        cached.Draw(c.shape, c.size, Place({50, 50}, c.degrees), c.color, true);
        cached.Draw(c.shape, c.size, Place({50, 50}, c.degrees), c.color, true);
        ASSERT_EQ(cached.cache.pictureCount(), 1u) << c.what;
        cached.Draw(c.shape, c.size, Place({90, 64}, c.degrees), c.color, true);
        fresh.Draw(c.shape, c.size, Place({90, 64}, c.degrees), c.color, false);
        EXPECT_LE(fresh.LargestDifference(cached), 3) << c.what;
    }
}

TEST(ShapeCacheTest, OnlyShapesThatKeepTheirLookGetPicturesAndUnusedOnesGo) {
    Frame frame;
    const Shape ball = Shape::Circle();
    for (int i = 0; i < 10; ++i) {
        // A spinning, fading ball is never the same twice.
        frame.Draw(ball, {2, 2}, Place({60, 60}, float(i) * 7), glm::vec4(1, 0, 0, 1 - 0.05f * float(i)), true);
        frame.cache.EndFrame();
    }
    EXPECT_EQ(frame.cache.pictureCount(), 0u);

    for (int i = 0; i < 3; ++i) {
        frame.Draw(ball, {2, 2}, Place({60.0f + float(i), 60}), Color::kWhite, true);
        frame.cache.EndFrame();
    }
    EXPECT_EQ(frame.cache.pictureCount(), 1u);
    EXPECT_GT(frame.cache.pictureBytes(), 0u);
    for (int i = 0; i < 100; ++i) frame.cache.EndFrame();
    EXPECT_EQ(frame.cache.pictureCount(), 0u);
    EXPECT_EQ(frame.cache.pictureBytes(), 0u);
}

// A new screen's shapes are pictured over a few frames, a screenful of pixels a frame, not all
// in its second frame (a long frame at every new menu); meanwhile they are drawn as they are.
TEST(ShapeCacheTest, ANewScreensPicturesAreMadeOverAFewFrames) {
    Frame frame;
    const Shape ball = Shape::Circle();
    auto drawAll = [&] {
        Painter painter(frame.renderer, frame.text, glm::vec2(frame.surface->w, frame.surface->h), frame.buffers);
        painter.cache = &frame.cache;
        // Twelve balls of different colours, each about 60 pixels square: 2.2 screens of this
        // small frame in all.
        for (int i = 0; i < 12; ++i)
            painter.DrawShape(ball, {3, 3}, Place({float(20 + 10 * i), 60}), glm::vec4(1, float(i) / 12, 0, 1));
        frame.cache.EndFrame();
    };
    drawAll();
    EXPECT_EQ(frame.cache.pictureCount(), 0u) << "met once, drawn as they are";
    drawAll();
    const size_t screen = size_t(frame.surface->w) * size_t(frame.surface->h);
    EXPECT_GT(frame.cache.pictureCount(), 0u);
    EXPECT_LT(frame.cache.pictureCount(), 12u);
    EXPECT_LE(frame.cache.pictureBytes(), 4 * (screen + 80 * 80)) << "about a screenful, the last one let in whole";
    for (int i = 0; i < 4; ++i) drawAll();
    EXPECT_EQ(frame.cache.pictureCount(), 12u);
}

// A large translucent fill (the dimming behind a menu card) copied from a sheet looks as the
// blended rectangle does, within rounding, and covers exactly its box; a small one, and one
// whose colour changes, are still drawn right.
TEST(ShapeCacheTest, ALargeTranslucentFillLooksLikeTheBlendedRectangle) {
    struct Sheet {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        TextCache text{renderer};
        ShapeCache cache{renderer};
        ~Sheet() {
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
        }
        void Fill(glm::vec4 box, glm::vec4 color, bool cached) {
            Painter painter(renderer, text, glm::vec2(surface->w, surface->h));
            painter.cache = cached ? &cache : nullptr;
            painter.Clear(Color::FromBytes(90, 160, 230));
            painter.FillRect({0, 0, 200, 300}, Color::FromBytes(240, 200, 40));  // something to dim
            painter.FillRect(box, color);
            SDL_RenderFlush(renderer);
        }
    };
    struct Case {
        glm::vec4 box;
        glm::vec4 color;
    };
    const Case cases[] = {
        {{0, 0, 400, 300}, {0, 0, 0, 0.6f}},       // the whole screen dimmed
        {{40, 30, 360, 270}, {1, 1, 1, 0.35f}},    // a lighter veil, part of the screen
        {{40, 30, 360, 270}, {0.2f, 0.4f, 0.9f, 0.8f}},
        {{10, 10, 60, 60}, {0, 0, 0, 0.6f}},       // small: blended in place
    };
    Sheet cached, plain;
    for (const Case& c : cases) {
        cached.Fill(c.box, c.color, true);
        plain.Fill(c.box, c.color, false);
        int largest = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 400; ++x) {
                glm::ivec4 d = glm::abs(testing::PixelAt(cached.surface, x, y) - testing::PixelAt(plain.surface, x, y));
                largest = std::max({largest, d.r, d.g, d.b});
            }
        }
        EXPECT_LE(largest, 2) << "box " << c.box.x << "," << c.box.y << " alpha " << c.color.a;
    }
}

}  // namespace
}  // namespace kippo::platform
