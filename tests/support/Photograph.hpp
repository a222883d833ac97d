#pragma once

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameSession.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::testing {

// The screenshots' folder: "screenshots" in the build folder.
inline std::filesystem::path ScreenshotFolder() {
    std::filesystem::path folder = std::filesystem::path(KIPPO_BINARY).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// Draws the next frame into ScreenshotFolder()/name and checks a picture of the screen's width
// was written.
inline void Photograph(app::GameSession& session, const std::string& name) {
    platform::Engine& engine = session.engine();
    std::string path = (ScreenshotFolder() / name).string();
    std::filesystem::remove(path);
    ASSERT_TRUE(engine.Service<platform::Renderer>().RequestScreenshot(path));
    session.Frame();
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << path;
    EXPECT_EQ(png->w, engine.Service<platform::Screen>().size().x);
    SDL_FreeSurface(png);
}

}  // namespace kippo::testing
