#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/Window.hpp"

namespace kippo::platform {
namespace {

// The OpenGL driver names that mean "drawn on the processor", as the drivers report them, and
// real graphics cards' names that must keep OpenGL.
TEST(Window, KnowsTheSoftwareRasterizersByTheirDriverNames) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Intel(R) HD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"Software Rasterizer", true},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Window::IsSoftwareRasterizer(c.glRenderer), c.software) << (c.glRenderer ? c.glRenderer : "(none)");
    }
}

// A device folder with a graphics card's node lets the game try OpenGL; without one (a container,
// a virtual machine) it goes straight to the software renderer. The folder is a stand-in for /dev.
TEST(Window, TriesOpenGlOnlyWithAGraphicsCardsDeviceNode) {
    struct Case {
        const char* name;
        std::vector<const char*> nodes;  // files under the stand-in /dev
        bool graphicsDevice;
    };
    const Case cases[] = {
        {"no dri folder", {}, false},
        {"an empty dri folder", {"dri/"}, false},
        {"only the dri folder's links", {"dri/by-path/"}, false},
        {"a card", {"dri/card0"}, true},
        {"a render node", {"dri/renderD128"}, true},
        {"NVIDIA's node", {"nvidia0", "nvidiactl"}, true},
    };
    for (const Case& c : cases) {
        std::filesystem::path dev = std::filesystem::path(::testing::TempDir()) / ("kippo-dev-" + std::string(c.name));
        std::filesystem::remove_all(dev);
        std::filesystem::create_directories(dev);
        for (std::string node : c.nodes) {
            if (node.ends_with('/')) {
                std::filesystem::create_directories(dev / node);
            } else {
                std::filesystem::create_directories((dev / node).parent_path());
                std::ofstream(dev / node).put('\0');
            }
        }
#ifdef __linux__
        EXPECT_EQ(Window::HasGraphicsDevice(dev), c.graphicsDevice) << c.name;
#endif
        std::filesystem::remove_all(dev);
    }
}

}  // namespace
}  // namespace kippo::platform
