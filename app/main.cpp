/*
 * Parses the command line and returns 0 or 2 at once for two of the outcomes, otherwise the
 * runner's own result.
 */
#include "GameRunner.hpp"
#include "Options.hpp"

int main(int argc, char** argv) {
    kippo::app::Options options;
    switch (kippo::app::ParseCommandLine(argc, argv, options)) {
        case kippo::app::ParseOutcome::ExitOk: return 0;
        case kippo::app::ParseOutcome::ExitError: return 2;
        case kippo::app::ParseOutcome::Run: break;
    }
    kippo::app::GameRunner runner(std::move(options));
    return runner.Run();
}
