/*
 * Encrypts and decrypts whole buffers in memory through OpenSSL. Both public calls go through Run,
 * which checks the sizes, feeds all the input in one update and lets the final step add or check
 * the padding.
 */
#include "platform/services/Cipher.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace Engine {
namespace {

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

std::optional<Bytes> Run(bool encrypt, std::span<const std::uint8_t> key,
                         std::span<const std::uint8_t> iv, std::span<const std::uint8_t> in) {
    if (key.size() != Cipher::KEY_BYTES || iv.size() != Cipher::BLOCK_BYTES) return std::nullopt;
    // OpenSSL takes and returns lengths as int, so the input plus one block of padding must fit in
    // one.
    if (in.size() > static_cast<size_t>(INT_MAX) - Cipher::BLOCK_BYTES) return std::nullopt;
    // Padding adds at least one byte, so real ciphertext is never empty and always ends on a block
    // boundary.
    if (!encrypt && (in.empty() || in.size() % Cipher::BLOCK_BYTES != 0)) return std::nullopt;

    Context ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    // Padding is PKCS#7, OpenSSL's default for block modes.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1)
        return std::nullopt;

    // Room for one block more than the input: 20 plain bytes get 36, of which the update fills 16
    // and the final step another 16.
    Bytes out(in.size() + Cipher::BLOCK_BYTES);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1)
        return std::nullopt;
    int last = 0;
    // When decrypting, the padding is checked here, so bytes already in out are dropped if this
    // fails.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) return std::nullopt;
    // Cuts the buffer to what was written; 16 plain bytes become 32, while decrypting those 32
    // gives 16 again.
    out.resize(static_cast<size_t>(written + last));
    return out;
}

}  // namespace

std::optional<Bytes> Cipher::Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                     std::span<const std::uint8_t> plain) {
    return Run(true, key, iv, plain);
}

std::optional<Bytes> Cipher::Decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                     std::span<const std::uint8_t> cipher) {
    return Run(false, key, iv, cipher);
}

Bytes Cipher::ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace Engine
