// Feeds the play-script parser with arbitrary text, as a hostile --script file would reach it.
//
// Besides the sanitizers it checks that a script it accepts is what `--record` would write
// again: every action, written back out and parsed once more, reads as the same action.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/Script.hpp"

namespace {

using kippo::platform::ScriptAction;

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    kippo::platform::ScriptParse parsed = kippo::platform::ParseScript(text, "fuzz.script");
    Check(parsed.ok() || parsed.actions.empty());
    if (!parsed.ok()) return 0;
    std::string written;
    for (const ScriptAction& action : parsed.actions) written += FormatScriptAction(action) + "\n";
    kippo::platform::ScriptParse again = kippo::platform::ParseScript(written, "again.script");
    Check(again.ok() && again.actions.size() == parsed.actions.size());
    for (std::size_t i = 0; i < parsed.actions.size(); ++i) {
        const ScriptAction& a = parsed.actions[i];
        const ScriptAction& b = again.actions[i];
        Check(a.kind == b.kind && a.arg == b.arg);
        // The recorder writes ten significant digits.
        Check(std::abs(a.time - b.time) <= 1e-9 * std::max(1.0, std::abs(a.time)));
    }
    return 0;
}
