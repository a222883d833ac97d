/*
 * Turns the program's arguments into Options and an outcome that says whether to run the game or
 * exit. CLI11 parses first, storing most values straight into Options and running the check
 * attached to a flag as it goes. Checks that compare flags, probe the output path or read the
 * script follow, and the first fault prints one line to stderr and ends the parse. Only after them
 * are the --until and --level values, held in locals until then, copied into Options.
 */
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <regex>
#include <set>
#include <system_error>

#include "ControlCatalogue.hpp"
#include "Options.hpp"
#include "game/core/GameShape.hpp"
#include "platform/device/Utf8.hpp"
#include "platform/input/Script.hpp"

namespace kippo::app {
namespace {

// A run of decimal digits as a number; a number too long for an int reads as the largest one,
// which every range check then refuses.
int DigitsValue(const std::string& digits) {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // On overflow from_chars leaves value untouched, so without this test "99999999999" would come
    // back as 0.
    return error == std::errc::result_out_of_range ? std::numeric_limits<int>::max() : value;
}

// "E-L": episode 1 to 3, level 1 to 20.
std::string CheckLevel(const std::string& text) {
    // The whole text must match, with no sign or space, so DigitsValue gets at least one digit and
    // nothing but digits.
    static const std::regex pattern(R"(^([0-9]+)-([0-9]+)$)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return "takes EPISODE-LEVEL, as in 1-3";
    int episode = DigitsValue(match[1]);
    int level = DigitsValue(match[2]);
    using game::GameShape;
    // The pattern lets "0-5" and "9999-1" through; the range checks refuse them, which also keeps
    // the later std::stoi calls from overflowing.
    if (episode < 1 || episode > GameShape::kEpisodeCount)
        return "the episode must be 1 to " + std::to_string(GameShape::kEpisodeCount);
    if (level < 1 || level > GameShape::kLevelsPerEpisode)
        return "the level must be 1 to " + std::to_string(GameShape::kLevelsPerEpisode);
    // To CLI11 an empty string means the value is accepted; any other text is the reason for
    // refusing it.
    return {};
}

// Seconds as a person writes them: decimal, finite, more than 0. Not "nan", "inf" or "0x10",
// which the number parser would take.
std::string CheckSeconds(const std::string& text) {
    // Takes "2.", ".5" and "1e3"; a leading sign is refused, so "-5" gets the general message.
    static const std::regex pattern(R"(^([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][-+]?[0-9]+)?$)");
    if (!std::regex_match(text, pattern)) return "takes a number of seconds, as in 30 or 2.5";
    double value = std::strtod(text.c_str(), nullptr);
    // The pattern alone is not enough: "1e999" matches but converts to infinity, and "0.0" matches
    // but is not more than 0.
    if (!std::isfinite(value) || value <= 0) return "the seconds must be a finite number more than 0";
    return {};
}

// GameRunner reads an empty dataDir as "flag not given", so an explicit empty name would otherwise
// be ignored silently.
std::string CheckNotEmpty(const std::string& text) { return text.empty() ? "must not be empty" : ""; }

// A file the program will write at the end: refused now rather than after the whole run.
std::string WritableProblem(const std::string& path) {
    namespace fs = std::filesystem;
    // The error_code overloads report failure without throwing. A path that does not exist yet
    // fails the exists test and goes on to the folder check.
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (fs::exists(status)) {
        if (fs::is_directory(status)) return "is a folder";
        // access only asks about permission, so the present contents stay as they are until the
        // real write.
        return ::access(path.c_str(), W_OK) == 0 ? "" : "cannot be written";
    }
    fs::path folder = fs::path(path).parent_path();
    // A bare name such as "state.json" has no parent path; it belongs to the current folder.
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, error)) return "is in a folder that does not exist";
    // Creating a file needs both write and search permission on its folder.
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? "" : "is in a folder that cannot be written";
}

// equivalent sees through links and different spellings but needs existing files; the comparison
// of resolved paths covers the case where it fails.
bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::equivalent(a, b, error)) return true;
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

// The script is read now, before anything starts: a malformed line, or a control no screen has,
// is one line and exit code 2 instead of a surprise in the middle of the run.
std::string ScriptProblem(const std::string& path) {
    platform::ScriptParse parsed = platform::LoadScript(path);
    if (!parsed.ok()) return parsed.error;
    bool namesControls = std::any_of(parsed.actions.begin(), parsed.actions.end(), [](const auto& action) {
        return action.kind == platform::ScriptAction::Kind::Press || action.kind == platform::ScriptAction::Kind::Release ||
               action.kind == platform::ScriptAction::Kind::Tap;
    });
    // Checking names means building every menu in a child process, so a script without control
    // actions skips that cost.
    if (!namesControls) return {};
    std::string why;
    std::optional<std::vector<std::string>> names = ControlCatalogue::CollectApart(why);
    if (!names) return path + ": its controls cannot be checked (" + why + ")";
    std::set<std::string, std::less<>> known(names->begin(), names->end());
    for (const platform::ScriptAction& action : parsed.actions) {
        // A screenshot's argument is a file name, not a control.
        if (action.arg.empty() || action.kind == platform::ScriptAction::Kind::Screenshot) continue;
        if (!known.count(action.arg))
            return path + ":" + std::to_string(action.line) + ": no on-screen control is named \"" + action.arg +
                   "\" (--list-ui prints them all)";
    }
    return {};
}

