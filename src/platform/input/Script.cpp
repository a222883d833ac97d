/*
 * Turns play-script text into a list of timed actions and plays them back frame by frame.
 * LoadScript reads a file and hands its text to ParseScript, which stops at the first bad line and
 * returns an error with no actions. A ScriptPlayer takes the parsed list, and its Apply runs the
 * due actions in list order through Run, which maps each kind to one call on the ScriptTarget.
 * Apply relies on the times never going back, which ParseScript enforces, because it stops at the
 * first action that is not due yet.
 */
#include "platform/input/Script.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

struct KindName {
    ScriptAction::Kind kind;
    std::string_view name;
    bool takesArg;
};

// Parsing and printing share this table, so a kind left out of it cannot be parsed and prints as
// "?". Names are written with single blanks because the parser compares them with text that
// NormaliseBlanks has already been through.
constexpr KindName kKinds[] = {
    {ScriptAction::Kind::Press, "press", true},
    {ScriptAction::Kind::Release, "release", true},
    {ScriptAction::Kind::Tap, "tap", true},
    {ScriptAction::Kind::BackDown, "back down", false},
    {ScriptAction::Kind::BackUp, "back up", false},
    {ScriptAction::Kind::FocusLost, "focus lost", false},
    {ScriptAction::Kind::FocusGained, "focus gained", false},
    {ScriptAction::Kind::AppPause, "app pause", false},
    {ScriptAction::Kind::AppResume, "app resume", false},
    {ScriptAction::Kind::NetworkDown, "network down", false},
    {ScriptAction::Kind::NetworkUp, "network up", false},
    {ScriptAction::Kind::Screenshot, "screenshot", true},
    {ScriptAction::Kind::Quit, "quit", false},
};

// Dropping '\r' as well lets files with Windows line ends parse, since ParseScript splits on '\n'
// alone.
std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Collapses runs of blanks so "back   down" reads as "back down".
std::string NormaliseBlanks(std::string_view s) {
    std::string out;
    bool blank = false;
    for (char c : s) {
        if (c == ' ' || c == '\t') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

}  // namespace

// The view points at the table's string literals, so it stays valid for the whole run.
std::string_view ScriptActionName(ScriptAction::Kind kind) {
    for (const KindName& k : kKinds) {
        if (k.kind == kind) return k.name;
    }
    return "?";
}

std::string FormatScriptAction(const ScriptAction& action) {
    std::ostringstream out;
    // The stream's default of six significant digits would turn 1234.5678 into 1234.57 and move
    // the action to another moment.
    out.precision(10);
    out << action.time << ' ' << ScriptActionName(action.kind);
    if (!action.arg.empty()) out << ' ' << action.arg;
    return out.str();
}

ScriptParse ParseScript(std::string_view text, std::string_view fileName) {
    ScriptParse result;
    int lineNumber = 0;
    double lastTime = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        std::string_view line = Trim(raw);
        if (line.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // The actions read so far are dropped, so a caller never holds half a script. The lambda
        // returns a copy of the result, error included, for the caller to return in turn.
        auto fail = [&](const std::string& why) {
            result.error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + why;
            result.actions.clear();
            return result;
        };
        size_t space = line.find_first_of(" \t");
        std::string_view timeText = line.substr(0, space);
        double time = 0;
        auto [ptr, ec] = std::from_chars(timeText.data(), timeText.data() + timeText.size(), time);
        // The whole word must be the number: "1.5s" stops at the "s" and is refused. from_chars
        // also accepts "inf" and "nan", hence the isfinite check.
        if (ec != std::errc() || ptr != timeText.data() + timeText.size() || !std::isfinite(time) || time < 0)
            return fail("the time \"" + std::string(timeText) + "\" is not a number of seconds");
        // Equal times are allowed, and such actions run in the order of their lines.
        if (time < lastTime) return fail("the time goes back (earlier than the line before)");
        if (space == std::string_view::npos) return fail("an action is missing after the time");
        std::string rest = NormaliseBlanks(Trim(line.substr(space)));

        const KindName* match = nullptr;
        std::string arg;
        for (const KindName& k : kKinds) {
            if (rest == k.name) {
                match = &k;
                break;
            }
            // An argument must follow the name after a blank: "press jump" gives the argument
            // "jump", while "pressed" matches nothing. Kinds without an argument need the exact
            // text, so "quit now" is an unknown action.
            if (k.takesArg && rest.size() > k.name.size() && rest.compare(0, k.name.size(), k.name) == 0 &&
                rest[k.name.size()] == ' ') {
                match = &k;
                arg = rest.substr(k.name.size() + 1);
                break;
            }
        }
        if (!match) return fail("unknown action \"" + rest + "\"");
        // A bare "press" matches by its exact name above and arrives here with an empty argument.
        if (match->takesArg && arg.empty()) return fail("\"" + std::string(match->name) + "\" needs a name");
        result.actions.push_back({time, match->kind, arg, lineNumber});
        lastTime = time;
        if (end == text.size()) break;
    }
    return result;
}

ScriptParse LoadScript(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ScriptParse result;
        result.error = path + ": cannot be read";
        return result;
    }
    std::stringstream text;
    // An empty file yields an empty string, which parses as a good script with no actions.
    text << file.rdbuf();
    return ParseScript(text.str(), path);
}

// Call once per frame. Last frame's releases are swapped out and run first, so a tap due now on
// the same control presses it afresh. Taps run below fill the emptied list, which waits for the
// next call.
void ScriptPlayer::Apply(double now, ScriptTarget& target) {
    std::vector<ScriptAction> releases;
    releases.swap(pendingReleases_);
    for (const ScriptAction& release : releases) Run(release, target);
    // The tolerance keeps "1.5" on the frame whose summed time is 1.4999999.
    while (next_ < actions_.size() && actions_[next_].time <= now + 1e-9) Run(actions_[next_++], target);
}

void ScriptPlayer::Run(const ScriptAction& action, ScriptTarget& target) {
    using Kind = ScriptAction::Kind;
    switch (action.kind) {
        case Kind::Press:
        case Kind::Release:
        case Kind::Tap:
            // Press and Tap both send true here. An unknown control returns before a tap queues
            // its release, so the error is logged once and not again a frame later.
            if (!target.SetControl(action.arg, action.kind != Kind::Release)) {
                Log::Error("script line " + std::to_string(action.line) + ": no on-screen control named \"" +
                           action.arg + "\"");
                return;
            }
            if (action.kind == Kind::Tap) {
                ScriptAction release = action;
                release.kind = Kind::Release;
                pendingReleases_.push_back(release);
            }
            break;
        case Kind::BackDown: target.SetBackKey(true); break;
        case Kind::BackUp: target.SetBackKey(false); break;
        case Kind::FocusLost: target.SetFocus(false); break;
        case Kind::FocusGained: target.SetFocus(true); break;
        case Kind::AppPause: target.SetAppPaused(true); break;
        case Kind::AppResume: target.SetAppPaused(false); break;
        case Kind::NetworkDown: target.SetNetworkReachable(false); break;
        case Kind::NetworkUp: target.SetNetworkReachable(true); break;
        case Kind::Screenshot: target.Screenshot(action.arg); break;
        case Kind::Quit: target.Quit(); break;
    }
}

}  // namespace kippo::platform
