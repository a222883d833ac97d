// The test program's entry: GoogleTest, plus the check that no test leaves an error in the log
// that it did not declare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Log.hpp"
#include "support/LogErrors.hpp"

namespace kippo::testing {
namespace {

// The error lines of the running test and the errors it declared. Made once and never freed:
// the log's sink refers to it until the very end of the program.
struct LogErrors {
    bool running = false;
    std::vector<std::string> errors;
    std::vector<std::string> expected;

    static LogErrors& Get() {
        static LogErrors* errors = [] {
            auto* made = new LogErrors;
            platform::Log::AddSink([made](platform::LogLevel level, std::string_view text) {
                if (made->running && level == platform::LogLevel::Error) made->errors.emplace_back(text);
            });
            return made;
        }();
        return *errors;
    }
};

bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

class LogErrorCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        LogErrors& log = LogErrors::Get();
        log.errors.clear();
        log.expected.clear();
        log.running = true;
    }

    // Failures raised here count against the test that just ran.
    void OnTestEnd(const ::testing::TestInfo&) override {
        LogErrors& log = LogErrors::Get();
        log.running = false;
        for (const std::string& error : log.errors) {
            if (!Declared(log, error))
                ADD_FAILURE() << "an error in the log that the test did not expect:\n  " << error;
        }
        for (const std::string& part : log.expected) {
            if (!AnyContains(log.errors, part))
                ADD_FAILURE() << "the test expected an error in the log containing \"" << part << "\"";
        }
    }

    static bool Declared(const LogErrors& log, const std::string& error) {
        for (const std::string& part : log.expected) {
            if (error.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

}  // namespace

void ExpectLogError(std::string part) {
    LogErrors::Get().expected.push_back(std::move(part));
}

}  // namespace kippo::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    kippo::testing::LogErrors::Get();
    ::testing::UnitTest::GetInstance()->listeners().Append(new kippo::testing::LogErrorCheck);
    return RUN_ALL_TESTS();
}