// Refusals quote arguments, which may hold any bytes; Printable escapes them.
void Refuse(const std::string& line) {
    std::fprintf(stderr, "kipporoll: %s\n", platform::Utf8::Printable(line).c_str());
}

// The checks, without their names in the help text: --help gives each flag one line.
CLI::Validator Quiet(CLI::Validator validator) { return validator.description(""); }

}  // namespace

// Options may already be partly filled when the outcome is not Run, because CLI11 writes into it
// during the parse.
ParseOutcome ParseCommandLine(int argc, const char* const* argv, Options& options) {
    CLI::App cli{"Kippo Roll: a rolling-ball physics platformer."};
    cli.name("kipporoll");
    cli.set_version_flag("--version", "kipporoll " KIPPO_VERSION, "print the game's version, then exit");
    cli.set_help_flag("-h,--help", "print this list of flags, then exit");
    // These two stay local because the fields in Options must remain unset when the flag is
    // absent, which a plain 0 or empty text could not show.
    std::string level;
    double until = 0;
    cli.add_flag("--headless", options.headless, "no window, silent audio, fixed 1/60 s frames as fast as possible");
    auto* untilOption = cli.add_option("--until", until, "quit after S seconds of unscaled game time")
                            ->type_name("S")
                            ->check(CLI::Validator(CheckSeconds, ""));
    cli.add_option("--data-dir", options.dataDir, "folder of the save file a.bin")
        ->type_name("DIR")
        ->check(CLI::Validator(CheckNotEmpty, ""));
    auto* levelOption = cli.add_option("--level", level, "go straight to level L of episode E after start-up")
                            ->type_name("E-L")
                            ->check(CLI::Validator(CheckLevel, ""));
    auto* scriptOption = cli.add_option("--script", options.script, "play the timed actions of FILE")
                             ->type_name("FILE")
                             ->check(Quiet(CLI::ExistingFile));
    // Both flags write to options.script, so the field cannot tell which was given; the option
    // pointers are kept to detect the pair.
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
        // CLI11 reports --help and --version by exceptions too. Their types derive from
        // ParseError, so their handlers must stand before the general one or both flags would end
        // as errors.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        std::printf("%s", cli.help().c_str());
        return ParseOutcome::ExitOk;
    } catch (const CLI::CallForVersion& version) {
        std::printf("%s\n", version.what());
        return ParseOutcome::ExitOk;
    } catch (const CLI::ParseError& error) {
        std::string text = error.what();
        // Some CLI11 messages span several lines; a refusal is kept to one.
        for (char& c : text) {
            if (c == '\n') c = ' ';
        }
        Refuse(text);
        return ParseOutcome::ExitError;
    }
    // Checked here rather than by CLI11, which would print it in the help as a second line.
    if (*scriptOption && *replayOption) {
        Refuse("--script and --replay cannot be given together");
        return ParseOutcome::ExitError;
    }
    // GameRunner opens the recording before it loads the script, so one file for both would be
    // overwritten before it could be played.
    if (!options.record.empty() && !options.script.empty() && SameFile(options.record, options.script)) {
        Refuse("--record would overwrite the script it plays (\"" + options.script + "\"): record to another file");
        return ParseOutcome::ExitError;
    }
    if (!options.dumpState.empty()) {
        if (std::string why = WritableProblem(options.dumpState); !why.empty()) {
            Refuse("--dump-state: \"" + options.dumpState + "\" " + why);
            return ParseOutcome::ExitError;
        }
    }
    // Last of the checks because it may be the slowest; the cheaper refusals come first.
    if (!options.script.empty()) {
        if (std::string why = ScriptProblem(options.script); !why.empty()) {
            Refuse(why);
            return ParseOutcome::ExitError;
        }
    }
    // Copied only when given: an until of 0 would end a windowed run before its first frame.
    if (*untilOption) options.until = until;
    if (*levelOption) {
        // CheckLevel has passed this text, so the dash exists and both parts are in range: "2-13"
        // has its dash at 1 and gives episode 2, level 13.
        auto dash = level.find('-');
        options.levelEpisode = std::stoi(level.substr(0, dash));
        options.levelNumber = std::stoi(level.substr(dash + 1));
    }
    return ParseOutcome::Run;
}

}  // namespace kippo::app
