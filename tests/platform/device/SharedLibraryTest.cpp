/*
 * Opens shared libraries at run time and binds functions from them by name, with failures told
 * through a false result and an error text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/SharedLibrary.hpp"

namespace kippo::platform {
namespace {

TEST(SharedLibraryTest, AMissingLibraryOrFunctionIsRefusedWithItsNameAndAskedOnlyOnce) {
    SharedLibrary missing("libkippo-no-such-library.so.0");
    std::string error;
    EXPECT_FALSE(missing.Open(error));
    EXPECT_NE(error.find("\"libkippo-no-such-library.so.0\" cannot be opened"), std::string::npos) << error;
    std::string again;
    EXPECT_FALSE(missing.Open(again));
    // The second attempt must give the same text, as the first failure is remembered.
    EXPECT_EQ(again, error);

    // The maths library stands in for one of another version: it lacks a function asked for.
    SharedLibrary maths("libm.so.6");
    ASSERT_TRUE(maths.Open(error)) << error;
    double (*cosine)(double) = nullptr;
    maths.Bind(cosine, "cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
    EXPECT_TRUE(maths.Open(error));
    void (*absent)() = nullptr;
    maths.Bind(absent, "kippo_no_such_function");
    EXPECT_EQ(absent, nullptr);
    // Open succeeded twice before, but a failed Bind leaves its pointer null and turns the whole
    // library into a refused one.
    EXPECT_FALSE(maths.Open(error));
    EXPECT_NE(error.find("has no kippo_no_such_function"), std::string::npos) << error;
}

}  // namespace
}  // namespace kippo::platform
