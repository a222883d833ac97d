// Feeds the save file reader with arbitrary input. The first byte picks what the rest is:
// even, the file's first line as it lies on disk (Base64 of cipher text); odd, a plain text,
// which is encrypted first so that the entry parser behind the cipher is reached.
//
// Besides the sanitizers it checks two promises: a text that is valid UTF-8 survives the
// cipher unchanged, and whatever table a text gives is written and read back as the same table.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "game/state/PlayerPrefs.hpp"
#include "platform/device/Utf8.hpp"
#include "platform/scene/Log.hpp"

namespace {

using kippo::game::PlayerPrefs;

bool SameValue(const PlayerPrefs::Value& a, const PlayerPrefs::Value& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa && fb) {
        if (*fa != *fa && *fb != *fb) return true;  // NaN reads back as NaN, perhaps with another payload
        return std::memcmp(fa, fb, sizeof(float)) == 0;
    }
    return a == b;
}

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kippo::platform::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    std::optional<std::string> text;
    if (data[0] % 2 == 0) {
        std::string_view line = input.substr(0, input.find('\n'));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        text = PlayerPrefs::Decrypt(line, error);
    } else {
        text = PlayerPrefs::Decrypt(PlayerPrefs::Encrypt(input), error);
        Check(text.has_value() == kippo::platform::Utf8::IsValid(input));
        Check(!text || *text == input);
    }
    if (!text) return 0;

    PlayerPrefs::Table table;
    PlayerPrefs::Deserialize(*text, table);
    PlayerPrefs::Table again;
    PlayerPrefs::Deserialize(PlayerPrefs::Serialize(table), again);
    std::erase_if(table, [](const auto& entry) { return entry.second.index() == 0; });  // nothing to write
    Check(again.size() == table.size());
    for (auto a = table.begin(), b = again.begin(); a != table.end(); ++a, ++b)
        Check(a->first == b->first && SameValue(a->second, b->second));
    return 0;
}
