#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kippo::platform
