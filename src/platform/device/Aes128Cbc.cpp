/*
 * Encrypts and decrypts whole strings in memory; both directions share Run and differ only in the
 * flag handed to OpenSSL. Each call makes its own context, so no cipher state carries over from
 * one call to the next.
 */
#include "platform/device/Aes128Cbc.hpp"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace kippo::platform {
namespace {

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

constexpr size_t kBlock = 16;

// One pass of the cipher in either direction; none on any failure of OpenSSL.
std::optional<std::string> Run(bool encrypt, const Aes128Cbc::Block& key, const Aes128Cbc::Block& iv,
                               std::string_view input) {
    // EVP takes int lengths; the margin of one block keeps written + last within int as well.
    if (input.size() > static_cast<size_t>(INT_MAX) - kBlock) return std::nullopt;
    Context context(EVP_CIPHER_CTX_new());
    if (!context) return std::nullopt;
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes (5 in give 16 out, 16 give 32), so one spare block is enough.
    std::string out(input.size() + kBlock, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    if (EVP_CipherUpdate(context.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int last = 0;
    // Decryption holds the last block back until this call, which checks and strips its padding.
    if (EVP_CipherFinal_ex(context.get(), outBytes + written, &last) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written + last));
    return out;
}

}  // namespace

std::optional<std::string> Aes128Cbc::Encrypt(std::string_view plain) const { return Run(true, key_, iv_, plain); }

std::optional<std::string> Aes128Cbc::Decrypt(std::string_view cipher) const {
    // Encrypt yields a full block even for empty text, so valid cipher text is never empty.
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    return Run(false, key_, iv_, cipher);
}

}  // namespace kippo::platform
