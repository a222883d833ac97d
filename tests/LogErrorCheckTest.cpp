// The test program's check that no test leaves an error in the log it did not declare, seen
// from outside: the disabled tests below are run by this program in a child process, one at a
// time, and must fail or pass as the check says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/scene/Log.hpp"
#include "support/ChildProcess.hpp"
#include "support/LogErrors.hpp"

namespace kippo::testing {
namespace {

TEST(LogErrorCheck, DISABLED_LeavesAnUndeclaredError) {
    platform::Log::Error("the ball fell through the floor");
}

TEST(LogErrorCheck, DISABLED_DeclaresTheErrorItLeaves) {
    ExpectLogError("fell through");
    platform::Log::Error("the ball fell through the floor");
}

TEST(LogErrorCheck, DISABLED_DeclaresAnErrorThatNeverComes) {
    ExpectLogError("fell through");
    platform::Log::Warning("the ball fell through the floor");  // a warning is no error
}

TEST(LogErrorCheck, FailsATestForAnErrorItDidNotDeclareOrForADeclaredOneThatNeverCame) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const struct {
        const char* test;
        int exitCode;
        const char* says;
    } rows[] = {
        {"DISABLED_LeavesAnUndeclaredError", 1, "an error in the log that the test did not expect"},
        {"DISABLED_DeclaresTheErrorItLeaves", 0, ""},
        {"DISABLED_DeclaresAnErrorThatNeverComes", 1,
         "the test expected an error in the log containing \"fell through\""},
    };
    for (const auto& row : rows) {
        ChildResult run = RunChild(
            {self, "--gtest_also_run_disabled_tests", std::string("--gtest_filter=LogErrorCheck.") + row.test});
        EXPECT_EQ(run.exitCode, row.exitCode) << row.test << "\n" << run.out;
        EXPECT_NE(run.out.find(row.says), std::string::npos) << row.test << "\n" << run.out;
    }
}

}  // namespace
}  // namespace kippo::testing
