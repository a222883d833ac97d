#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <regex>

#include "Options.hpp"
#include "game/core/GameShape.hpp"

namespace kippo::app {
namespace {

// "E-L": episode 1 to 3, level 1 to 20.
std::string CheckLevel(const std::string& text) {
    static const std::regex pattern(R"(^([0-9]+)-([0-9]+)$)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return "--level takes EPISODE-LEVEL, as in 1-3";
    int episode = std::stoi(match[1]);
    int level = std::stoi(match[2]);
    using game::GameShape;
    if (episode < 1 || episode > GameShape::kEpisodeCount)
        return "--level: the episode must be 1 to " + std::to_string(GameShape::kEpisodeCount);
    if (level < 1 || level > GameShape::kLevelsPerEpisode)
        return "--level: the level must be 1 to " + std::to_string(GameShape::kLevelsPerEpisode);
    return {};
}

// The checks, without their names in the help text: --help gives each flag one line.
CLI::Validator Quiet(CLI::Validator validator) { return validator.description(""); }

}  // namespace

ParseOutcome ParseCommandLine(int argc, const char* const* argv, Options& options) {
    CLI::App cli{"Kippo Roll: a rolling-ball physics platformer."};
    cli.name("kipporoll");
    cli.set_version_flag("--version", "kipporoll " KIPPO_VERSION, "print the game's version, then exit");
    cli.set_help_flag("-h,--help", "print this list of flags, then exit");
    std::string level;
    double until = 0;
    cli.add_flag("--headless", options.headless, "no window, silent audio, fixed 1/60 s frames as fast as possible");
    auto* untilOption = cli.add_option("--until", until, "quit after S seconds of unscaled game time")
                            ->type_name("S")
                            ->check(Quiet(CLI::PositiveNumber));
    cli.add_option("--data-dir", options.dataDir, "folder of the save file a.bin")->type_name("DIR");
    auto* levelOption = cli.add_option("--level", level, "go straight to level L of episode E after start-up")
                            ->type_name("E-L")
                            ->check(CLI::Validator(CheckLevel, ""));
    auto* scriptOption = cli.add_option("--script", options.script, "play the timed actions of FILE")
                             ->type_name("FILE")
                             ->check(Quiet(CLI::ExistingFile));
    auto* replayOption = cli.add_option("--replay", options.script, "the same as --script")
                             ->type_name("FILE")
                             ->check(Quiet(CLI::ExistingFile));
    cli.add_option("--record", options.record, "write the player's actions as a script")->type_name("FILE");
    cli.add_option("--trace", options.trace, "write the trace (JSON lines)")->type_name("FILE");
    cli.add_option("--dump-state", options.dumpState, "on exit, write every game-state field as JSON")->type_name("FILE");
    cli.add_flag("--list-ui", options.listUi, "print the names of all on-screen controls, then exit");
    cli.add_flag("--check-levels", options.checkLevels, "validate every level map, then exit");
    cli.add_option("--log", options.log, "also write the log to FILE")->type_name("FILE");
    cli.add_flag("--fullscreen", options.fullscreen, "start in full screen");
    cli.add_flag("--mute", options.mute, "no sound at all");
    cli.add_option("--font", options.font, "the font file to draw text with")->type_name("FILE")->check(Quiet(CLI::ExistingFile));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        std::printf("%s", cli.help().c_str());
        return ParseOutcome::ExitOk;
    } catch (const CLI::CallForVersion& version) {
        std::printf("%s\n", version.what());
        return ParseOutcome::ExitOk;
    } catch (const CLI::ParseError& error) {
        std::string text = error.what();
        for (char& c : text) {
            if (c == '\n') c = ' ';
        }
        std::fprintf(stderr, "kipporoll: %s\n", text.c_str());
        return ParseOutcome::ExitError;
    }
    // Checked here rather than by CLI11, which would print it in the help as a second line.
    if (*scriptOption && *replayOption) {
        std::fprintf(stderr, "kipporoll: --script and --replay cannot be given together\n");
        return ParseOutcome::ExitError;
    }
    if (*untilOption) options.until = until;
    if (*levelOption) {
        auto dash = level.find('-');
        options.levelEpisode = std::stoi(level.substr(0, dash));
        options.levelNumber = std::stoi(level.substr(dash + 1));
    }
    return ParseOutcome::Run;
}

}  // namespace kippo::app
