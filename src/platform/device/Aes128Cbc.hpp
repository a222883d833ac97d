#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kippo::platform {

// AES with a 128-bit key in CBC mode with PKCS#7 padding, through OpenSSL's EVP interface.
// Equal inputs with equal key and IV give equal outputs: nothing random is added.
class Aes128Cbc {
public:
    using Block = std::array<unsigned char, 16>;

    Aes128Cbc(const Block& key, const Block& iv) : key_(key), iv_(iv) {}

    // None only when OpenSSL itself fails (out of memory).
    std::optional<std::string> Encrypt(std::string_view plain) const;
    // None when the cipher text is not a whole number of blocks or its padding is wrong (which
    // is what a wrong key usually gives).
    std::optional<std::string> Decrypt(std::string_view cipher) const;

private:
    Block key_;
    Block iv_;
};

}  // namespace kippo::platform
