#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/services/Bytes.h"

namespace Engine {

// AES-256 in CBC mode with PKCS#7 padding. Failures come back as nullopt, never
// as exceptions; nothing here logs key, IV or content.
class Cipher {
public:
    static constexpr size_t KEY_BYTES = 32;    // 256-bit key
    static constexpr size_t BLOCK_BYTES = 16;  // 128-bit block, also the IV length

    // nullopt if the key is not 32 bytes, the IV not 16, or the cipher fails.
    static std::optional<Bytes> Encrypt(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> iv,
                                        std::span<const std::uint8_t> plain);
    // nullopt also when the input is empty, not a whole number of blocks, or its
    // padding is wrong (as with a wrong key or a damaged file).
    static std::optional<Bytes> Decrypt(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> iv,
                                        std::span<const std::uint8_t> cipher);

    // The bytes of a text as they stand (UTF-8 in, bytes out), for key and IV texts.
    static Bytes ToBytes(std::string_view text);
};

}  // namespace Engine
